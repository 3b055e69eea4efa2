// The grouping result as plain text: one line per main group, then the Solo lines, in space-padded
// columns or as CSV. Lines are the labels' code page 932 bytes and are kept whole, however long.
//
// Markdown, for chat servers, is the padded text cut into one section per group and one for the Solo
// area: a heading line "### G1" (or "### Solo"), then the section's padded lines in a fenced code
// block marked "text", so that the columns stay aligned in a proportional chat font:
//   ### G1
//   ```text
//    G1 : Aa[WAR](60)             Ab[CLR](60)
//   ```
//   ### Solo
//   ```text
//   Solo: Ac[WAR](60)
//   ```
#pragma once

#include <string>
#include <vector>

#include "data/DataModel.h"

namespace tarvo {

enum class ResultTextFormat { kPadded, kCsv, kMarkdown };

// The format the setting csvf chooses.
ResultTextFormat ResultTextFormatOf(const Settings& settings);
// The format the officer chose: Markdown when our own settings say so, else as csvf says.
ResultTextFormat ChosenResultTextFormat(const State& state);

struct ResultText {
  std::vector<std::string> lines;  // group lines, then Solo lines; no line ends
  int soloLineCount = 0;           // the padded or CSV Solo lines, without Markdown's own lines
};

ResultText BuildResultText(const State& state, ResultTextFormat format);

// The lines in order, each followed by a lone line feed.
std::string JoinResultText(const ResultText& text);

}  // namespace tarvo
