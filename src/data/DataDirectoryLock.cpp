// The writer lock of a data directory: waiting for it and naming its holder. Taking it is the
// platform's part (DataDirectoryLockPosix.cpp, DataDirectoryLockWindows.cpp).
#include "data/DataDirectoryLock.h"

#include <string>
#include <thread>

#include "Messages.h"
#include "data/DataModel.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{50};

}  // namespace

DataDirectoryLock::DataDirectoryLock(std::filesystem::path directory)
    : path_(std::move(directory) / std::string(kLockFileName)) {}

DataDirectoryLock::Outcome DataDirectoryLock::Acquire(std::chrono::milliseconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    Outcome outcome = TryAcquire();
    if (outcome != Outcome::kHeldByOther || std::chrono::steady_clock::now() >= deadline) return outcome;
    std::this_thread::sleep_for(kRetryInterval);
  }
}

bool TakeWriterLock(DataDirectoryLock& lock, Reporter& reporter) {
  if (lock.Acquire(kWriterLockPatience) != DataDirectoryLock::Outcome::kHeldByOther) return true;
  std::optional<long> holder = lock.HolderPid();
  std::string pid = holder ? std::to_string(*holder) : std::string("?");
  reporter.Show(MessageKind::kError, FormatMessage(msg::kDataDirectoryInUse, {std::string_view(pid)}));
  return false;
}

}  // namespace tarvo
