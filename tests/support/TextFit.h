// Whether a window shows every text of its controls whole: a label, button, check box, choice list,
// group title or column heading narrower than its text, a control reaching out of its window, and two
// controls of one parent drawn over each other are each named as a fault. Longer texts (another
// language, another platform's font) show up here as faults before a person sees them cut.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvo::test {

namespace text_fit {

inline QString Shown(const QAbstractButton& button) {
  QString text = button.text();
  return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

inline QSize TextSize(const QFontMetrics& metrics, const QString& text) {
  const QStringList lines = text.split('\n');
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  return {width, static_cast<int>(lines.size()) * metrics.height()};
}

inline std::string Name(const QWidget& widget, const QString& text) {
  const QVariant id = widget.property("ctrlId");
  std::string name = widget.metaObject()->className();
  if (id.isValid()) name.append(" ").append(id.toString().toStdString());
  return name.append(" '").append(text.toStdString()).append("'");
}

inline std::string Pixels(QSize size) {
  std::string text = std::to_string(size.width());
  return text.append("x").append(std::to_string(size.height()));
}

// Inside a scrolling view a control may lie out of sight on purpose.
inline bool InsideScrollArea(const QWidget& widget, const QWidget& root) {
  for (const QWidget* up = widget.parentWidget(); up && up != &root; up = up->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(up)) return true;
  }
  return false;
}

inline bool IsControl(const QWidget& widget) {
  return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget);
}

// The part of a control that must stay clear of its neighbours: a label's text, a control's whole self.
inline QRect InkRect(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  if (!label || label->wordWrap() || label->text().isEmpty()) return widget.geometry();
  const QSize size = TextSize(label->fontMetrics(), label->text());
  const QRect inside =
      QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, label->contentsRect());
  return inside.translated(label->pos()).intersected(label->geometry());
}

inline void CheckLabel(const QLabel& label, std::vector<std::string>& faults) {
  if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
  const QRect room = label.contentsRect();
  if (label.wordWrap()) {
    if (label.heightForWidth(room.width()) > room.height() + 1)
      faults.push_back(Name(label, label.text()) + " cut");
    return;
  }
  const QSize size = TextSize(label.fontMetrics(), label.text());
  if (size.width() > room.width() || size.height() > room.height() + 2)
    faults.push_back(Name(label, label.text()) + " cut: " + Pixels(size) + " of text in " +
                     Pixels(room.size()));
}

inline void CheckButton(const QAbstractButton& button, std::vector<std::string>& faults) {
  const QString text = Shown(button);
  if (text.isEmpty()) return;
  int needed = button.sizeHint().width();
  if (qobject_cast<const QPushButton*>(&button)) {
    // A push button's hint has a style minimum; what must fit is the text inside the bevel.
    const int bevel = 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    needed = TextSize(button.fontMetrics(), text).width() + bevel + 2;
  }
  if (needed > button.width()) faults.push_back(Name(button, text) + " cut");
}

inline void CheckCombo(const QComboBox& combo, std::vector<std::string>& faults) {
  QString widest;
  for (int i = 0; i < combo.count(); ++i) {
    if (combo.fontMetrics().horizontalAdvance(combo.itemText(i)) >
        combo.fontMetrics().horizontalAdvance(widest))
      widest = combo.itemText(i);
  }
  // An editable list of names scrolls its own text; a fixed list must show each entry whole.
  if (combo.isEditable() || widest.isEmpty()) return;
  QComboBox probe;
  probe.setFont(combo.font());
  probe.setStyle(combo.style());
  probe.addItem(widest);
  if (probe.sizeHint().width() > combo.width()) faults.push_back(Name(combo, widest) + " cut");
}

inline void CheckHeadings(const QHeaderView& header, std::vector<std::string>& faults) {
  if (header.isHidden() || !header.model()) return;
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section)) continue;
    const QString text = header.model()->headerData(section, header.orientation()).toString();
    if (text.isEmpty()) continue;
    if (TextSize(header.fontMetrics(), text).width() + 4 > header.sectionSize(section))
      faults.push_back(Name(header, text) + " cut");
  }
}

inline void CheckOverlaps(const QWidget& parent, std::vector<std::string>& faults) {
  // A view lays out its own headers, scroll bars and overlays.
  if (qobject_cast<const QAbstractScrollArea*>(&parent)) return;
  std::vector<const QWidget*> controls;
  for (const QObject* child : parent.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget && !widget->isWindow() && widget->isVisible() && IsControl(*widget))
      controls.push_back(widget);
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (InkRect(*controls[i]).intersects(InkRect(*controls[j])))
        faults.push_back(Name(*controls[i], "") + " over " + Name(*controls[j], ""));
    }
  }
}

}  // namespace text_fit

// The faults of a shown window or dialog, empty when every text is whole.
inline std::vector<std::string> CutOrCovered(QWidget& root) {
  using namespace text_fit;
  std::vector<std::string> faults;
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || (widget != &root && widget->isWindow())) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) CheckLabel(*label, faults);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) CheckButton(*button, faults);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) CheckCombo(*combo, faults);
    if (auto* header = qobject_cast<QHeaderView*>(widget)) CheckHeadings(*header, faults);
    if (auto* group = qobject_cast<QGroupBox*>(widget); group && !group->title().isEmpty()) {
      if (group->fontMetrics().horizontalAdvance(group->title()) + 16 > group->width())
        faults.push_back(Name(*group, group->title()) + " cut");
    }
    CheckOverlaps(*widget, faults);
    if (widget != &root && IsControl(*widget) && !InsideScrollArea(*widget, root)) {
      const QRect onWindow(widget->mapTo(&root, QPoint(0, 0)), widget->size());
      if (!root.rect().contains(onWindow)) faults.push_back(Name(*widget, "") + " out of its window");
    }
  }
  return faults;
}

}  // namespace tarvo::test
