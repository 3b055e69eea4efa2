// The writer lock of a data directory: taking it on the file the path names, confirming it, waiting for
// it and naming its holder. Opening, locking and telling files apart are the platform's part
// (DataDirectoryLockPosix.cpp, DataDirectoryLockWindows.cpp).
#include "data/DataDirectoryLock.h"

#include <string>
#include <thread>

#include "Messages.h"
#include "data/DataModel.h"
#include "data/PathText.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{50};
// A lock file deleted or replaced between our open and our lock is opened again this many times.
constexpr int kOpenAttempts = 5;

}  // namespace

DataDirectoryLock::DataDirectoryLock(std::filesystem::path directory)
    : path_(std::move(directory) / std::string(kLockFileName)) {}

DataDirectoryLock::Outcome DataDirectoryLock::TryAcquire() {
  if (held_) return Outcome::kAcquired;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (Outcome opened = OpenLockFile(); opened != Outcome::kAcquired) return opened;
    Outcome locked = LockOpenFile();
    if (locked != Outcome::kAcquired) {
      Close();
      return locked;
    }
    // Held, but on the file the path still names? A file deleted or replaced meanwhile locks nothing.
    if (PathNamesOpenFile()) {
      previousHolder_ = PidInOpenFile();
      if (writable_) WriteOwnPid();
      return Outcome::kAcquired;
    }
    Close();
  }
  return Outcome::kUnusable;
}

DataDirectoryLock::Outcome DataDirectoryLock::Confirm() {
  if (held_ && PathNamesOpenFile()) return Outcome::kAcquired;
  Close();
  Outcome outcome = TryAcquire();
  if (outcome == Outcome::kAcquired && previousHolder_ && *previousHolder_ != OwnProcessId()) {
    Close();
    return Outcome::kHeldByOther;
  }
  return outcome;
}

std::optional<long> DataDirectoryLock::ParsePid(std::string_view text) {
  long pid = 0;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && pid < 100'000'000) {
    pid = pid * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || pid <= 0) return std::nullopt;
  return pid;
}

DataDirectoryLock::Outcome DataDirectoryLock::Acquire(std::chrono::milliseconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    Outcome outcome = TryAcquire();
    if (outcome != Outcome::kHeldByOther || std::chrono::steady_clock::now() >= deadline) return outcome;
    std::this_thread::sleep_for(kRetryInterval);
  }
}

namespace {

void ShowWithPath(Reporter& reporter, MessageKind kind, std::string_view message,
                  const std::filesystem::path& path) {
  const std::string shown = PathToUtf8(path);
  reporter.Show(kind, FormatMessage(message, {std::string_view(shown)}));
}

// Says why the lock is not held; true when the writer may go on all the same.
bool Explain(DataDirectoryLock& lock, DataDirectoryLock::Outcome outcome, Reporter& reporter) {
  switch (outcome) {
    case DataDirectoryLock::Outcome::kAcquired:
      return true;
    case DataDirectoryLock::Outcome::kHeldByOther: {
      std::optional<long> holder = lock.HolderPid();
      std::string pid = holder ? std::to_string(*holder) : std::string("?");
      reporter.Show(MessageKind::kError, FormatMessage(msg::kDataDirectoryInUse, {std::string_view(pid)}));
      return false;
    }
    case DataDirectoryLock::Outcome::kUnusable:
      ShowWithPath(reporter, MessageKind::kError, msg::kLockFileUnusable, lock.Path());
      return false;
    case DataDirectoryLock::Outcome::kDirectoryNotWritable: {
      // A directory that is not there does not load either; that says enough.
      std::error_code error;
      const std::filesystem::path directory = lock.Path().parent_path();
      if (std::filesystem::is_directory(directory, error))
        ShowWithPath(reporter, MessageKind::kWarning, msg::kDataDirectoryNotWritable, directory);
      return true;
    }
  }
  return false;
}

}  // namespace

bool TakeWriterLock(DataDirectoryLock& lock, Reporter& reporter) {
  return Explain(lock, lock.Acquire(kWriterLockPatience), reporter);
}

bool ConfirmWriterLock(DataDirectoryLock& lock, Reporter& reporter) {
  DataDirectoryLock::Outcome outcome = lock.Confirm();
  if (outcome == DataDirectoryLock::Outcome::kAcquired) return true;
  // Never saved blind: the writer that holds the directory now, if any, would lose its changes.
  if (outcome != DataDirectoryLock::Outcome::kDirectoryNotWritable) {
    ShowWithPath(reporter, MessageKind::kError, msg::kWriterLockLost, lock.Path());
    return false;
  }
  return true;
}

}  // namespace tarvo
