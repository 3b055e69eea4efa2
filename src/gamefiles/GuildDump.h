// The guild dump the game writes with /outputfile guild, one member a line:
//
//   Name<TAB>Level<TAB>Class<TAB>Rank<TAB>Alt<TAB>LastOn<TAB>Zone<TAB>PublicNote[<TAB>more columns...]
//
// Class is the class's full name ("Shadow Knight"), Alt "A" for an alt or empty, LastOn MM/DD/YY.
// Columns after the public note are tolerated; a line that does not read is skipped and counted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/CivilTime.h"
#include "data/DataModel.h"
#include "gamefiles/GameFileLines.h"

namespace tarvo {

inline constexpr std::size_t kGuildDumpColumns = 8;

struct GuildDumpEntry {
  std::string name;
  int level = 0;
  std::string classCode;
  bool alt = false;
  CivilDate lastOn;
};

struct GuildDumpLine {
  LineFault fault = LineFault::kNone;
  GuildDumpEntry entry;  // when fault is kNone
};

GuildDumpLine ReadGuildDumpLine(std::string_view line, const std::vector<ClassEntry>& classes);

// MM/DD/YY (a two-digit year from 70 on is of the 1900s), or MM/DD/YYYY.
std::optional<CivilDate> ReadLastOn(std::string_view text);

struct GuildDump {
  std::vector<GuildDumpEntry> entries;  // in file order
  int skippedLines = 0;
};

// Lines too long to read count as skipped lines.
GuildDump ReadGuildDump(std::string_view bytes, const std::vector<ClassEntry>& classes);
// The same on the file, a line at a time; nothing, with the reason in `status`, when it does not open.
std::optional<GuildDump> ReadGuildDumpFile(const std::filesystem::path& path,
                                           const std::vector<ClassEntry>& classes, OpenStatus& status);

}  // namespace tarvo
