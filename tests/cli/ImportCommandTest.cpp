// tarvo-cli import: the summary on standard output, the member file written unless told not to, and
// every failure leaving the data directory as it was.
#include <gtest/gtest.h>

#include <string>

#include "support/DataFixtures.h"
#include "support/RunCli.h"

namespace tarvo {
namespace {

using test::RunCli;
using test::TempDir;

const std::string kExampleLog = TARVO_EXAMPLES_DIR "/logs/who.txt";

TEST(ImportCommand, ExampleLogUpdatesTheMemberFile) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  std::string before = dir.Read("tarvo.txt");
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "import", kExampleLog});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("●以下のメンバーを参加OK状態に変更しました。\n\n　　Dorvin, ")) << run.out;
  EXPECT_TRUE(run.out.ends_with("●以下のプレイヤーをメンバーとして追加しました。\n\n　　Mirabel, Tharnok\n"))
      << run.out;
  std::string after = dir.Read("tarvo.txt");
  EXPECT_NE(after, before);
  EXPECT_NE(after.find("Mirabel:60,1"), std::string::npos);
  EXPECT_NE(after.find("Rhosyn:60,1"), std::string::npos);  // NG before, listed in the log

  // The import is repeatable: the second run finds the same players, now all members.
  test::CliRun again = RunCli({"--dir", dir.Path().string(), "import", kExampleLog});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out.find("追加しました"), std::string::npos);
}

TEST(ImportCommand, NoSaveShowsTheSummaryAndWritesNothing) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  std::string before = dir.Read("tarvo.txt");
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "import", "--no-save", kExampleLog});
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.out.empty());
  EXPECT_EQ(dir.Read("tarvo.txt"), before);
}

TEST(ImportCommand, FailuresAreExitOneAndChangeNothing) {
  struct Case {
    const char* name;
    std::string log;  // empty: the log file does not exist
    const char* message;
  };
  const std::string stamp = "[Sat Dec 12 20:00:07 2026] ";
  const Case cases[] = {
      {"missing log", "", "ログファイルのオープンに失敗しました。\n"},
      {"no list", stamp + "hello\r\n", "ログ中からプレイヤーの一覧表示部分が見つかりませんでした。\n"},
      {"nobody named",
       stamp + "Players on EverQuest:\r\n" + stamp + "---------------------------\r\n" + stamp +
           "[60 Warlord] Nobody (Human) <Other Guild>\r\n",
       "ログ中の最新プレイヤー一覧表示部分には、メンバーが見つかりませんでした。\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    test::CopyExampleGuild(dir);
    std::string before = dir.Read("tarvo.txt");
    TempDir logs;
    if (!c.log.empty()) logs.Write("log.txt", c.log);
    test::CliRun run = RunCli({"--dir", dir.Path().string(), "import", (logs / "log.txt").string()});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, c.message) << c.name;
    EXPECT_EQ(dir.Read("tarvo.txt"), before) << c.name;
  }
}

// The class code of the member file line that holds `name`.
std::string ClassLineOf(const std::string& memberFile, const std::string& name) {
  std::size_t at = memberFile.find("\t" + name + ":");
  if (at == std::string::npos) return "-";
  std::size_t lineStart = memberFile.rfind('\n', at) + 1;  // npos + 1 is the file's start
  return memberFile.substr(lineStart, memberFile.find('\t', lineStart) - lineStart);
}

// A player of today's /who form is read with --current-who or the setting of tarvo-options.txt: the
// class comes from the parentheses, where the original form finds no class in the title. The flag is
// for one run and is never written to the settings file.
TEST(ImportCommand, TodaysWhoFormByFlagOrSetting) {
  const std::string stamp = "[Sat Dec 12 20:00:07 2026] ";
  const std::string log =
      stamp + "Players on EverQuest:\r\n" + stamp + "---------------------------\r\n" + stamp +
      "[60 Huntmaster (Ranger)] Newbie (Wood Elf) <Ember Vanguard> ZONE: poknowledge LFG\r\n" + stamp +
      "There is 1 player in EverQuest.\r\n";
  struct Case {
    const char* name;
    bool flag;
    const char* settingsFile;  // null: none
    const char* classCode;
  } cases[] = {{"default", false, nullptr, "???"},
               {"flag", true, nullptr, "RNG"},
               {"setting", false, "current_who = 1\r\n", "RNG"},
               {"setting off", false, "current_who = 0\r\n", "???"}};
  for (const Case& c : cases) {
    TempDir dir;
    test::CopyExampleGuild(dir);
    if (c.settingsFile) dir.Write("tarvo-options.txt", c.settingsFile);
    TempDir logs;
    logs.Write("log.txt", log);
    std::vector<std::string> args = {"--dir", dir.Path().string(), "import", (logs / "log.txt").string()};
    if (c.flag) args.insert(args.begin() + 3, "--current-who");
    test::CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_EQ(ClassLineOf(dir.Read("tarvo.txt"), "Newbie"), c.classCode) << c.name;
    EXPECT_EQ(dir.Exists("tarvo-options.txt"), c.settingsFile != nullptr) << c.name;
  }
}

TEST(ImportCommand, CommandLineFaultsAreExitTwo) {
  TempDir empty;
  EXPECT_EQ(RunCli({"--dir", empty.Path().string(), "import", kExampleLog}).status, 2);  // no class file
  EXPECT_EQ(RunCli({"--dir", TARVO_EXAMPLES_DIR "/guild", "import"}).status, 2);         // no LOGFILE
}

}  // namespace
}  // namespace tarvo
