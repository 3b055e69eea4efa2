// tarvo-cli check: the data directory loads, and so does every rule file of its catalogue. A clean check
// says in one line what it read, on standard error as every other message.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/CliCommon.h"
#include "data/RuleFiles.h"

namespace tarvo::cli {
namespace {

int RunCheck(const CommonOptions& options) {
  UseLanguageOf(options);
  State state;
  StderrReporter reporter;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  bool allRead = true;
  for (int i = 0; i < static_cast<int>(state.rules.size()); ++i) {
    allRead = ReadRuleFile(state, i, reporter) && allRead;
  }
  if (!allRead) return kExitRefused;
  // The class file's first entry is the unknown class "???", no class of the game.
  std::cerr << "tarvo-cli: check: " << state.members.size() << " members, "
            << (state.classes.empty() ? 0 : state.classes.size() - 1) << " classes, " << state.rules.size()
            << " rules read\n";
  return kExitDone;
}

}  // namespace

void AddCheckCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  CLI::App* command = app.add_subcommand(
      "check", "Load the data directory as the program does at start-up and read every rule file.");
  command->callback([&options, &exitStatus] { exitStatus = RunCheck(options); });
}

}  // namespace tarvo::cli
