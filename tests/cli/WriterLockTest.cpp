// One writer at a time per data directory: an import waits briefly for another writer and then
// refuses, and two imports at once never lose one another's changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "Messages.h"
#include "data/DataDirectoryLock.h"
#include "support/RunCli.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::RunCli;
using test::TempDir;

const std::string kExampleLog = TARVO_EXAMPLES_DIR "/logs/who.txt";

TEST(WriterLock, AnImportRefusesWhileAnotherProcessHoldsTheDirectory) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  const std::string before = dir.Read("tarvo.txt");
  auto holder = std::make_unique<DataDirectoryLock>(dir.Path());
  ASSERT_EQ(holder->TryAcquire(), DataDirectoryLock::Outcome::kAcquired);

  test::CliRun refused = RunCli({"--dir", dir.Path().string(), "import", kExampleLog});
  EXPECT_EQ(refused.status, 1);
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(refused.err, FormatMessage(msg::kDataDirectoryInUse, {std::string_view(pid)}) + "\n");
  EXPECT_EQ(dir.Read("tarvo.txt"), before);

  // Reading needs no lock.
  EXPECT_EQ(RunCli({"--dir", dir.Path().string(), "import", "--no-save", kExampleLog}).status, 0);
  EXPECT_EQ(RunCli({"--dir", dir.Path().string(), "check"}).status, 0);

  holder.reset();
  test::CliRun done = RunCli({"--dir", dir.Path().string(), "import", kExampleLog});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(dir.Read("tarvo.txt"), before);
}

// A lock file that cannot serve (here a directory in its place) refuses every writer, and the readers
// go on: no lock could keep two writers apart.
TEST(WriterLock, AnUnusableLockFileRefusesTheWriters) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  const std::string before = dir.Read("tarvo.txt");
  std::filesystem::create_directory(dir / "tarvo.lock");
  const std::string refusal = FormatMessage(msg::kLockFileUnusable, {(dir / "tarvo.lock").string()}) + "\n";
  for (const char* command : {"import", "import-raid", "import-guild"}) {
    SCOPED_TRACE(command);
    test::CliRun refused = RunCli({"--dir", dir.Path().string(), command, kExampleLog});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, refusal);
  }
  EXPECT_EQ(dir.Read("tarvo.txt"), before);
  EXPECT_EQ(RunCli({"--dir", dir.Path().string(), "import", "--no-save", kExampleLog}).status, 0);
}

std::string WhoLog(std::string_view player) {
  const std::string stamp = "[Sat Dec 12 20:00:07 2026] ";
  return stamp + "Players on EverQuest:\r\n" + stamp + "---------------------------\r\n" + stamp +
         "[60 Warlord] " + std::string(player) + " (Human) <Ember Vanguard> ZONE: poknowledge\r\n" + stamp +
         "There is 1 player in EverQuest.\r\n";
}

// Each import adds its own player; whichever saves last must not drop the other's.
TEST(WriterLock, TwoImportsAtOnceKeepBothChanges) {
  TempDir logs;
  logs.Write("a.txt", WhoLog("Newalpha"));
  logs.Write("b.txt", WhoLog("Newbeta"));
  for (int trial = 0; trial < 15; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempDir dir;
    test::CopyExampleGuild(dir);
    dir.Write("eqdef.txt", "lop1 = 0\r\nlop2 = 1\r\nlop2c = 0\r\n");
    test::CliRun a;
    test::CliRun b;
    std::thread first([&] {
      a = RunCli({"--dir", dir.Path().string(), "import", (logs / "a.txt").string()});
    });
    b = RunCli({"--dir", dir.Path().string(), "import", (logs / "b.txt").string()});
    first.join();
    const std::string roster = dir.Read("tarvo.txt");
    for (const auto& [run, player] : {std::pair{&a, "Newalpha"}, std::pair{&b, "Newbeta"}}) {
      if (run->status == 0) {
        EXPECT_NE(roster.find(player), std::string::npos) << player << " was imported but is gone";
      } else {
        EXPECT_EQ(run->status, 1);
        EXPECT_TRUE(run->err.starts_with("データディレクトリは別のプロセス")) << run->err;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
