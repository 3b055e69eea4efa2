// Writes a data file whole without ever leaving it half-written: a new file in the same directory,
// flushed and synced, then renamed over the old one.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "data/DataModel.h"

namespace tarvo {

// False when any step failed; the old file is then as it was and no temporary file is left.
// `fault` lets tests make one step fail.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         const WriteFault& fault = {});

// A file name from the data is a plain name in the data directory: not empty, no path separator,
// not "." or "..", and valid code page 932.
bool IsPlainFileName(std::string_view cp932Name);

// Whether a name is one of TARVO's own files in the data directory (in any letter case) or one of
// the temporary files they are written through: a rule file must never be one of them.
bool IsOwnFileName(std::string_view cp932Name);

// The path of a data file, or nothing when the name is not a plain file name.
std::optional<std::filesystem::path> DataFilePath(const State& state, std::string_view cp932Name);

}  // namespace tarvo
