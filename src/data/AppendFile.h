// Appending one whole line to a file of records that is never rewritten. The line goes out in a
// single write to a file opened for appending, so that it lands whole after every earlier record,
// or not at all; a file whose last line lost its end (a writer that died, a full disk) first gets a
// mark and a line end, so that the torn line stays a damaged line of its own (the mark keeps it from
// reading as a shorter whole one) and never swallows the new record.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvo {

// `line` ends with its line end. Creates the file when it is missing. False when the file cannot be
// opened (or is not a regular file) or the write did not take the whole line.
bool AppendWholeLine(const std::filesystem::path& path, std::string_view line);

}  // namespace tarvo
