// One writer at a time per data directory: an advisory lock (flock; LockFileEx on Windows) on the lock
// file tarvo.lock, held from loading to the last save by every process that may write the directory.
// The system drops it when the holder dies, so a crash never leaves the directory locked; the file
// itself stays and means nothing. The holder writes its process id into the file for others to name
// it. Opening and locking the file are the platform's part: DataDirectoryLockPosix.cpp,
// DataDirectoryLockWindows.cpp.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "data/Reporter.h"

namespace tarvo {

class DataDirectoryLock {
 public:
  enum class Outcome {
    kAcquired,
    kHeldByOther,
    // tarvo.lock is no plain file of its own (a link, a directory, a FIFO, a file with a second name) or
    // cannot be opened: no lock could keep a second writer out, so writing the directory is refused.
    kUnusable,
    // No lock file can be made because the directory itself cannot be written: nothing can be saved
    // there anyway, so going on without the lock is safe.
    kDirectoryNotWritable,
  };

  explicit DataDirectoryLock(std::filesystem::path directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  Outcome TryAcquire();
  // Tries again until `patience` has passed, for a writer that is about to finish.
  Outcome Acquire(std::chrono::milliseconds patience);
  // Before a save of a long-running writer: still held on the file that tarvo.lock names now? When
  // that file was deleted or replaced, the lock is taken again on the new one, unless another writer
  // holds it or held it meanwhile (its process id is in the file): then kHeldByOther, and the writer
  // must not save over what the other may have written.
  Outcome Confirm();
  bool Held() const { return held_; }
  const std::filesystem::path& Path() const { return path_; }
  // The process id the holder wrote into the lock file; nothing when it cannot be read.
  std::optional<long> HolderPid() const;

 private:
  Outcome OpenLockFile();
  Outcome LockOpenFile();
  // The open lock file is the one the path names (it was not deleted or replaced meanwhile).
  bool PathNamesOpenFile() const;
  void Close();
  // Our process id into the lock file, in place of what was there.
  void WriteOwnPid();
  // The process id written in the open lock file, read before ours goes in.
  std::optional<long> PidInOpenFile() const;
  static long OwnProcessId();
  static std::optional<long> ParsePid(std::string_view text);

  std::filesystem::path path_;
  int descriptor_ = -1;
  bool writable_ = false;
  bool held_ = false;
  std::optional<long> previousHolder_;  // the pid found in the lock file when we last took it
};

// How long a writer waits for another one to finish before it gives up.
inline constexpr std::chrono::milliseconds kWriterLockPatience{2000};

// Takes the writer lock of a data directory, waiting briefly. False, after naming the process that
// holds it or the lock file that cannot serve, when the directory may not be written. A directory that
// cannot be written at all is said once, and true.
bool TakeWriterLock(DataDirectoryLock& lock, Reporter& reporter);

// Before a long-running writer saves: true when it still holds the lock (taken again on a lock file that
// was deleted or replaced); false, after saying why, when it must not save.
bool ConfirmWriterLock(DataDirectoryLock& lock, Reporter& reporter);

}  // namespace tarvo
