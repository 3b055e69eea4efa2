// The who-list log import: finds the latest player list of the game's chat log, marks the listed
// members as participating, adds the listed players who are not members yet (as the settings allow),
// optionally sets everybody else NG, and shows a summary. It runs without any window: the effects
// on the user interface are hooks, and messages go through the reporter.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttendanceFile.h"
#include "data/DataModel.h"
#include "data/Reporter.h"
#include "logimport/ByteSource.h"
#include "logimport/LatestBlock.h"

namespace tarvo {

struct ImportHooks {
  // Carries one member's participation change into an open result window; called before the
  // member's flag changes, and only when it does change.
  std::function<void(int member, bool participating)> syncParticipation;
  // Carries a listed member's new level or class into an open result window (the cell's label shows
  // both); called before the member changes, with the member as it will be. Only when the settings
  // file asks for level updates.
  std::function<void(int member, const Member& updated)> updateMember;
  // After the import put the roster back into class order: `newIndexOfOld[i]` is member i's new
  // position, for whatever still points at roster positions.
  std::function<void(const std::vector<int>& newIndexOfOld)> rowsMoved;
  std::function<void()> refreshMemberList;
  std::function<void()> refreshResultView;
  std::function<void(std::string_view summary)> showSummary;  // a notice
  // Who the import found present (the members it marked OK or added, once each) and when: the
  // list's time stamp in the log, else the clock. Called once per import that changed the roster,
  // for the attendance file; the caller appends it when it writes the data directory.
  std::function<void(const AttendanceRecord& present)> onPresent;
};

enum class ImportOutcome { kImported, kLogNotOpened, kNoPlayerList, kNoMemberFound };

// What one import did, for callers that show it in their own way. Names are code page 932 bytes.
struct ImportReport {
  BlockKind kind = BlockKind::kWho;
  std::vector<std::string> markedOk;  // once per line naming the member
  std::vector<std::string> added;
  std::vector<std::string> setNg;
  std::vector<std::string> updated;  // level or class changed, once each
  std::vector<std::string> refused;  // the roster was full
  std::string summary;               // the notice's text, UTF-8
};

// Reads one player list into the roster: the lines from `block.position` up to the line that closes
// it (or the end of `log`), then the NG step, the sort, the refreshes and the summary. The one import
// step of both the whole-log import and the log follower. `report`, when given, receives what it did.
ImportOutcome ImportPlayerList(ByteSource& log, const PlayerBlock& block, State& state, Reporter& reporter,
                               const ImportHooks& hooks, ImportReport* report = nullptr);

// Reads the log as it is when the import starts. Changes nothing unless it ends with kImported.
ImportOutcome LogImport(ByteSource& log, State& state, Reporter& reporter, const ImportHooks& hooks,
                        ImportReport* report = nullptr);

// The same on a log file, with the message for a file that does not open.
ImportOutcome LogImportFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                            const ImportHooks& hooks);

}  // namespace tarvo
