// tarvo-cli import-guild: the game's guild dump (/outputfile guild) read into the roster. The summary
// goes to standard output; the member file is written under the directory's writer lock.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "cli/CliCommon.h"
#include "data/DataDirectoryLock.h"
#include "data/DataStore.h"
#include "gamefiles/GuildImport.h"

namespace tarvo::cli {
namespace {

// Filled in by CLI11 while the command line is parsed, then read by RunImportGuild from the
// subcommand's callback.
struct ImportGuildOptions {
  std::string file;
  // When set, the writer lock is not taken and the member file is never saved, even if the roster
  // changed.
  bool noSave = false;
  int staleDays = -1;  // not given: the data directory's guild_stale_days
};

// Takes the writer lock before loading, so that reading and saving happen under the same lock;
// with --no-save no lock is taken. The first refusal ends the run: no lock gives kExitRefused, a
// failed load gives kExitNotLoaded.
int RunImportGuild(const CommonOptions& options, const ImportGuildOptions& import) {
  UseLanguageOf(options);
  State state;
  StderrReporter reporter;
  DataDirectoryLock lock(options.directory);
  if (!import.noSave && !TakeWriterLock(lock, reporter)) return kExitRefused;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  ImportHooks hooks;
  hooks.showSummary = [](std::string_view summary) { std::cout << summary << '\n' << std::flush; };
  // Example: --stale-days 30 gives 30, and 0 gives 0 (off); without the option the value stays -1,
  // so the data directory's setting is used.
  const int staleDays = import.staleDays >= 0 ? import.staleDays : state.ownSettings.guildStaleDays;
  const GuildImportOptions guild = GuildImportOptionsForToday(staleDays);
  // Any outcome other than kImported ends the run without saving.
  if (ImportGuildFile(import.file, state, reporter, hooks, guild) != RosterImportOutcome::kImported)
    return kExitRefused;
  // Nothing to write counts as done, so an unchanged roster is never rewritten.
  if (import.noSave || !state.membersChanged) return kExitDone;
  return SaveChangedFiles(state, reporter) ? kExitDone : kExitRefused;
}

}  // namespace

void AddImportGuildCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  // Shared so that the callback's copy keeps the options alive after this function returns, while
  // CLI11 writes into the same fields.
  auto import = std::make_shared<ImportGuildOptions>();
  CLI::App* command = app.add_subcommand(
      "import-guild",
      "Read the game's guild dump (/outputfile guild) into the roster: add the members who are missing, "
      "update levels and unknown classes, list the members the dump lacks (never deleted), and write the "
      "member file.");
  command->add_option("FILE", import->file, "The guild dump")->required();
  command->add_flag("--no-save", import->noSave, "Show the summary but leave the member file as it is");
  command
      ->add_option("--stale-days", import->staleDays,
                   "Set NG the members whose last log-on lies more than N days back; 0 turns it off "
                   "(default: guild_stale_days of tarvo-options.txt, off unless set there)")
      ->check(CLI::NonNegativeNumber);
  // `options` and `exitStatus` are held by reference, so both must outlive the parse that runs
  // this callback.
  command->callback([&options, &exitStatus, import] { exitStatus = RunImportGuild(options, *import); });
}

}  // namespace tarvo::cli
