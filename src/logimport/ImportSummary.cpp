// Building the import summary.
#include "logimport/ImportSummary.h"

#include "Messages.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// Ten names a row, so that long lists stay readable in a message box.
constexpr std::size_t kNamesPerRow = 10;

}  // namespace

void AppendSummaryPart(std::string& summary, std::string_view heading,
                       const std::vector<std::string_view>& names) {
  if (names.empty()) return;
  if (!summary.empty()) summary += msg::kImportPartSeparator;
  summary += heading;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Index 10 is the eleventh name, so i % kNamesPerRow == 0 puts a line break before names 11,
    // 21 and so on, and a separator between the others.
    if (i > 0) summary += i % kNamesPerRow == 0 ? msg::kImportNameLineBreak : msg::kImportNameSeparator;
    summary += Cp932ToUtf8Lossy(names[i]);
  }
}

void LevelsAboveLimit::Note(std::string_view name, int level) {
  // The set's insert fails for a name already noted, so a repeated name keeps the level from its
  // first call and its first place in the order.
  if (!seen_.emplace(name).second) return;
  players_.emplace_back(std::string(name), level);
}

void LevelsAboveLimit::AppendTo(std::string& summary, int levelMax) const {
  std::vector<std::string> labels;
  labels.reserve(players_.size());
  for (const auto& [name, level] : players_) {
    // A player noted as ("Abc", 61) becomes the label "Abc(61)".
    labels.push_back(std::string(name).append("(").append(std::to_string(level)).append(")"));
  }
  // The views point into `labels`, which outlives this call, so they stay valid while
  // AppendSummaryPart copies them.
  AppendSummaryPart(summary,
                    FormatMessage(msg::kImportLevelAboveLimitHeading, {static_cast<long long>(levelMax)}),
                    std::vector<std::string_view>(labels.begin(), labels.end()));
}

std::string BuildImportSummary(const std::vector<std::string_view>& markedOk,
                               const std::vector<std::string_view>& added,
                               const std::vector<std::string_view>& updated,
                               const std::vector<std::string_view>& refused) {
  std::string summary;
  // The parts always appear in this order, and any empty list adds no separator.
  AppendSummaryPart(summary, msg::kImportMarkedOkHeading, markedOk);
  AppendSummaryPart(summary, msg::kImportAddedHeading, added);
  AppendSummaryPart(summary, msg::kImportUpdatedHeading, updated);
  AppendSummaryPart(summary, msg::kImportRefusedHeading, refused);
  return summary;
}

}  // namespace tarvo
