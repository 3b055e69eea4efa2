// Columns, levels and class names of the game's /outputfile files.
#include "gamefiles/GameFileLines.h"

namespace tarvo {

std::vector<std::string_view> SplitColumns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (;;) {
    const std::size_t tab = line.find('\t');
    columns.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return columns;
    line.remove_prefix(tab + 1);
  }
}

void ForEachFileLine(std::string_view bytes, const std::function<void(std::string_view line)>& read) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    const std::string_view line = bytes.substr(0, end);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n')
      ++next;
    bytes.remove_prefix(next);
    if (!line.empty()) read(line);
  }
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

std::optional<std::string> ReadGameFile(const std::filesystem::path& path, OpenStatus& status) {
  FileInput file(path);
  status = file.Status();
  if (!file.IsOpen()) return std::nullopt;
  std::string bytes;
  char chunk[64 * 1024];
  std::istream& in = file.Stream();
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace tarvo
