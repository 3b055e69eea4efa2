// Runs the built tarvo-cli as a process and captures its exit status, standard output and error.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tarvo::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// With a time limit, a run that has not ended by then is killed and its status is 137.
inline CliRun RunCli(const std::vector<std::string>& args, int timeLimitSeconds = 0) {
  TempDir capture;
  // Appended piece by piece: GCC 12 at -O3 misreads a literal + string as an overlapping copy.
  std::string command;
  if (timeLimitSeconds > 0)
    command.append("timeout -s KILL ").append(std::to_string(timeLimitSeconds)).append(" ");
  command.append(ShellQuote(TARVO_CLI_PATH));
  for (const std::string& arg : args) command.append(" ").append(ShellQuote(arg));
  command.append(" >").append(ShellQuote((capture / "out").string()));
  command.append(" 2>").append(ShellQuote((capture / "err").string())).append(" </dev/null");
  int raw = std::system(command.c_str());
  CliRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = capture.Read("out");
  run.err = capture.Read("err");
  return run;
}

// A copy of the example guild in a temporary directory, for commands that may write.
inline void CopyExampleGuild(const TempDir& into) {
  std::filesystem::copy(
      std::filesystem::path(TARVO_EXAMPLES_DIR) / "guild", into.Path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace tarvo::test
