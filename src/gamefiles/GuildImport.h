// Reading the guild dump into the roster: the members it lists who are not in the roster are added,
// known members get the dump's level (within the highest level) and, when theirs is unknown, its
// class; members the dump does not list are named, never deleted. Optionally, members whose last
// log-on is too long ago become NG. One summary says what happened.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/CivilTime.h"
#include "data/DataModel.h"
#include "data/Reporter.h"
#include "gamefiles/GuildDump.h"
#include "gamefiles/RosterEdits.h"
#include "logimport/LogImport.h"

namespace tarvo {

struct GuildImportOptions {
  // More than 0: members of the dump whose last log-on lies more than this many days before `today`
  // become NG.
  int staleDays = 0;
  CivilDate today;
};

// The options with today's date from the clock.
GuildImportOptions GuildImportOptionsForToday(int staleDays);

// What one import did; names are code page 932 bytes.
struct GuildImportReport {
  std::vector<std::string> added;
  std::vector<std::string> updated;
  std::vector<std::string> unchanged;
  std::vector<std::string> notInDump;
  std::vector<std::string> setNg;    // last log-on too long ago
  std::vector<std::string> refused;  // the roster was full
  int skippedLines = 0;
  std::string summary;  // UTF-8
};

// Changes nothing unless it ends with kImported; kNotRosterFile when no line of the dump read.
RosterImportOutcome ImportGuildDump(const GuildDump& dump, State& state, Reporter& reporter,
                                    const ImportHooks& hooks, const GuildImportOptions& options,
                                    GuildImportReport* report = nullptr);

// The same on the file, with the message for a file that does not open.
RosterImportOutcome ImportGuildFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                                    const ImportHooks& hooks, const GuildImportOptions& options,
                                    GuildImportReport* report = nullptr);

}  // namespace tarvo
