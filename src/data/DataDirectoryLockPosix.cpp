// The writer lock with flock, which the kernel drops with its holder's last descriptor.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "data/DataDirectoryLock.h"

namespace tarvo {
namespace {

// O_NONBLOCK: a FIFO put in the lock file's place must not stop us at open().
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

DataDirectoryLock::~DataDirectoryLock() {
  // Closing the descriptor releases the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool DataDirectoryLock::OpenLockFile() {
  if (descriptor_ >= 0) return true;
  int descriptor = ::open(path_.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  // A lock file that another user made and we may only read still takes a lock.
  if (descriptor < 0) descriptor = ::open(path_.c_str(), O_RDONLY | kOpenFlags);
  if (descriptor < 0) return false;
  struct stat file {};
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  return true;
}

DataDirectoryLock::Outcome DataDirectoryLock::TryAcquire() {
  if (held_) return Outcome::kAcquired;
  if (!OpenLockFile()) return Outcome::kUnavailable;
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK || errno == EINTR ? Outcome::kHeldByOther : Outcome::kUnavailable;
  }
  held_ = true;
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor_, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(descriptor_, pid.data(), pid.size(), 0);
  }
  return Outcome::kAcquired;
}

std::optional<long> DataDirectoryLock::HolderPid() const {
  int descriptor = ::open(path_.c_str(), O_RDONLY | kOpenFlags);
  if (descriptor < 0) return std::nullopt;
  char text[32] = {};
  ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
  ::close(descriptor);
  if (got <= 0) return std::nullopt;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  if (end == text || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace tarvo
