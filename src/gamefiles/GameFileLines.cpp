// Columns, levels and class names of the game's /outputfile files.
#include "gamefiles/GameFileLines.h"

#include <vector>

namespace tarvo {

// The result always holds at least one column. An empty line gives one empty column, "a\t\tb"
// gives three with an empty middle one, and a trailing tab gives an empty last column.
std::vector<std::string_view> SplitColumns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (;;) {
    const std::size_t tab = line.find('\t');
    columns.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return columns;
    line.remove_prefix(tab + 1);
  }
}

void GameFileLineSplitter::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    // An LF that completes a CR LF split across two Feed calls is dropped here, so it does not end
    // a second, empty line.
    if (afterCr_ && bytes.front() == '\n') bytes.remove_prefix(1);
    afterCr_ = false;
    const std::size_t end = bytes.find_first_of("\r\n");
    const std::string_view piece = bytes.substr(0, end);
    // Once a line passes the limit, its buffer is freed and its remaining bytes are thrown away up
    // to its line end; the whole line is then counted and not handed out.
    if (!tooLong_ && line_.size() + piece.size() > maxLineBytes_) {
      tooLong_ = true;
      line_ = std::string();  // its room goes back
    }
    if (!tooLong_) line_.append(piece);
    if (end == std::string_view::npos) return;
    // Remembers a CR so that an LF right after it, in this piece or the next, is skipped.
    afterCr_ = bytes[end] == '\r';
    bytes.remove_prefix(end + 1);
    EndLine();
  }
}

void GameFileLineSplitter::Finish() {
  EndLine();
}

void GameFileLineSplitter::EndLine() {
  // Blank lines are neither handed out nor counted.
  if (tooLong_) {
    ++longLines_;
  } else if (!line_.empty()) {
    read_(line_);
  }
  line_.clear();
  tooLong_ = false;
}

// The whole text is fed in one call; Finish then hands out a last line that has no line end.
int ForEachFileLine(std::string_view bytes, const std::function<void(std::string_view line)>& read) {
  GameFileLineSplitter lines(kGameFileLineBytes, read);
  lines.Feed(bytes);
  lines.Finish();
  return lines.LongLines();
}

bool ForEachGameFileLine(const std::filesystem::path& path, OpenStatus& status,
                         const std::function<void(std::string_view line)>& read, int& longLines) {
  FileInput file(path);
  status = file.Status();
  if (!file.IsOpen()) return false;
  GameFileLineSplitter lines(kGameFileLineBytes, read);
  std::vector<char> chunk(64 * 1024);
  std::istream& in = file.Stream();
  // The last, short read sets the stream's fail state, but gcount still holds its bytes, which is
  // why there is a second test.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    lines.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
  lines.Finish();
  longLines = lines.LongLines();
  return true;
}

std::optional<int> ReadLevel(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int level = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
  }
  if (level < 1 || level > kMaxStoredLevel) return std::nullopt;
  return level;
}

std::optional<std::string_view> ClassCodeByName(const std::vector<ClassEntry>& classes,
                                                std::string_view name) {
  for (std::size_t c = 1; c < classes.size(); ++c) {
    for (const WhoName& whoName : classes[c].whoNames) {
      if (!whoName.Empty() && whoName == name) return classes[c].code.View();
    }
  }
  return std::nullopt;
}

}  // namespace tarvo
