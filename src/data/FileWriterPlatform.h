// The platform's part of writing a data file whole: FileWriterPosix.cpp (mkstemp, fsync, rename) and
// FileWriterWindows.cpp (CreateFileW, FlushFileBuffers, MoveFileExW).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/FileWriter.h"

namespace tarvo {

// When this process started (or forked): a temporary file older than that belongs to a save that was
// killed, since every writer of the directory holds its lock for its whole run.
std::filesystem::file_time_type ProcessStart();

// Writes `content` into a new file named after `tempName`, whose last six X become letters and digits,
// syncs it and puts it in place of `path`; fails at `failingStep` when asked to. Nothing of the
// temporary file is left on failure.
bool WriteThroughTemporary(const std::filesystem::path& path, std::string tempName,
                           const FileContent& content, WriteStep failingStep);

}  // namespace tarvo
