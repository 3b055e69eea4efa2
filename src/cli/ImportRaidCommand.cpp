// tarvo-cli import-raid: the game's raid roster (/outputfile raidlist) read into the roster as a /who
// list is, then the raid's own groups printed as tarvo-cli group prints a result. The member file is
// written and who was present appended to attendance.txt, under the directory's writer lock.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/AttendanceRecording.h"
#include "cli/CliCommon.h"
#include "cli/ResultPrinting.h"
#include "data/DataDirectoryLock.h"
#include "data/DataStore.h"
#include "gamefiles/RaidGroups.h"
#include "gamefiles/RaidImport.h"

namespace tarvo::cli {
namespace {

struct ImportRaidOptions {
  std::string file;
  bool noSave = false;
  std::optional<std::string> format;
};

int RunImportRaid(const CommonOptions& options, const ImportRaidOptions& import) {
  UseLanguageOf(options);
  State state;
  StderrReporter reporter;
  DataDirectoryLock lock(options.directory);
  if (!import.noSave && !TakeWriterLock(lock, reporter)) return kExitRefused;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  // The summary goes to standard error, so that standard output holds the grid alone.
  ImportHooks hooks;
  hooks.showSummary = [&reporter](std::string_view summary) { reporter.Show(MessageKind::kNotice, summary); };
  bool attendanceFailed = false;
  if (!import.noSave) RecordAttendance(hooks, state, reporter, attendanceFailed);
  RaidRoster roster;
  if (ImportRaidFile(import.file, state, reporter, hooks, &roster) != RosterImportOutcome::kImported)
    return kExitRefused;
  if (!import.noSave && !SaveChangedFiles(state, reporter)) return kExitRefused;
  if (!PlaceRaidGroups(state, roster, reporter)) return kExitRefused;
  PrintResult(state, import.format.value_or(DefaultFormat(state)));
  return attendanceFailed ? kExitRefused : kExitDone;
}

}  // namespace

void AddImportRaidCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  auto import = std::make_shared<ImportRaidOptions>();
  CLI::App* command = app.add_subcommand(
      "import-raid",
      "Read the game's raid roster (/outputfile raidlist) into the roster as a /who list is read, write the "
      "member file, append who was present to attendance.txt, and print the raid's own groups as group "
      "prints a result (group N in row N, members in no group in Solo).");
  command->add_option("FILE", import->file, "The raid roster")->required();
  command->add_flag("--no-save", import->noSave,
                    "Print the groups but leave the member file and attendance.txt as they are");
  command
      ->add_option("--format", import->format,
                   "padded, csv, markdown or json (default: result_format of tarvo-options.txt, else csvf)")
      ->check(CLI::IsMember({"padded", "csv", "markdown", "json"}));
  command->callback([&options, &exitStatus, import] { exitStatus = RunImportRaid(options, *import); });
}

}  // namespace tarvo::cli
