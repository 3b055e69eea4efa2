// The writer lock of a data directory: one holder at a time, named by its process id, and given up
// when the holder ends, however it ends.
#include "data/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "Messages.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using Outcome = DataDirectoryLock::Outcome;
using test::TempDir;

TEST(DataDirectoryLock, OneHolderAtATimeNamedByItsProcessId) {
  TempDir dir;
  auto first = std::make_unique<DataDirectoryLock>(dir.Path());
  DataDirectoryLock second(dir.Path());
  ASSERT_EQ(first->TryAcquire(), Outcome::kAcquired);
  EXPECT_EQ(second.TryAcquire(), Outcome::kHeldByOther);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(second.HolderPid(), ::getpid());
  first.reset();
  EXPECT_EQ(second.TryAcquire(), Outcome::kAcquired);
  EXPECT_TRUE(second.Held());
}

// The process holding it is killed: the kernel gives the lock up, and the file left behind means nothing.
TEST(DataDirectoryLock, AKilledHolderLeavesTheDirectoryFree) {
  TempDir dir;
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    DataDirectoryLock lock(dir.Path());
    char acquired = lock.TryAcquire() == Outcome::kAcquired ? 'y' : 'n';
    [[maybe_unused]] ssize_t written = ::write(held[1], &acquired, 1);
    ::pause();
    ::_exit(0);
  }
  char acquired = 0;
  ASSERT_EQ(::read(held[0], &acquired, 1), 1);
  ASSERT_EQ(acquired, 'y');
  DataDirectoryLock lock(dir.Path());
  EXPECT_EQ(lock.TryAcquire(), Outcome::kHeldByOther);
  EXPECT_EQ(lock.HolderPid(), holder);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(dir.Exists("tarvo.lock"));
  EXPECT_EQ(lock.TryAcquire(), Outcome::kAcquired);
  EXPECT_EQ(lock.HolderPid(), ::getpid());
  ::close(held[0]);
  ::close(held[1]);
}

TEST(DataDirectoryLock, ASecondWriterIsToldWhoHoldsTheDirectory) {
  TempDir dir;
  DataDirectoryLock holder(dir.Path());
  ASSERT_EQ(holder.TryAcquire(), Outcome::kAcquired);
  DataDirectoryLock second(dir.Path());
  test::RecordingReporter reporter;
  EXPECT_FALSE(TakeWriterLock(second, reporter));
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(reporter.Texts(),
            std::vector<std::string>{FormatMessage(msg::kDataDirectoryInUse, {std::string_view(pid)})});
  ASSERT_EQ(reporter.shown.size(), 1u);
  EXPECT_EQ(reporter.shown[0].kind, MessageKind::kError);
}

// A directory that is not there loads as nothing; the lock adds no message of its own.
TEST(DataDirectoryLock, AMissingDirectoryMeansNoLockAndNoMessage) {
  TempDir dir;
  DataDirectoryLock lock(dir / "no-such-directory");
  EXPECT_EQ(lock.TryAcquire(), Outcome::kDirectoryNotWritable);
  test::RecordingReporter reporter;
  EXPECT_TRUE(TakeWriterLock(lock, reporter));
  EXPECT_TRUE(reporter.shown.empty());
}

}  // namespace
}  // namespace tarvo
