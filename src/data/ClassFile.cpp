// The class file eqcls.txt.
#include "data/ClassFile.h"

#include "Messages.h"
#include "text/AsciiText.h"

namespace tarvo {
namespace {

// A cursor over one line piece; the line ends at its line feed or at the end of the piece.
struct Cursor {
  std::string_view line;
  std::size_t pos = 0;

  bool AtLineEnd() const { return pos >= line.size() || line[pos] == '\n'; }
  char Peek() const { return pos < line.size() ? line[pos] : '\0'; }
  // Skips a run of tabs; false when the line ends while skipping.
  bool SkipTabs() {
    while (!AtLineEnd() && line[pos] == '\t') ++pos;
    return !AtLineEnd();
  }
};

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  return ToLowerAscii(c) - 'a' + 10;
}

bool ReadColour(Cursor& cursor, Rgb& colour) {
  if (cursor.line.size() < cursor.pos + 6) return false;
  std::uint16_t parts[3];
  for (int i = 0; i < 3; ++i) {
    char high = cursor.line[cursor.pos + 2 * i];
    char low = cursor.line[cursor.pos + 2 * i + 1];
    if (!IsHexDigit(high) || !IsHexDigit(low)) return false;
    parts[i] = static_cast<std::uint16_t>(HexValue(high) * 16 + HexValue(low));
  }
  cursor.pos += 6;
  colour = {parts[0], parts[1], parts[2]};
  return true;
}

// The names field: three names each ending at a comma, spaces after those commas skipped, then a
// fourth ending at a comma or the end of the field.
bool SplitWhoNames(std::string_view field, std::array<WhoName, 4>& names) {
  for (int i = 0; i < 3; ++i) {
    std::size_t comma = field.find(',');
    if (comma == std::string_view::npos ||
        !names[static_cast<std::size_t>(i)].Assign(field.substr(0, comma))) {
      return false;
    }
    field.remove_prefix(comma + 1);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  }
  return names[3].Assign(field.substr(0, field.find(',')));
}

bool ParseClassLine(std::string_view line, ClassEntry& entry) {
  Cursor cursor{line, 4};
  if (line[4 - 1] != '\t' || (cursor.Peek() == '\t' && !cursor.SkipTabs()) || cursor.AtLineEnd())
    return false;
  entry.code.Assign(line.substr(0, 3));

  std::size_t fieldStart = cursor.pos;
  while (!cursor.AtLineEnd() && cursor.line[cursor.pos] != '\t') ++cursor.pos;
  if (!SplitWhoNames(line.substr(fieldStart, cursor.pos - fieldStart), entry.whoNames)) return false;

  if (cursor.AtLineEnd() || !cursor.SkipTabs() || !ReadColour(cursor, entry.cellColour)) return false;
  if (cursor.Peek() == '\t' && !cursor.SkipTabs()) return false;
  return ReadColour(cursor, entry.textColour);
}

}  // namespace

std::optional<std::string_view> ReadClassFile(LineReader& lines, std::vector<ClassEntry>& classes) {
  classes.clear();
  std::string line;
  while (lines.Next(line)) {
    if (line.size() < 4 || line[0] == '\n' || line[3] != '\t') return msg::kClassFileMalformed;
    if (classes.size() == kClassCapacity) return msg::kTooManyClasses;
    ClassEntry entry;
    if (!ParseClassLine(line, entry)) return msg::kClassFileMalformed;
    classes.push_back(entry);
  }
  return std::nullopt;
}

}  // namespace tarvo
