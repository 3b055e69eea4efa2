// The notes under the options: texts written for a dialog of fixed width, where full-width spaces pad
// each line out to the dialog's edge so that the next words begin a line of their own.
#pragma once

#include <QLabel>
#include <QStringList>

#include <string_view>

namespace tarvo {

// The note's lines: it is broken where its padding was, and the padding itself is dropped. A run of
// padding at the very start is no line break; it is returned apart, as the note's indent.
struct NoteText {
  QString indent;
  QStringList lines;
};
NoteText SplitNote(const QString& text);

// A label that shows the note line by line, as the fixed-width dialog showed it, with no gaps where
// the padding was; the note's indent indents it as a whole.
QLabel* NoteLabel(std::string_view text, QWidget* parent);

}  // namespace tarvo
