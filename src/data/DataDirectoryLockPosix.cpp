// The writer lock with flock, which the kernel drops with its holder's last descriptor. The lock file is
// never followed through a link and must be a plain file with one name, so that neither a link planted
// in its place nor a second name lets the process id land in another file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "data/DataDirectoryLock.h"

namespace tarvo {
namespace {

// O_NONBLOCK: a FIFO put in the lock file's place must not stop us at open().
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

DataDirectoryLock::~DataDirectoryLock() {
  Close();
}

void DataDirectoryLock::Close() {
  // Closing the descriptor releases the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  held_ = false;
}

DataDirectoryLock::Outcome DataDirectoryLock::OpenLockFile() {
  if (descriptor_ >= 0) return Outcome::kAcquired;
  int descriptor = ::open(path_.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  writable_ = descriptor >= 0;
  if (descriptor < 0) {
    const int openError = errno;
    struct stat there {};
    const bool exists = ::lstat(path_.c_str(), &there) == 0;
    // Nothing there and nothing may be made: the directory cannot be written at all.
    if (!exists && (openError == EACCES || openError == EPERM || openError == EROFS || openError == ENOENT))
      return Outcome::kDirectoryNotWritable;
    // A lock file that another user made and we may only read still takes a lock.
    if (exists && S_ISREG(there.st_mode)) descriptor = ::open(path_.c_str(), O_RDONLY | kOpenFlags);
    if (descriptor < 0) return Outcome::kUnusable;
  }
  struct stat file {};
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink != 1) {
    ::close(descriptor);
    return Outcome::kUnusable;
  }
  descriptor_ = descriptor;
  return Outcome::kAcquired;
}

bool DataDirectoryLock::PathNamesOpenFile() const {
  struct stat open {
  }, named{};
  return descriptor_ >= 0 && ::fstat(descriptor_, &open) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
         SameFile(open, named) && open.st_nlink == 1;
}

DataDirectoryLock::Outcome DataDirectoryLock::LockOpenFile() {
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK || errno == EINTR ? Outcome::kHeldByOther : Outcome::kUnusable;
  }
  held_ = true;
  return Outcome::kAcquired;
}

void DataDirectoryLock::WriteOwnPid() {
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor_, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(descriptor_, pid.data(), pid.size(), 0);
  }
}

namespace {

std::optional<std::string> FirstBytes(int descriptor) {
  char text[32];
  ssize_t got = ::pread(descriptor, text, sizeof text, 0);
  if (got <= 0) return std::nullopt;
  return std::string(text, static_cast<std::size_t>(got));
}

}  // namespace

std::optional<long> DataDirectoryLock::PidInOpenFile() const {
  std::optional<std::string> text = FirstBytes(descriptor_);
  return text ? ParsePid(*text) : std::nullopt;
}

long DataDirectoryLock::OwnProcessId() {
  return static_cast<long>(::getpid());
}

std::optional<long> DataDirectoryLock::HolderPid() const {
  int descriptor = ::open(path_.c_str(), O_RDONLY | kOpenFlags);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> text = FirstBytes(descriptor);
  ::close(descriptor);
  return text ? ParsePid(*text) : std::nullopt;
}

}  // namespace tarvo
