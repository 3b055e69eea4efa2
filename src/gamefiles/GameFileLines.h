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

// The longest line of the game's files that is read, the member file's own limit: a longer one is
// skipped and counted, so that memory stays near this whatever the file holds.
inline constexpr std::size_t kGameFileLineBytes = 1 << 20;

// Cuts bytes fed piece by piece into lines, their line end dropped: CR LF, LF, or a lone CR as an
// editor of old Macs writes them. Lines that hold nothing are passed over.
class GameFileLineSplitter {
 public:
  using LineRead = std::function<void(std::string_view line)>;

  GameFileLineSplitter(std::size_t maxLineBytes, LineRead read)
      : maxLineBytes_(maxLineBytes), read_(std::move(read)) {}

  void Feed(std::string_view bytes);
  // The last line, when the file does not end with a line end.
  void Finish();
  // Lines longer than the limit, which were not handed out.
  int LongLines() const { return longLines_; }

 private:
  void EndLine();

  std::size_t maxLineBytes_;
  LineRead read_;
  std::string line_;
  bool tooLong_ = false;
  bool afterCr_ = false;  // a LF right after it ends nothing more
  int longLines_ = 0;
};

// Calls `read` with each line of `bytes` (see GameFileLineSplitter); the number of lines too long to read.
int ForEachFileLine(std::string_view bytes, const std::function<void(std::string_view line)>& read);

// The same on a file, opened without blocking (regular files only) and read a piece at a time; false,
// with the reason in `status`, when it does not open.
bool ForEachGameFileLine(const std::filesystem::path& path, OpenStatus& status,
                         const std::function<void(std::string_view line)>& read, int& longLines);

// 1 to 3 decimal digits naming a level from 1 to the highest the roster holds.
std::optional<int> ReadLevel(std::string_view text);

// The code of the class (from the second class-file entry on) one of whose names is `name`, exactly.
std::optional<std::string_view> ClassCodeByName(const std::vector<ClassEntry>& classes,
                                                std::string_view name);

}  // namespace tarvo
