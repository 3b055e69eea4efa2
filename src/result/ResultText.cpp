// The grouping result as plain text.
#include "result/ResultText.h"

#include <algorithm>

#include "grouping/ResultPlacement.h"

namespace tarvo {
namespace {

// Labels start in fixed columns after a six-character prefix; a label of 25 characters or more pushes
// the next one right, with no space between them.
constexpr std::size_t kPrefixWidth = 6;
constexpr std::size_t kColumnWidth = 25;

// Pads with spaces only up to the column's start, 6 + 25 × column; column 1 starts at 31. If the
// line is already longer, for example 35 characters, the label is appended directly with no space.
void AppendInColumn(std::string& line, std::size_t column, std::string_view label) {
  const std::size_t start = kPrefixWidth + kColumnWidth * column;
  if (line.size() < start) line.append(start - line.size(), ' ');
  line += label;
}

// In padded form the prefix is " G1 : " or "G10 : ", both six characters, so labels line up with
// kPrefixWidth. CSV gives "G1,label,label".
std::string GroupLine(const ResultGroup& group, int number, ResultTextFormat format) {
  std::string line = "G";
  line += std::to_string(number);
  if (format == ResultTextFormat::kPadded) {
    line += " : ";
    if (number < 10) line.insert(0, 1, ' ');
  }
  // The count is clamped to the slot array, so a count out of range never reads past the slots or
  // loops below zero.
  const int members = std::clamp(static_cast<int>(group.memberCount), 0, kSlotsPerGroup);
  for (int k = 0; k < members; ++k) {
    const std::string_view label = group.slots[static_cast<std::size_t>(k)].label.View();
    if (format == ResultTextFormat::kCsv) {
      line += ',';
      line += label;
    } else {
      AppendInColumn(line, static_cast<std::size_t>(k), label);
    }
  }
  return line;
}

std::vector<std::string_view> SoloLabels(const State& state) {
  std::vector<std::string_view> labels;
  const int capacity = ResultGroupCapacity(state);
  // The Solo area lies in groups capacity through 2 × capacity − 1. Empty slots are skipped, so
  // the Solo labels close up without gaps.
  for (int g = capacity; g < 2 * capacity; ++g) {
    for (const ResultSlot& slot : state.result.groups[static_cast<std::size_t>(g)].slots) {
      if (!slot.label.Empty()) labels.push_back(slot.label.View());
    }
  }
  return labels;
}

std::vector<std::string> SoloLines(const std::vector<std::string_view>& labels, ResultTextFormat format) {
  std::vector<std::string> lines;
  // No Solo labels means no lines, so soloLineCount is 0 and Markdown gets no Solo section.
  if (labels.empty()) return lines;
  if (format == ResultTextFormat::kCsv) {
    std::string line = "Solo";
    for (std::string_view label : labels) (line += ',') += label;
    lines.push_back(std::move(line));
    return lines;
  }
  // Label i goes on line i / kSlotsPerGroup, in column i % kSlotsPerGroup. Only the first line
  // says "Solo: "; the others start with "    : ", which is also six characters.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::size_t column = i % kSlotsPerGroup;
    if (column == 0) lines.push_back(i == 0 ? "Solo: " : "    : ");
    AppendInColumn(lines.back(), column, labels[i]);
  }
  return lines;
}

// One section of Markdown: its heading, then its padded lines fenced.
void AppendMarkdownSection(std::vector<std::string>& out, std::string_view heading,
                           std::vector<std::string>::const_iterator first,
                           std::vector<std::string>::const_iterator last) {
  out.push_back(std::string("### ").append(heading));
  out.emplace_back("```text");
  out.insert(out.end(), first, last);
  out.emplace_back("```");
}

ResultText MarkdownOf(const ResultText& padded) {
  ResultText text;
  text.soloLineCount = padded.soloLineCount;
  // This works only because BuildResultText puts the Solo lines last.
  const auto soloStart = padded.lines.end() - padded.soloLineCount;
  for (auto line = padded.lines.begin(); line != soloStart; ++line) {
    // Each group's heading is its 1-based line position, which matches the number GroupLine gave
    // it.
    const std::string number = std::to_string(line - padded.lines.begin() + 1);
    AppendMarkdownSection(text.lines, std::string("G").append(number), line, line + 1);
  }
  if (padded.soloLineCount > 0) AppendMarkdownSection(text.lines, "Solo", soloStart, padded.lines.end());
  return text;
}

}  // namespace

ResultTextFormat ChosenResultTextFormat(const State& state) {
  // The own Markdown setting wins; otherwise csvf chooses between CSV and padded.
  return state.ownSettings.markdownResult ? ResultTextFormat::kMarkdown : ResultTextFormatOf(state.settings);
}

ResultTextFormat ResultTextFormatOf(const Settings& settings) {
  return settings.csvf != 0 ? ResultTextFormat::kCsv : ResultTextFormat::kPadded;
}

ResultText BuildResultText(const State& state, ResultTextFormat format) {
  if (format == ResultTextFormat::kMarkdown)
    return MarkdownOf(BuildResultText(state, ResultTextFormat::kPadded));
  ResultText text;
  // Only the used main groups are written, numbered from 1 in order.
  const int groups = UsedMainGroups(state);
  for (int g = 0; g < groups; ++g) {
    text.lines.push_back(GroupLine(state.result.groups[static_cast<std::size_t>(g)], g + 1, format));
  }
  std::vector<std::string> solo = SoloLines(SoloLabels(state), format);
  text.soloLineCount = static_cast<int>(solo.size());
  for (std::string& line : solo) text.lines.push_back(std::move(line));
  return text;
}

// A line feed follows every line, including the last one; no lines give an empty string.
std::string JoinResultText(const ResultText& text) {
  std::string joined;
  for (const std::string& line : text.lines) {
    joined += line;
    joined += '\n';
  }
  return joined;
}

}  // namespace tarvo
