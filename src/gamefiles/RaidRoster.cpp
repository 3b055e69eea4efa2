// Reading the raid roster.
#include "gamefiles/RaidRoster.h"

#include "logimport/PlayerLines.h"

namespace tarvo {
namespace {

// The indices of the first four columns as SplitColumns returns them; further columns are ignored.
enum RaidColumn { kGroup, kName, kLevel, kClass };

// Accepts one or two digits up to kRaidGroups: "07" gives 7, while "13", "-1", "" and "123" are
// rejected. The two-digit limit keeps the loop from overflowing.
std::optional<int> ReadGroup(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int group = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    group = group * 10 + (c - '0');
  }
  if (group > kRaidGroups) return std::nullopt;
  return group;
}

}  // namespace

// Columns are checked in file order, and the first column that fails gives the fault; a failed
// line carries an empty entry.
RaidRosterLine ReadRaidRosterLine(std::string_view line, const std::vector<ClassEntry>& classes) {
  const std::vector<std::string_view> columns = SplitColumns(line);
  if (columns.size() < kRaidRosterColumns) return {LineFault::kColumns, {}};
  const std::optional<int> group = ReadGroup(columns[kGroup]);
  if (!group) return {LineFault::kGroup, {}};
  if (!IsMemberName(columns[kName])) return {LineFault::kName, {}};
  const std::optional<int> level = ReadLevel(columns[kLevel]);
  if (!level) return {LineFault::kLevel, {}};
  const std::optional<std::string_view> classCode = ClassCodeByName(classes, columns[kClass]);
  if (!classCode) return {LineFault::kClass, {}};
  RaidRosterLine read;
  read.entry.group = *group;
  read.entry.name = std::string(columns[kName]);
  read.entry.level = *level;
  read.entry.classCode = std::string(*classCode);
  return read;
}

namespace {

// The lambda holds references, so roster and classes must outlive it; here it is used only inside
// the calls that read the lines.
std::function<void(std::string_view)> AddTo(RaidRoster& roster, const std::vector<ClassEntry>& classes) {
  return [&roster, &classes](std::string_view line) {
    RaidRosterLine read = ReadRaidRosterLine(line, classes);
    if (read.fault == LineFault::kNone) {
      roster.entries.push_back(std::move(read.entry));
    } else {
      ++roster.skippedLines;
    }
  };
}

}  // namespace

RaidRoster ReadRaidRoster(std::string_view bytes, const std::vector<ClassEntry>& classes) {
  RaidRoster roster;
  // Adds the count ForEachFileLine returns to the lines the lambda rejected, so overlong lines
  // also count as skipped.
  roster.skippedLines += ForEachFileLine(bytes, AddTo(roster, classes));
  return roster;
}

std::optional<RaidRoster> ReadRaidRosterFile(const std::filesystem::path& path,
                                             const std::vector<ClassEntry>& classes, OpenStatus& status) {
  RaidRoster roster;
  int longLines = 0;
  // On failure the reason stays in status and no roster is returned.
  if (!ForEachGameFileLine(path, status, AddTo(roster, classes), longLines)) return std::nullopt;
  roster.skippedLines += longLines;
  return roster;
}

}  // namespace tarvo
