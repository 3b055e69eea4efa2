// tarvo-cli: the program's main jobs on a data directory, without a window.
#include <CLI/CLI.hpp>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#include "cli/CliCommon.h"

int main(int argc, char** argv) {
  using namespace tarvo::cli;
#ifdef _WIN32
  // The output is the same bytes as on Linux: lines end in what the tool writes, never in an added CR.
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
  CLI::App app{
      "tarvo-cli: check, group, import, follow, import-guild, import-raid and attendance on a TARVO data "
      "directory, with the program's own code and "
      "messages.\nMessages go to standard error. Exit status: 0 done; 1 the operation showed a message and "
      "did nothing (or found no participant); 2 the data directory did not load, or the command line is "
      "wrong."};
  app.require_subcommand(1);
  // The same command line everywhere: on Windows CLI11 would also take "/name" options, and so a
  // log path such as /logs/eqlog.txt for an option.
  app.allow_windows_style_options(false);
  CommonOptions options;
  app.add_option("--dir", options.directory, "The data directory (default: the current directory)");
  app.add_option(
         "--lang", options.language,
         "The language of the messages for this run: ja or en (default: language of tarvo-options.txt)")
      ->check(CLI::IsMember({"ja", "en"}));
  int exitStatus = kExitDone;
  AddCheckCommand(app, options, exitStatus);
  AddGroupCommand(app, options, exitStatus);
  AddImportCommand(app, options, exitStatus);
  AddFollowCommand(app, options, exitStatus);
  AddImportGuildCommand(app, options, exitStatus);
  AddImportRaidCommand(app, options, exitStatus);
  AddAttendanceCommand(app, options, exitStatus);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    int status = app.exit(error);
    return status == 0 ? kExitDone : kExitNotLoaded;
  }
  return exitStatus;
}
