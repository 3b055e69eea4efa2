// The raid roster the game writes with /outputfile raidlist, one raid member a line:
//
//   Group<TAB>Name<TAB>Level<TAB>Class[<TAB>Flags...]
//
// Group is 1 to 12, 0 for a raid member in no group; the flags ("Raid Leader", "Group Leader",
// "Looter") are not needed here. A line that does not read is skipped and counted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "gamefiles/GameFileLines.h"

namespace tarvo {

inline constexpr std::size_t kRaidRosterColumns = 4;
inline constexpr int kRaidGroups = 12;

struct RaidRosterEntry {
  int group = 0;  // 0: in no group
  std::string name;
  int level = 0;
  std::string classCode;
};

struct RaidRosterLine {
  LineFault fault = LineFault::kNone;
  RaidRosterEntry entry;  // when fault is kNone
};

RaidRosterLine ReadRaidRosterLine(std::string_view line, const std::vector<ClassEntry>& classes);

struct RaidRoster {
  std::vector<RaidRosterEntry> entries;  // in file order
  int skippedLines = 0;
};

// Lines too long to read count as skipped lines.
RaidRoster ReadRaidRoster(std::string_view bytes, const std::vector<ClassEntry>& classes);
// The same on the file, a line at a time; nothing, with the reason in `status`, when it does not open.
std::optional<RaidRoster> ReadRaidRosterFile(const std::filesystem::path& path,
                                             const std::vector<ClassEntry>& classes, OpenStatus& status);

}  // namespace tarvo
