// tarvo-cli check and the tool's command line.
#include <gtest/gtest.h>

#include "support/DataFixtures.h"
#include "support/RunCli.h"

namespace tarvo {
namespace {

using test::RunCli;
using test::TempDir;

// The example guild: 60 members, the shipped class file's 16 classes besides "???", two rules.
TEST(CheckCommand, ExampleGuildLoadsCleanlyAndSaysWhatItRead) {
  // Check reports its counts on standard error only and leaves standard output empty.
  TempDir dir;
  test::CopyExampleGuild(dir);
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tarvo-cli: check: 60 members, 16 classes, 2 rules read\n");
}

// An empty directory has no class file. That alone is fatal, and the message comes in Japanese
// when no language is set.
TEST(CheckCommand, MissingClassFileIsExitTwo) {
  TempDir dir;
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "check"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "クラスファイルが読み込めません。\n");
}

// The class file is read, but the member file is missing, and only a warning is shown for it. All
// three rules are then tried in order. The Broken rule names the unknown class XYZ, Missing points
// at no file, and Good is read. The messages come in the order they were found.
TEST(CheckCommand, WarningsAreShownAndABrokenRuleFileIsExitOneAfterCheckingTheRest) {
  TempDir dir;
  dir.Write("eqcls.txt", test::ShippedClassFile());
  dir.Write("eqrule.txt", "Broken\tbroken.txt\r\nMissing\tmissing.txt\r\nGood\tgood.txt\r\n");
  dir.Write("broken.txt", "G1\tXYZ\r\n");
  dir.Write("good.txt", "G1\tWAR\r\n");
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "メンバーファイルが読み込めません。\n"
            "ルールファイルの内容が不正です。\n"
            "ルールファイルが見つかりませんでした。\n");
}

// The messages come in the data directory's language, or in the one --lang names for the run; the exit
// status is the same in either.
TEST(CheckCommand, MessagesInTheDirectorysLanguageOrTheOneAskedFor) {
  // Each case gives a settings file (or none) and extra flags, with the one message expected. An
  // unknown language falls back to Japanese, and --lang wins over the file.
  const struct Case {
    const char* what;
    const char* ownSettings;  // tarvo-options.txt; null: none
    std::vector<std::string> options;
    const char* err;
  } cases[] = {
      {"no setting", nullptr, {}, "ルールファイルの内容が不正です。\n"},
      {"English chosen", "language = en\r\n", {}, "The rule file is not valid.\n"},
      {"Japanese chosen", "language = ja\r\n", {}, "ルールファイルの内容が不正です。\n"},
      {"an unknown language", "language = fr\r\n", {}, "ルールファイルの内容が不正です。\n"},
      {"--lang en", nullptr, {"--lang", "en"}, "The rule file is not valid.\n"},
      {"--lang ja over English", "language = en\r\n", {"--lang", "ja"}, "ルールファイルの内容が不正です。\n"},
  };
  // Every case starts from a fresh directory whose only rule is broken. The run therefore ends
  // with status 1 and exactly one message, so only the language varies.
  for (const Case& c : cases) {
    TempDir dir;
    test::CopyExampleGuild(dir);
    dir.Write("eqrule.txt", "Broken\tbroken.txt\r\n");
    dir.Write("broken.txt", "G1\tXYZ\r\n");
    if (c.ownSettings != nullptr) dir.Write("tarvo-options.txt", c.ownSettings);
    // The flags go between --dir and the command, as global options.
    std::vector<std::string> arguments = {"--dir", dir.Path().string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("check");
    test::CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
  // A damaged class file, the first file read, speaks the chosen language too.
  TempDir dir;
  // The class file is unreadable, but the settings file is still read first, so the message is in
  // English.
  dir.Write("eqcls.txt", "nonsense\r\n");
  dir.Write("tarvo-options.txt", "language = en\r\n");
  test::CliRun run = RunCli({"--dir", dir.Path().string(), "check"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "The class file is not valid.\n");
  EXPECT_EQ(RunCli({"--lang", "fr", "--dir", dir.Path().string(), "check"}).status, 2) << "only ja or en";
}

// A missing path and a regular file both count as no directory. Each gives status 2 with the bad
// path in the message.
TEST(CheckCommand, DirectoryThatIsNoDirectoryIsExitTwo) {
  TempDir dir;
  dir.Write("file", "x");
  for (std::string bad : {(dir / "missing").string(), (dir / "file").string()}) {
    test::CliRun run = RunCli({"--dir", bad, "check"});
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find(bad), std::string::npos);
  }
}

// No arguments, an unknown command and an unknown option all give status 2. --help gives 0 and
// prints the usage with the check command on standard output.
TEST(CommandLine, WrongUsageIsExitTwoAndHelpIsExitZero) {
  EXPECT_EQ(RunCli({}).status, 2);
  EXPECT_EQ(RunCli({"frobnicate"}).status, 2);
  EXPECT_EQ(RunCli({"check", "--no-such-option"}).status, 2);
  test::CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("check"), std::string::npos);
}

}  // namespace
}  // namespace tarvo
