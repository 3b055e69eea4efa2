// What the game's two /outputfile files share: tab-separated columns, one entry a line, levels as
// decimal numbers and classes by their full names.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "data/FileInput.h"

namespace tarvo {

// Why a line was skipped.
enum class LineFault { kNone, kColumns, kGroup, kName, kLevel, kClass, kDate };

// The columns of a line without its line end.
std::vector<std::string_view> SplitColumns(std::string_view line);

// Calls `read` with each line that holds anything, its line end dropped: CR LF, LF, or a lone CR as an
// editor of old Macs writes them.
void ForEachFileLine(std::string_view bytes, const std::function<void(std::string_view line)>& read);

// 1 to 3 decimal digits naming a level from 1 to the highest the roster holds.
std::optional<int> ReadLevel(std::string_view text);

// The code of the class (from the second class-file entry on) one of whose names is `name`, exactly.
std::optional<std::string_view> ClassCodeByName(const std::vector<ClassEntry>& classes,
                                                std::string_view name);

// The whole file, opened without blocking (regular files only); nothing, with the reason, otherwise.
std::optional<std::string> ReadGameFile(const std::filesystem::path& path, OpenStatus& status);

}  // namespace tarvo
