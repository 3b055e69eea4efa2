// POSIX: inotify on the log's folder and a wake-up pipe for the stop signals, waited on together by poll().
#include "cli/LogChangeWaiter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace tarvo::cli {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
std::array<int, 2> wakePipe = {-1, -1};

void OnStopSignal(int) {
  stopRequested = 1;
  if (wakePipe[1] >= 0) {
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe[1], "x", 1);
  }
}

void Drain(int descriptor) {
  std::array<char, 4096> bytes{};
  while (::read(descriptor, bytes.data(), bytes.size()) > 0) {
  }
}

}  // namespace

void CatchStopSignals() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) wakePipe = {-1, -1};
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;  // a save under way goes on as if nothing came
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() {
  return stopRequested != 0;
}

LogChangeWaiter::LogChangeWaiter(const std::filesystem::path& log) {
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) return;
  // The folder, not the file: a log that is renamed away, deleted or created anew is seen too.
  std::filesystem::path folder = log.parent_path().empty() ? "." : log.parent_path();
  constexpr std::uint32_t kChanges =
      IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
  if (::inotify_add_watch(inotify_, folder.c_str(), kChanges) < 0) {
    ::close(inotify_);
    inotify_ = -1;
  }
}

LogChangeWaiter::~LogChangeWaiter() {
  if (inotify_ >= 0) ::close(inotify_);
}

void LogChangeWaiter::Wait(std::chrono::milliseconds most) {
  if (StopRequested()) return;
  std::array<pollfd, 2> watched = {pollfd{inotify_, POLLIN, 0}, pollfd{wakePipe[0], POLLIN, 0}};
  int ready = ::poll(watched.data(), watched.size(), static_cast<int>(most.count()));
  if (ready <= 0) return;
  if (inotify_ >= 0 && (watched[0].revents & POLLIN) != 0) Drain(inotify_);
  if (wakePipe[0] >= 0 && (watched[1].revents & POLLIN) != 0) Drain(wakePipe[0]);
}

}  // namespace tarvo::cli
