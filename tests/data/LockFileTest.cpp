// The writer lock cannot be fooled by what is put in its file's place: a link never takes the process id
// to another file, a lock file that cannot serve refuses the writer with a message, and a lock file
// deleted or replaced under a long-running writer never lets it save blind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "Messages.h"
#include "data/DataDirectoryLock.h"
#include "data/PathText.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using Outcome = DataDirectoryLock::Outcome;
using test::TempDir;

constexpr uid_t kNobody = 65534;
constexpr std::string_view kOutsideText = "root:x:0:0:root:/root:/bin/bash\n";
constexpr std::string_view kRoster = "WAR\tAldo:60,1\r\n";

// Runs `body` in a child process, as an unprivileged user where we are root (root opens any file);
// the child's exit status.
int AsNobody(const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Planted {
  TempDir outside;  // a folder beside the data directory, standing for /etc
  TempDir data;
  std::filesystem::path Lock() const { return data / "tarvo.lock"; }
};

struct LockFileCase {
  const char* what;
  std::function<void(Planted&)> plant;
};

class LockFileTest : public testing::TestWithParam<LockFileCase> {};

// Whatever is planted, the writer is refused with a message naming the lock file, and no file inside
// or outside the directory changes or comes to be.
TEST_P(LockFileTest, IsRefusedAndChangesNothing) {
  Planted planted;
  planted.outside.Write("passwd", kOutsideText);
  planted.data.Write("tarvo.txt", kRoster);
  GetParam().plant(planted);

  DataDirectoryLock lock(planted.data.Path());
  test::RecordingReporter reporter;
  EXPECT_FALSE(TakeWriterLock(lock, reporter));
  EXPECT_FALSE(lock.Held());
  const std::string named = PathToUtf8(planted.Lock());
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{FormatMessage(msg::kLockFileUnusable, {named})});
  EXPECT_EQ(planted.outside.Read("passwd"), kOutsideText);
  EXPECT_EQ(planted.data.Read("tarvo.txt"), kRoster);
  EXPECT_FALSE(planted.outside.Exists("created")) << "a dangling link's target was made";
}

INSTANTIATE_TEST_SUITE_P(
    Planted, LockFileTest,
    testing::Values(
        LockFileCase{"SymbolicLinkOutOfTheDirectory",
                     [](Planted& p) { std::filesystem::create_symlink(p.outside / "passwd", p.Lock()); }},
        LockFileCase{"SymbolicLinkToTheRoster",
                     [](Planted& p) { std::filesystem::create_symlink(p.data / "tarvo.txt", p.Lock()); }},
        LockFileCase{"DanglingSymbolicLink",
                     [](Planted& p) { std::filesystem::create_symlink(p.outside / "created", p.Lock()); }},
        LockFileCase{"HardLinkToAnOutsideFile",
                     [](Planted& p) { std::filesystem::create_hard_link(p.outside / "passwd", p.Lock()); }},
        LockFileCase{"HardLinkToTheRoster",
                     [](Planted& p) { std::filesystem::create_hard_link(p.data / "tarvo.txt", p.Lock()); }},
        LockFileCase{"Directory", [](Planted& p) { std::filesystem::create_directory(p.Lock()); }},
        LockFileCase{"Fifo", [](Planted& p) { ASSERT_EQ(::mkfifo(p.Lock().c_str(), 0644), 0); }}),
    [](const testing::TestParamInfo<LockFileCase>& param) { return std::string(param.param.what); });

// Another user's lock file that we may not open: no lock could be taken on it, so no writing either.
TEST(LockFile, AnotherUsersPrivateLockFileRefusesTheWriter) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  TempDir data;
  std::filesystem::permissions(data.Path(), std::filesystem::perms::all);
  data.Write("tarvo.lock", "4242\n");
  std::filesystem::permissions(data / "tarvo.lock",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string named = PathToUtf8(data / "tarvo.lock");
  EXPECT_EQ(AsNobody([&] {
              DataDirectoryLock lock(data.Path());
              test::RecordingReporter reporter;
              bool taken = TakeWriterLock(lock, reporter);
              return !taken && reporter.Texts() ==
                                   std::vector<std::string>{FormatMessage(msg::kLockFileUnusable, {named})}
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_EQ(data.Read("tarvo.lock"), "4242\n");
}

// A directory nobody may write: nothing can be saved there, so the writer goes on and is told once.
TEST(LockFile, ADirectoryThatCannotBeWrittenIsSaidOnceAndTheWriterGoesOn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempDir data;
  std::filesystem::permissions(data.Path(),
                               std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                   std::filesystem::perms::others_exec);
  const std::string named = PathToUtf8(data.Path());
  EXPECT_EQ(AsNobody([&] {
              DataDirectoryLock lock(data.Path());
              test::RecordingReporter reporter;
              bool taken = TakeWriterLock(lock, reporter);
              return taken && reporter.Texts() == std::vector<std::string>{FormatMessage(
                                                      msg::kDataDirectoryNotWritable, {named})}
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_FALSE(data.Exists("tarvo.lock"));
}

// The pid is written only into a plain file of our own, after the lock is held.
TEST(LockFile, APlainLockFileGetsTheHoldersProcessId) {
  TempDir data;
  data.Write("tarvo.lock", "stale text of a writer long gone\n");
  DataDirectoryLock lock(data.Path());
  ASSERT_EQ(lock.TryAcquire(), Outcome::kAcquired);
  EXPECT_EQ(data.Read("tarvo.lock"), std::to_string(::getpid()) + "\n");
}

// A lock file deleted while a long-running writer holds it lets a second writer take a new one; the
// first then learns before its next save that it holds nothing, and must not save.
TEST(LockFile, DeletedWhileHeldTheFirstWriterMayNotSaveOverTheSecond) {
  TempDir data;
  DataDirectoryLock follower(data.Path());
  ASSERT_EQ(follower.TryAcquire(), Outcome::kAcquired);
  std::filesystem::remove(data / "tarvo.lock");
  DataDirectoryLock second(data.Path());
  ASSERT_EQ(second.TryAcquire(), Outcome::kAcquired) << "a second writer gets in while the file is gone";

  test::RecordingReporter reporter;
  EXPECT_FALSE(ConfirmWriterLock(follower, reporter));
  const std::string named = PathToUtf8(data / "tarvo.lock");
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{FormatMessage(msg::kWriterLockLost, {named})});
  EXPECT_TRUE(second.Held());
}

// Deleted or replaced while held, with nobody else about: the writer takes the lock again on the file
// the path names now, and goes on.
TEST(LockFile, DeletedOrReplacedWhileHeldIsTakenAgainWhenNobodyElseHoldsIt) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced by another file" : "deleted");
    TempDir data;
    DataDirectoryLock writer(data.Path());
    ASSERT_EQ(writer.TryAcquire(), Outcome::kAcquired);
    if (replaced) {
      data.Write("other", "");
      std::filesystem::rename(data / "other", data / "tarvo.lock");
    } else {
      std::filesystem::remove(data / "tarvo.lock");
    }
    test::RecordingReporter reporter;
    EXPECT_TRUE(ConfirmWriterLock(writer, reporter));
    EXPECT_TRUE(reporter.shown.empty());
    DataDirectoryLock second(data.Path());
    EXPECT_EQ(second.TryAcquire(), Outcome::kHeldByOther) << "the lock is held on the file there now";
  }
}

}  // namespace
}  // namespace tarvo
