// Reading the guild dump.
#include "gamefiles/GuildDump.h"

#include "logimport/PlayerLines.h"

namespace tarvo {
namespace {

// Column positions in a dump line. kRank is never read, and the columns from Zone on have no name
// here.
enum GuildColumn { kName, kLevel, kClass, kRank, kAlt, kLastOn };

// Takes ASCII digits only: empty text or any other character gives nothing. Callers pass at most
// four digits, so the value fits.
std::optional<int> Digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<CivilDate> ReadLastOn(std::string_view text) {
  const std::size_t first = text.find('/');
  // When there is no first slash, the second search also starts at npos and finds nothing, and the
  // check below then fails on first.
  const std::size_t second = text.find('/', first == std::string_view::npos ? first : first + 1);
  // The slashes must sit at offsets 2 and 5 and the text must be 8 or 10 bytes long: "03/07/24"
  // and "03/07/2024" pass, "3/7/24" does not.
  if (first != 2 || second != 5 || (text.size() != 8 && text.size() != 10)) return std::nullopt;
  const auto month = Digits(text.substr(0, 2)), day = Digits(text.substr(3, 2)),
             year = Digits(text.substr(6));
  if (!month || !day || !year) return std::nullopt;
  int fullYear = *year;
  // Years 70 to 99 become 1970 to 1999 and years 00 to 69 become 2000 to 2069: 24 gives 2024, 98
  // gives 1998.
  if (text.size() == 8) fullYear += *year >= 70 ? 1900 : 2000;
  const CivilDate date{fullYear, *month, *day};
  // The shape check lets any two digits through as month and day, so IsValidDate decides whether
  // they make a date.
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

GuildDumpLine ReadGuildDumpLine(std::string_view line, const std::vector<ClassEntry>& classes) {
  const std::vector<std::string_view> columns = SplitColumns(line);
  // Checks run in column order and the first failure names the fault. A line with fewer than eight
  // columns fails before any column is read, which keeps the indexes below in range.
  if (columns.size() < kGuildDumpColumns) return {LineFault::kColumns, {}};
  if (!IsMemberName(columns[kName])) return {LineFault::kName, {}};
  const std::optional<int> level = ReadLevel(columns[kLevel]);
  if (!level) return {LineFault::kLevel, {}};
  const std::optional<std::string_view> classCode = ClassCodeByName(classes, columns[kClass]);
  if (!classCode) return {LineFault::kClass, {}};
  const std::optional<CivilDate> lastOn = ReadLastOn(columns[kLastOn]);
  if (!lastOn) return {LineFault::kDate, {}};
  GuildDumpLine read;
  read.entry.name = std::string(columns[kName]);
  read.entry.level = *level;
  read.entry.classCode = std::string(*classCode);
  // Only an exact "A" marks an alt; "a" or anything else does not.
  read.entry.alt = columns[kAlt] == "A";
  read.entry.lastOn = *lastOn;
  return read;
}

namespace {

// The callback holds references to dump and classes, so it must not outlive them. Each line either
// adds an entry or counts as skipped.
std::function<void(std::string_view)> AddTo(GuildDump& dump, const std::vector<ClassEntry>& classes) {
  return [&dump, &classes](std::string_view line) {
    GuildDumpLine read = ReadGuildDumpLine(line, classes);
    if (read.fault == LineFault::kNone) {
      dump.entries.push_back(std::move(read.entry));
    } else {
      ++dump.skippedLines;
    }
  };
}

}  // namespace

GuildDump ReadGuildDump(std::string_view bytes, const std::vector<ClassEntry>& classes) {
  GuildDump dump;
  // Long lines are added to the count of unreadable lines the callback has already made.
  dump.skippedLines += ForEachFileLine(bytes, AddTo(dump, classes));
  return dump;
}

std::optional<GuildDump> ReadGuildDumpFile(const std::filesystem::path& path,
                                           const std::vector<ClassEntry>& classes, OpenStatus& status) {
  GuildDump dump;
  int longLines = 0;
  if (!ForEachGameFileLine(path, status, AddTo(dump, classes), longLines)) return std::nullopt;
  dump.skippedLines += longLines;
  return dump;
}

}  // namespace tarvo
