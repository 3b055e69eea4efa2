// Notes shown line by line, broken where their padding was.
#include "pages/NoteLabel.h"

#include <QRegularExpression>

#include "platform/ShownText.h"

namespace tarvo {
namespace {

// Padding is any run of spaces that holds a full-width one; a plain space is part of the text.
const QRegularExpression& Padding() {
  static const QRegularExpression padding(QStringLiteral("[\u3000 ]*\u3000[\u3000 ]*"));
  return padding;
}

}  // namespace

NoteText SplitNote(const QString& text) {
  NoteText note;
  QString rest = text;
  QRegularExpressionMatch leading = Padding().match(rest, 0, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
  if (leading.hasMatch()) {
    note.indent = leading.captured();
    rest.remove(0, leading.capturedLength());
  }
  note.lines = rest.split(Padding(), Qt::SkipEmptyParts);
  return note;
}

QLabel* NoteLabel(std::string_view text, QWidget* parent) {
  NoteText note = SplitNote(platform::Shown(text));
  auto* label = new QLabel(note.lines.join('\n'), parent);
  label->setTextFormat(Qt::PlainText);
  // Each line is as long as the original made it; the window widens to show it whole.
  label->setWordWrap(false);
  if (!note.indent.isEmpty()) label->setIndent(label->fontMetrics().horizontalAdvance(note.indent));
  return label;
}

}  // namespace tarvo
