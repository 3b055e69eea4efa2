// Writes a data file whole without ever leaving it half-written: a new file in the same directory,
// flushed and synced, then renamed over the old one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataModel.h"

namespace tarvo {

// False when any step failed; the old file is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// A file's content handed out a piece at a time, in order, to `write`, which says false when the
// writing failed (then no more is handed out): so that a large file is never whole in memory.
using FileContentWrite = std::function<bool(std::string_view piece)>;
using FileContent = std::function<bool(const FileContentWrite& write)>;
bool WriteFileAtomically(const std::filesystem::path& path, const FileContent& content);

// The steps of writing a data file.
enum class WriteStep { kNone, kCreate, kWrite, kFlush, kSync, kRename };

// A failure of one step of the writes of one file (of every file when `fileName` is empty).
struct WriteFault {
  WriteStep step = WriteStep::kNone;
  std::string fileName;

  WriteStep StepFor(const std::filesystem::path& path) const {
    return fileName.empty() || path.filename() == fileName ? step : WriteStep::kNone;
  }
};

// While one exists, the writer fails as it says: how tests reach the failures of a full disk or a
// lost rename. The program never makes one. The newest one counts.
class InjectedWriteFault {
 public:
  explicit InjectedWriteFault(WriteFault fault);
  ~InjectedWriteFault();
  InjectedWriteFault(const InjectedWriteFault&) = delete;
  InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;

 private:
  WriteFault fault_;
  InjectedWriteFault* previous_;
  friend WriteStep InjectedStepFor(const std::filesystem::path& path);
};

// A file name from the data is a plain name in the data directory: not empty, no path separator,
// not "." or "..", and valid code page 932.
bool IsPlainFileName(std::string_view cp932Name);

// Whether a name is one of TARVO's own files in the data directory (in any letter case) or one of
// the temporary files they are written through: a rule file must never be one of them.
bool IsOwnFileName(std::string_view cp932Name);

// The path of a data file, or nothing when the name is not a plain file name.
std::optional<std::filesystem::path> DataFilePath(const State& state, std::string_view cp932Name);

}  // namespace tarvo
