// The who-list log import: finds the latest player list of the game's chat log, marks the listed
// members as participating, adds the listed players who are not members yet (as the settings allow),
// optionally sets everybody else NG, and shows a summary. It runs without any window: the effects
// on the user interface are hooks, and messages go through the reporter.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "logimport/ByteSource.h"

namespace tarvo {

struct ImportHooks {
  // Carries one member's participation change into an open result window; called before the
  // member's flag changes, and only when it does change.
  std::function<void(int member, bool participating)> syncParticipation;
  std::function<void()> refreshMemberList;
  std::function<void()> refreshResultView;
  std::function<void(std::string_view summary)> showSummary;  // a notice
};

enum class ImportOutcome { kImported, kLogNotOpened, kNoPlayerList, kNoMemberFound };

// Reads the log as it is when the import starts. Changes nothing unless it ends with kImported.
ImportOutcome LogImport(ByteSource& log, State& state, Reporter& reporter, const ImportHooks& hooks);

// The same on a log file, with the message for a file that does not open.
ImportOutcome LogImportFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                            const ImportHooks& hooks);

}  // namespace tarvo
