// One writer at a time per data directory: an advisory lock (flock; LockFileEx on Windows) on the lock
// file tarvo.lock, held from loading to the last save by every process that may write the directory.
// The system drops it when the holder dies, so a crash never leaves the directory locked; the file
// itself stays and means nothing. The holder writes its process id into the file for others to name
// it. Taking the lock is the platform's part: DataDirectoryLockPosix.cpp, DataDirectoryLockWindows.cpp.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "data/Reporter.h"

namespace tarvo {

class DataDirectoryLock {
 public:
  enum class Outcome {
    kAcquired,
    kHeldByOther,
    // The lock file cannot be opened (a directory we cannot write, say): no process can write the
    // directory's files either, so going on without the lock is safe.
    kUnavailable,
  };

  explicit DataDirectoryLock(std::filesystem::path directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  Outcome TryAcquire();
  // Tries again until `patience` has passed, for a writer that is about to finish.
  Outcome Acquire(std::chrono::milliseconds patience);
  bool Held() const { return held_; }
  // The process id the holder wrote into the lock file; nothing when it cannot be read.
  std::optional<long> HolderPid() const;

 private:
  bool OpenLockFile();

  std::filesystem::path path_;
  int descriptor_ = -1;
  bool held_ = false;
};

// How long a writer waits for another one to finish before it gives up.
inline constexpr std::chrono::milliseconds kWriterLockPatience{2000};

// Takes the writer lock of a data directory, waiting briefly. False, after naming the process that
// holds it, when another process does.
bool TakeWriterLock(DataDirectoryLock& lock, Reporter& reporter);

}  // namespace tarvo
