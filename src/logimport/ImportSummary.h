// The notice that ends an import: who was marked OK, who was added, whose level or class changed,
// and who could not be added because the roster was full.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tarvo {

// Names are code page 932 bytes; the summary is UTF-8. A list that is empty leaves its part out.
std::string BuildImportSummary(const std::vector<std::string_view>& markedOk,
                               const std::vector<std::string_view>& added,
                               const std::vector<std::string_view>& updated,
                               const std::vector<std::string_view>& refused);

// The players whose listed level lay above the highest level (Lvl_max), so that the import did not take
// it: each once, with the level first listed, in the order met.
class LevelsAboveLimit {
 public:
  void Note(std::string_view name, int level);
  bool Empty() const { return players_.empty(); }
  // Appends them as a part of their own: "Name(level)", ten a row, under a heading with `levelMax`.
  void AppendTo(std::string& summary, int levelMax) const;

 private:
  std::vector<std::pair<std::string, int>> players_;  // names in code page 932
  std::unordered_set<std::string> seen_;
};

// Appends one part to a summary: the part separator when the summary is not empty, the heading, then
// the names, ten a row. Nothing when `names` is empty.
void AppendSummaryPart(std::string& summary, std::string_view heading,
                       const std::vector<std::string_view>& names);

}  // namespace tarvo
