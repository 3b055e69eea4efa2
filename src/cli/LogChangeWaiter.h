// Waiting for the followed log to change, or for a stop signal: inotify on the log's folder where the
// system has it, and a short timeout in any case, since notifications can be missed (network file
// systems, a log written through Wine). The follower itself never waits; this is its one seam:
// LogChangeWaiterPosix.cpp (signals, inotify) and LogChangeWaiterWindows.cpp (console events, polling).
#pragma once

#include <chrono>
#include <filesystem>

namespace tarvo::cli {

class LogChangeWaiter {
 public:
  explicit LogChangeWaiter(const std::filesystem::path& log);
  ~LogChangeWaiter();
  LogChangeWaiter(const LogChangeWaiter&) = delete;
  LogChangeWaiter& operator=(const LogChangeWaiter&) = delete;

  // Returns when something in the log's folder changed, a stop signal came, or `most` has passed.
  void Wait(std::chrono::milliseconds most);

 private:
  int inotify_ = -1;  // POSIX only
};

// From now on SIGINT and SIGTERM (on Windows the console's Ctrl+C, Ctrl+Break and close) only ask the
// tool to stop: it finishes what it is doing first.
void CatchStopSignals();
bool StopRequested();

}  // namespace tarvo::cli
