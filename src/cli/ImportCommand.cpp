// tarvo-cli import: the member page's log import on a data directory, with the import options of its
// options file. The summary goes to standard output; the member file is written as the program
// writes it at exit, under the directory's writer lock.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "cli/AttendanceRecording.h"
#include "cli/CliCommon.h"
#include "data/DataDirectoryLock.h"
#include "data/DataStore.h"
#include "logimport/LogImport.h"

namespace tarvo::cli {
namespace {

struct ImportOptions {
  std::string logFile;
  bool noSave = false;
  bool currentWho = false;
};

int RunImport(const CommonOptions& options, const ImportOptions& import) {
  UseLanguageOf(options);
  State state;
  StderrReporter reporter;
  // A writer holds the directory from loading to saving, so that no other writer's save falls between.
  DataDirectoryLock lock(options.directory);
  if (!import.noSave && !TakeWriterLock(lock, reporter)) return kExitRefused;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  if (import.currentWho) state.ownSettings.currentWho = true;  // for this run only: not saved
  // There is no member list and no result window here: only the summary is shown.
  ImportHooks hooks;
  hooks.showSummary = [](std::string_view summary) { std::cout << summary << '\n' << std::flush; };
  bool attendanceFailed = false;
  if (!import.noSave) RecordAttendance(hooks, state, reporter, attendanceFailed);
  if (LogImportFile(import.logFile, state, reporter, hooks) != ImportOutcome::kImported) return kExitRefused;
  if (import.noSave) return kExitDone;
  return !SaveChangedFiles(state, reporter) || attendanceFailed ? kExitRefused : kExitDone;
}

}  // namespace

void AddImportCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  auto import = std::make_shared<ImportOptions>();
  CLI::App* command =
      app.add_subcommand("import",
                         "Import the latest /who result or channel list of a chat log into "
                         "the roster, write the member file and append who was present to attendance.txt.");
  command->add_option("LOGFILE", import->logFile, "The game's chat log")->required();
  command->add_flag("--no-save", import->noSave, "Show the summary but leave the member file as it is");
  command->add_flag("--current-who", import->currentWho,
                    "Read today's /who lines (\"[105 Title (Class)] Name ...\") for this run");
  command->callback([&options, &exitStatus, import] { exitStatus = RunImport(options, *import); });
}

}  // namespace tarvo::cli
