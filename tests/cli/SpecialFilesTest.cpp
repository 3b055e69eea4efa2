// Special files where TARVO expects a regular one: a FIFO as the log, a rule file or the roster. No
// command waits for a writer that never comes; each says the file does not open, and a roster that
// did not load is never written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "Messages.h"
#include "support/RunCli.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::RunCli;
using test::TempDir;

// Far beyond what any of these runs takes; a run that hangs is killed then.
constexpr int kTimeLimitSeconds = 20;

const std::string kExampleLog = TARVO_EXAMPLES_DIR "/logs/who.txt";

std::string Line(std::string_view message) {
  return std::string(message) + "\n";
}

TEST(SpecialFiles, AFifoLogOrRuleFileIsRefusedWithoutWaiting) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
  dir.Write("eqrule.txt", "Fifo\tfifo.txt\r\n");
  const std::string directory = dir.Path().string();
  // A rule file that is there but cannot be read is not "not found": the officer would look for it.
  const std::string unreadable = FormatMessage(msg::kRuleFileUnreadable, {std::string_view("fifo.txt")});
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--dir", directory, "import", (dir / "fifo.log").string()}, Line(msg::kLogOpenFailed)},
      {{"--dir", directory, "check"}, Line(unreadable)},
      {{"--dir", directory, "group", "--rule", "Fifo"}, Line(unreadable)},
  };
  for (const Case& c : cases) {
    test::CliRun run = RunCli(c.args, kTimeLimitSeconds);
    EXPECT_EQ(run.status, 1) << c.args[2];
    EXPECT_EQ(run.err, c.err) << c.args[2];
  }
}

TEST(SpecialFiles, AFifoRosterIsNotWrittenOverByAnImport) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  std::filesystem::remove(dir / "tarvo.txt");
  ASSERT_EQ(::mkfifo((dir / "tarvo.txt").c_str(), 0644), 0);
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "import", kExampleLog}, kTimeLimitSeconds);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, Line(msg::kMemberFileUnreadable) + Line(FormatMessage(msg::kUnreadableFileNotWritten,
                                                                           {std::string_view("tarvo.txt")})));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "tarvo.txt"));
}

}  // namespace
}  // namespace tarvo
