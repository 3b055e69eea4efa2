// The grouping result as plain text: one line per main group, then the Solo lines, in space-padded
// columns or as CSV. Lines are the labels' code page 932 bytes and are kept whole, however long.
#pragma once

#include <string>
#include <vector>

#include "data/DataModel.h"

namespace tarvo {

enum class ResultTextFormat { kPadded, kCsv };

// The format the setting csvf chooses.
ResultTextFormat ResultTextFormatOf(const Settings& settings);

struct ResultText {
  std::vector<std::string> lines;  // group lines, then Solo lines; no line ends
  int soloLineCount = 0;
};

ResultText BuildResultText(const State& state, ResultTextFormat format);

// The lines in order, each followed by a lone line feed.
std::string JoinResultText(const ResultText& text);

}  // namespace tarvo
