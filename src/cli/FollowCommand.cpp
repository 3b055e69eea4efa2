// tarvo-cli follow: follows the game's chat log and imports each player list the game completes, as
// the member page's log import would at that moment. One JSON object a line on standard output per
// import; the member file is saved after each, under the directory's writer lock for the whole run.
// SIGINT and SIGTERM end the run with status 0 once the import under way (and its save) is done.
#include <CLI/CLI.hpp>

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/AttendanceRecording.h"
#include "cli/CliCommon.h"
#include "cli/LogChangeWaiter.h"
#include "data/DataDirectoryLock.h"
#include "data/DataStore.h"
#include "logimport/LogFollower.h"
#include "text/Cp932.h"

namespace tarvo::cli {
namespace {

// Notifications may be missed; the log is looked at this often whatever they say.
constexpr std::chrono::milliseconds kPollInterval{200};

struct FollowOptions {
  std::string logFile;
  bool noSave = false;
  bool fromStart = false;
  bool currentWho = false;
};

std::string LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

nlohmann::json NamesJson(const std::vector<std::string>& names) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& name : names) list.push_back(Cp932ToUtf8Lossy(name));
  return list;
}

nlohmann::json ImportJson(const ImportReport& report, const State& state) {
  return {{"time", LocalTime()},
          {"kind", report.kind == BlockKind::kWho ? "who" : "channel"},
          {"ok", NamesJson(report.markedOk)},
          {"added", NamesJson(report.added)},
          {"ng", NamesJson(report.setNg)},
          {"updated", NamesJson(report.updated)},
          {"refused", NamesJson(report.refused)},
          {"counts",
           {{"ok", report.markedOk.size()},
            {"added", report.added.size()},
            {"ng", report.setNg.size()},
            {"updated", report.updated.size()},
            {"refused", report.refused.size()},
            {"participating", state.participatingCount},
            {"members", state.members.size()}}}};
}

class FollowRun {
 public:
  FollowRun(const FollowOptions& follow, State& state, Reporter& reporter, DataDirectoryLock& lock)
      : follow_(follow), state_(state), reporter_(reporter), lock_(lock) {
    if (!follow_.noSave) RecordAttendance(hooks_, state_, reporter_, attendanceFailed_);
  }

  int Run() {
    LogFollower follower(follow_.logFile);
    LogChangeWaiter waiter(follow_.logFile);
    Handle(follower.Start(state_, reporter_, hooks_, follow_.fromStart));
    std::cerr << "tarvo-cli: follow: following " << follow_.logFile << '\n' << std::flush;
    while (!StopRequested() && !lockLost_) {
      waiter.Wait(kPollInterval);
      if (StopRequested()) break;
      Handle(follower.Poll(state_, reporter_, hooks_));
    }
    return saveFailed_ || attendanceFailed_ || lockLost_ ? kExitRefused : kExitDone;
  }

 private:
  void Handle(const std::vector<FollowEvent>& events) {
    for (const FollowEvent& event : events) {
      if (event.kind != FollowEventKind::kImported) {
        if (std::string_view text = FollowEventText(event.kind); !text.empty())
          reporter_.Show(MessageKind::kWarning, text);
        continue;
      }
      std::cout << ImportJson(event.report, state_).dump() << '\n' << std::flush;
      Save();
    }
  }

  // A failed save is said and tried again after the next import; the roster stays in memory. A lock
  // that another writer took over (its file deleted or replaced) ends the run unsaved.
  void Save() {
    if (follow_.noSave || lockLost_) return;
    if (!ConfirmWriterLock(lock_, reporter_)) {
      lockLost_ = true;
      return;
    }
    saveFailed_ = !SaveChangedFiles(state_, reporter_);
    if (!saveFailed_) state_.membersChanged = false;
  }

  const FollowOptions& follow_;
  State& state_;
  Reporter& reporter_;
  DataDirectoryLock& lock_;
  ImportHooks hooks_;  // no member list and no result window here
  bool saveFailed_ = false;
  bool lockLost_ = false;
  bool attendanceFailed_ = false;
};

int RunFollow(const CommonOptions& options, const FollowOptions& follow) {
  UseLanguageOf(options);
  CatchStopSignals();
  State state;
  StderrReporter reporter;
  DataDirectoryLock lock(options.directory);
  if (!follow.noSave && !TakeWriterLock(lock, reporter)) return kExitRefused;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  if (follow.currentWho) state.ownSettings.currentWho = true;  // for this run only: not saved
  return FollowRun(follow, state, reporter, lock).Run();
}

}  // namespace

void AddFollowCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  auto follow = std::make_shared<FollowOptions>();
  CLI::App* command = app.add_subcommand(
      "follow",
      "Follow a chat log as the game writes it: import every /who result (or channel list) the game "
      "completes from now on, print one JSON object a line per import and write the member file after "
      "each. SIGINT or SIGTERM ends it with status 0 after the import under way.");
  command->add_option("LOGFILE", follow->logFile, "The game's chat log (waited for when it does not exist)")
      ->required();
  command->add_flag("--no-save", follow->noSave, "Print the imports but leave the member file as it is");
  command->add_flag("--from-start", follow->fromStart, "First import the latest list already in the log");
  command->add_flag("--current-who", follow->currentWho,
                    "Read today's /who lines (\"[105 Title (Class)] Name ...\") for this run");
  command->callback([&options, &exitStatus, follow] { exitStatus = RunFollow(options, *follow); });
}

}  // namespace tarvo::cli
