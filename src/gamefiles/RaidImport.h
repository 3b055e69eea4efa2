// Reading the raid roster into the roster, as a /who list is read: the listed members become OK (the
// others NG with lop1), the raid members who are not members are added with lop2 (without a guild
// test: the file names no guild). The members found are present for the attendance file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "gamefiles/RaidRoster.h"
#include "gamefiles/RosterEdits.h"
#include "logimport/LogImport.h"

namespace tarvo {

// What one import did; names are code page 932 bytes.
struct RaidImportReport {
  std::vector<std::string> markedOk;  // each member once, however many lines name it
  std::vector<std::string> added;
  std::vector<std::string> setNg;
  std::vector<std::string> notMembers;  // without lop2
  std::vector<std::string> refused;     // the roster was full
  int skippedLines = 0;
  std::string summary;  // UTF-8
};

// Changes nothing unless it ends with kImported: kNotRosterFile when no line read, kNoMemberFound
// when the roster names no member and adds nobody.
RosterImportOutcome ImportRaidRoster(const RaidRoster& roster, State& state, Reporter& reporter,
                                     const ImportHooks& hooks, RaidImportReport* report = nullptr);

// The same on the file, with the message for a file that does not open. `read` receives the roster
// as read, for placing its groups afterwards.
RosterImportOutcome ImportRaidFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                                   const ImportHooks& hooks, RaidRoster* read = nullptr,
                                   RaidImportReport* report = nullptr);

}  // namespace tarvo
