// tarvo-cli follow as a process: it follows a log the test appends to, prints one JSON line per
// import, saves the roster after each, holds the writer lock, and ends with status 0 on a stop signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Messages.h"
#include "support/CliProcess.h"
#include "support/RunCli.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::CliProcess;
using test::TempDir;

// Every line the tests write carries this timestamp prefix and ends in CRLF, the form the reader
// expects.
const std::string kStamp = "[Sat Dec 12 21:00:07 2026] ";
const std::string kExampleLog = TARVO_EXAMPLES_DIR "/logs/who.txt";

std::string Line(const std::string& text) {
  return kStamp + text + "\r\n";
}

// Builds one complete /who block: the header, the dashes, a line per player and the count footer.
// Each call thus appends one list for follow to import.
std::string WhoList(const std::vector<std::string>& players) {
  std::string list = Line("Players on EverQuest:") + Line("---------------------------");
  for (const std::string& player : players) list += Line(player);
  return list + Line("There are " + std::to_string(players.size()) + " players in EverQuest.");
}

// Each call opens with O_APPEND, writes once and closes, like another program writing to the log.
// A short write fails the test.
void Append(const std::filesystem::path& log, const std::string& bytes) {
  int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// Turns a JSON array of names into a vector, so whole lists compare in order.
std::vector<std::string> Names(const nlohmann::json& list) {
  std::vector<std::string> names;
  for (const auto& name : list) names.push_back(name.get<std::string>());
  return names;
}

// The log starts as a copy of the example log, which follow skips as old history. before_ keeps
// the roster as copied, for tests that expect it unchanged.
class FollowCommand : public testing::Test {
 protected:
  void SetUp() override {
    test::CopyExampleGuild(dir_);
    std::filesystem::copy_file(kExampleLog, log_);
    before_ = dir_.Read("tarvo.txt");
  }

  // The flags follow the command word and the log path comes last.
  std::vector<std::string> Args(std::vector<std::string> flags) const {
    std::vector<std::string> args = {"--dir", dir_.Path().string(), "follow"};
    args.insert(args.end(), flags.begin(), flags.end());
    args.push_back(log_.string());
    return args;
  }

  // Following has begun once the tool says so: what is appended from then on is new.
  static void ExpectFollowing(CliProcess& cli) {
    std::optional<std::string> said = cli.ErrLine();
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->starts_with("tarvo-cli: follow: following ")) << *said;
  }

  // Gives null when no line comes. Callers check is_object() before reading fields, so a missing
  // import fails cleanly instead of throwing.
  static nlohmann::json NextImport(CliProcess& cli) {
    std::optional<std::string> line = cli.OutLine();
    if (!line) return nullptr;
    return nlohmann::json::parse(*line);
  }

  TempDir dir_;
  TempDir logs_;
  std::filesystem::path log_ = logs_ / "eqlog_Aldric_test.txt";
  std::string before_;
};

TEST_F(FollowCommand, ImportsEachNewListSavesAndStopsCleanlyOnEitherSignal) {
  // Both signals run through one fixture. The end of the loop restores the log and the guild, so
  // the second pass starts from the same state.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    CliProcess cli(Args({}));
    ExpectFollowing(cli);
    // The example's settings add players of Ember Vanguard and set everybody unlisted NG.
    std::string first = WhoList({"[60 Templar] Rhosyn (Human) <Ember Vanguard> ZONE: poknowledge",
                                 "[44 Warder] Fennick (Halfling) <Ember Vanguard>"});
    Append(log_, first.substr(0, 100));
    Append(log_, first.substr(100));  // the third line is split between the two writes
    // The partial line must be held until the second write completes it, and the two writes yield
    // one import.
    nlohmann::json import = NextImport(cli);
    ASSERT_TRUE(import.is_object());
    EXPECT_EQ(import["kind"], "who");
    EXPECT_EQ(Names(import["ok"]), std::vector<std::string>{"Rhosyn"});
    EXPECT_EQ(Names(import["added"]), std::vector<std::string>{"Fennick"});
    EXPECT_FALSE(import["ng"].empty());
    EXPECT_EQ(import["counts"]["participating"], 2);
    EXPECT_TRUE(import["time"].is_string());

    Append(log_, WhoList({"[57 Warlord] Aldric (Human) <Ember Vanguard>"}));
    import = NextImport(cli);
    ASSERT_TRUE(import.is_object());
    EXPECT_EQ(Names(import["ok"]), std::vector<std::string>{"Aldric"});
    // Rhosyn and Fennick, set OK by the first import, are absent from this list and turn NG. Each
    // import is judged against the roster as the previous one left it.
    EXPECT_EQ(Names(import["ng"]), (std::vector<std::string>{"Rhosyn", "Fennick"}));

    cli.Signal(signal);
    EXPECT_EQ(cli.Wait(), 0);
    EXPECT_EQ(cli.RestOfErr(), "");
    // The saved roster shows the result of both imports. After the colon comes the level, and the
    // number after the comma is 1 for the players reported OK and 0 for those reported NG.
    std::string saved = dir_.Read("tarvo.txt");
    EXPECT_NE(saved.find("Aldric-stormhold:57,1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Rhosyn:60,0"), std::string::npos);
    EXPECT_NE(saved.find("Fennick:44,0"), std::string::npos);
    EXPECT_EQ(saved.find("Quillon:55,1"), std::string::npos);
    // Saving leaves no file with the .tarvo.txt. prefix behind once the process has ended.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".tarvo.txt.")) << "a temporary was left";
    }
    // The example log and guild are restored so the next signal's pass repeats this one exactly.
    std::filesystem::remove(log_);
    std::filesystem::copy_file(kExampleLog, log_);
    test::CopyExampleGuild(dir_);
  }
}

// With --no-save, the other import can run and write. The roster must then hold exactly what that
// writer saved, though follow imported a list afterwards.
TEST_F(FollowCommand, NoSaveLeavesTheRosterAndTakesNoLock) {
  CliProcess cli(Args({"--no-save"}));
  ExpectFollowing(cli);
  // Another writer may work meanwhile: the lock is free.
  EXPECT_EQ(test::RunCli({"--dir", dir_.Path().string(), "import", kExampleLog}).status, 0);
  std::string afterOther = dir_.Read("tarvo.txt");
  Append(log_, WhoList({"[44 Warder] Fennick (Halfling) <Ember Vanguard>"}));
  ASSERT_TRUE(NextImport(cli).is_object());
  cli.Signal(SIGTERM);
  EXPECT_EQ(cli.Wait(), 0);
  EXPECT_EQ(dir_.Read("tarvo.txt"), afterOther);
}

// While follow runs, a second writer is turned away with status 1 and the roster stays as copied.
TEST_F(FollowCommand, HoldsTheWriterLockForTheWholeRun) {
  CliProcess cli(Args({}));
  ExpectFollowing(cli);
  test::CliRun other = test::RunCli({"--dir", dir_.Path().string(), "import", kExampleLog});
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(dir_.Read("tarvo.txt"), before_);
  cli.Signal(SIGTERM);
  EXPECT_EQ(cli.Wait(), 0);
}

// The lock file deleted under a running follow lets a second writer in; follow must then neither save
// over what that writer saved nor go on as if it held the directory.
TEST_F(FollowCommand, ALockDeletedUnderItNeverSavesOverTheNextWriter) {
  // The second import succeeds once the lock file is gone. Follow still prints its import, then
  // refuses to save, exits 1 without being signalled, and names the lock path in its message.
  CliProcess cli(Args({}));
  ExpectFollowing(cli);
  std::filesystem::remove(dir_ / "tarvo.lock");
  test::CliRun other = test::RunCli({"--dir", dir_.Path().string(), "import", kExampleLog});
  ASSERT_EQ(other.status, 0) << other.err;
  const std::string afterOther = dir_.Read("tarvo.txt");
  Append(log_, WhoList({"[44 Warder] Fennick (Halfling) <Ember Vanguard>"}));
  ASSERT_TRUE(NextImport(cli).is_object());
  EXPECT_EQ(cli.Wait(), 1) << "follow ends once it cannot save";
  EXPECT_EQ(cli.RestOfErr(), FormatMessage(msg::kWriterLockLost, {(dir_ / "tarvo.lock").string()}) + "\n");
  EXPECT_EQ(dir_.Read("tarvo.txt"), afterOther);
}

// No following notice is awaited here. The first import comes from the last list already in the
// log, before anything is appended.
TEST_F(FollowCommand, FromStartImportsTheLatestListFirst) {
  CliProcess cli(Args({"--from-start", "--no-save"}));
  nlohmann::json import = NextImport(cli);
  ASSERT_TRUE(import.is_object());
  std::vector<std::string> ok = Names(import["ok"]);
  EXPECT_NE(std::find(ok.begin(), ok.end(), "Rhosyn"), ok.end());  // NG in the roster, listed in the log
  EXPECT_EQ(Names(import["added"]), (std::vector<std::string>{"Mirabel", "Tharnok"}));
  cli.Signal(SIGTERM);
  EXPECT_EQ(cli.Wait(), 0);
}

// Today's form carries the class in parentheses, a <LINKDEAD> prefix and a trailing LFG, yet
// Fennick is read with level 60. The flag does not create a settings file.
TEST_F(FollowCommand, CurrentWhoReadsTodaysLinesForThisRun) {
  CliProcess cli(Args({"--current-who"}));
  ExpectFollowing(cli);
  Append(log_,
         WhoList({"[60 Huntmaster (Ranger)] <LINKDEAD>Fennick (Halfling) <Ember Vanguard> ZONE: pok LFG"}));
  nlohmann::json import = NextImport(cli);
  ASSERT_TRUE(import.is_object());
  EXPECT_EQ(Names(import["added"]), std::vector<std::string>{"Fennick"});
  cli.Signal(SIGTERM);
  EXPECT_EQ(cli.Wait(), 0);
  EXPECT_NE(dir_.Read("tarvo.txt").find("\tFennick:60,1"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("tarvo-options.txt"));
}

// After the rename, Append's O_CREAT makes a new file at the old path, and follow reads lists from
// that new file.
TEST_F(FollowCommand, ALogThatIsRotatedIsFollowedAtItsPath) {
  CliProcess cli(Args({"--no-save"}));
  ExpectFollowing(cli);
  std::filesystem::rename(log_, logs_ / "eqlog_Aldric_test.1.txt");
  Append(log_, WhoList({"[44 Warder] Fennick (Halfling) <Ember Vanguard>"}));
  nlohmann::json import = NextImport(cli);
  ASSERT_TRUE(import.is_object());
  EXPECT_EQ(Names(import["added"]), std::vector<std::string>{"Fennick"});
  cli.Signal(SIGTERM);
  EXPECT_EQ(cli.Wait(), 0);
}

// An empty data directory (no class file) and a missing log argument both give status 2.
TEST_F(FollowCommand, CommandLineFaultsAreExitTwo) {
  TempDir empty;
  EXPECT_EQ(test::RunCli({"--dir", empty.Path().string(), "follow", log_.string()}, 10).status, 2);
  EXPECT_EQ(test::RunCli({"--dir", dir_.Path().string(), "follow"}, 10).status, 2);
}

}  // namespace
}  // namespace tarvo
