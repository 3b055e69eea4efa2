// The notice that ends an import: who was marked OK, who was added, whose level or class changed,
// and who could not be added because the roster was full.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Names are code page 932 bytes; the summary is UTF-8. A list that is empty leaves its part out.
std::string BuildImportSummary(const std::vector<std::string_view>& markedOk,
                               const std::vector<std::string_view>& added,
                               const std::vector<std::string_view>& updated,
                               const std::vector<std::string_view>& refused);

// Appends one part to a summary: the part separator when the summary is not empty, the heading, then
// the names, ten a row. Nothing when `names` is empty.
void AppendSummaryPart(std::string& summary, std::string_view heading,
                       const std::vector<std::string_view>& names);

}  // namespace tarvo
