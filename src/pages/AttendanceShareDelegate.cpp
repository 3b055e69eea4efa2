// The share cells' bars.
#include "pages/AttendanceShareDelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

#include "pages/AttendanceTableModel.h"

namespace tarvo {
namespace {

constexpr int kInset = 2;               // between the cell's edge and the bar
constexpr int kBarRoomBesideText = 28;  // the least width of bar the number leaves visible
const QColor kBar(150, 196, 240);
const QColor kGreyBar(214, 214, 214);             // for the rows greyed as not in the roster
const QColor kBarOnSelection(255, 255, 255, 96);  // the selection's colour shows through

}  // namespace

void AttendanceShareDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  item.text.clear();
  const QWidget* widget = item.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The cell's background, selection and focus as every other cell has them, without the text.
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  const bool selected = (item.state & QStyle::State_Selected) != 0;
  const QRect track = item.rect.adjusted(kInset, kInset, -kInset, -kInset);
  painter->save();
  const QVariant percent = index.data(AttendanceTableModel::kPercentRole);
  if (percent.isValid() && track.width() > 0) {
    const int length = (track.width() * std::clamp(percent.toInt(), 0, 100) + 50) / 100;
    const bool greyed = index.data(Qt::ForegroundRole).isValid();
    painter->fillRect(QRect(track.left(), track.top(), length, track.height()),
                      selected ? kBarOnSelection : (greyed ? kGreyBar : kBar));
  }
  // initStyleOption put the row's own text colour, if any, into the palette.
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(item.font);
  painter->drawText(track, Qt::AlignCenter, text);
  painter->restore();
}

QSize AttendanceShareDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize hint = QStyledItemDelegate::sizeHint(option, index);
  const int least = option.fontMetrics.horizontalAdvance("100%") + kBarRoomBesideText + 2 * kInset;
  hint.setWidth(std::max(hint.width(), least));
  return hint;
}

}  // namespace tarvo
