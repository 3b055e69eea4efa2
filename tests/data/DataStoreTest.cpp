// Loading a data directory at start-up and writing back at exit.
#include <gtest/gtest.h>

#include "Messages.h"
#include "data/DataStore.h"
#include "data/FileWriter.h"
#include "data/MemberFile.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

using test::RecordingReporter;
using test::TempDir;

// Each test gets a fresh temporary directory, State and RecordingReporter. Load runs LoadAll on
// that directory.
class DataStoreTest : public testing::Test {
 protected:
  void WriteClassFile() { dir.Write("eqcls.txt", test::ShippedClassFile()); }
  bool Load() { return LoadAll(state, dir.Path(), reporter); }
  // Kinds lists the reported message kinds in the order they were shown.
  std::vector<MessageKind> Kinds() const {
    std::vector<MessageKind> kinds;
    for (const auto& shown : reporter.shown) kinds.push_back(shown.kind);
    return kinds;
  }

  TempDir dir;
  State state;
  RecordingReporter reporter;
};

// The broken tarvo.txt is never reported: without eqcls.txt the load stops at its first step, with
// one error.
TEST_F(DataStoreTest, NoClassFileIsFatalBeforeAnythingElse) {
  dir.Write("tarvo.txt", "broken");
  EXPECT_FALSE(Load());
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{std::string(msg::kClassFileUnreadable)});
  EXPECT_EQ(Kinds(), std::vector<MessageKind>{MessageKind::kError});
}

// When the rule catalogue and the member file are missing, that costs only a warning each. The
// load succeeds with memMax 150, and 150 divided by six gives a capacity of 25.
TEST_F(DataStoreTest, OnlyTheClassFileGivesTwoWarningsAndDefaults) {
  WriteClassFile();
  ASSERT_TRUE(Load());
  EXPECT_EQ(reporter.Texts(), (std::vector<std::string>{std::string(msg::kCatalogueUnreadable),
                                                        std::string(msg::kMemberFileUnreadable)}));
  EXPECT_EQ(Kinds(), (std::vector<MessageKind>{MessageKind::kWarning, MessageKind::kWarning}));
  EXPECT_TRUE(state.members.empty());
  EXPECT_EQ(state.settings.memMax, 150);
  EXPECT_EQ(state.groupCapacity, 25);

  // Nothing was marked changed, so SaveOnExit creates neither file and reports nothing.
  reporter.shown.clear();
  SaveOnExit(state, reporter);
  EXPECT_FALSE(dir.Exists("eqdef.txt"));
  EXPECT_FALSE(dir.Exists("tarvo.txt"));
  EXPECT_TRUE(reporter.shown.empty());
}

// Each case pairs a valid class file with one faulty file. The load must fail, and the last
// message must be that file's error.
TEST_F(DataStoreTest, EachFatalFileFaultStopsTheLoadWithAnError) {
  struct Case {
    const char* file;
    std::string text;
    std::string_view message;
  } cases[] = {
      {"eqcls.txt", "???\tA,B,C,D\t000000\t000000\n\n", msg::kClassFileMalformed},
      {"eqdef.txt", "chkf = 2\n", msg::kOptionsFileMalformed},
      {"eqrule.txt", "no tab\n", msg::kCatalogueMalformed},
      {"tarvo.txt", "XYZ\tAldo\n", msg::kMemberBadClass},
  };
  for (const Case& c : cases) {
    TempDir fresh;
    fresh.Write("eqcls.txt", test::ShippedClassFile());
    fresh.Write(c.file, c.text);
    RecordingReporter recorder;
    State loaded;
    EXPECT_FALSE(LoadAll(loaded, fresh.Path(), recorder)) << c.file;
    ASSERT_FALSE(recorder.shown.empty());
    EXPECT_EQ(recorder.shown.back().text, c.message);
    EXPECT_EQ(recorder.shown.back().kind, MessageKind::kError);
  }
}

// The options are read before the member file. Lvl_max 50 becomes the level of Aldo, who was
// written without one, and Mem_max 2 later refuses a three-member roster with kTooManyMembers.
TEST_F(DataStoreTest, MemberFileUsesTheOptionsReadBeforeIt) {
  WriteClassFile();
  dir.Write("eqdef.txt", "Lvl_max = 50\r\nMem_max = 2\r\n");
  dir.Write("eqrule.txt", "");
  dir.Write("tarvo.txt", "WAR\tAldo\tBeren,0\r\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(state.members[0].level, 50);
  EXPECT_EQ(state.participatingCount, 1);

  dir.Write("tarvo.txt", "WAR\tA\tB\tC\r\n");
  EXPECT_FALSE(Load());
  EXPECT_EQ(reporter.Texts().back(), msg::kTooManyMembers);
}

TEST_F(DataStoreTest, SaveWritesOnlyWhatChangedIntoTheDataDirectory) {
  WriteClassFile();
  dir.Write("tarvo.txt", "WAR\tAldo:60,1\r\n");
  dir.Write("eqrule.txt", "");
  ASSERT_TRUE(Load());
  state.settings.lsmf = 1;
  state.settingsChanged = true;
  // The current directory is moved first, so the save must still land in the data directory and
  // not the current directory.
  std::filesystem::current_path(std::filesystem::temp_directory_path());  // a log import may move the cwd
  SaveOnExit(state, reporter);
  // Only the settings are marked changed, so eqdef.txt gains lsmf = 1 while tarvo.txt keeps its
  // exact bytes.
  EXPECT_NE(dir.Read("eqdef.txt").find("lsmf = 1\r\n"), std::string::npos);
  EXPECT_EQ(dir.Read("tarvo.txt"), "WAR\tAldo:60,1\r\n");

  state.members.push_back(test::MakeMember("???", "Anon", 0, false));
  state.membersChanged = true;
  SaveOnExit(state, reporter);
  EXPECT_EQ(dir.Read("tarvo.txt"), "???\tAnon:?,0\r\nWAR\tAldo:60,1\r\n");
}

TEST_F(DataStoreTest, FailedSavesShowTheirWarningsAndKeepTheOldFiles) {
  WriteClassFile();
  dir.Write("tarvo.txt", "WAR\tAldo:60,1\r\n");
  dir.Write("eqdef.txt", "chkf = 1\r\n");
  ASSERT_TRUE(Load());
  reporter.shown.clear();
  state.settingsChanged = state.membersChanged = true;
  state.members.clear();
  // Every file's write fails at the sync step. Each failure must become its own warning, and both
  // old files must stay byte for byte.
  InjectedWriteFault fullDisk({WriteStep::kSync, ""});
  SaveOnExit(state, reporter);
  EXPECT_EQ(reporter.Texts(),
            (std::vector<std::string>{"オプション設定ファイル（'eqdef.txt'）の書き込みに失敗しました。",
                                      "メンバーファイル（'tarvo.txt'）の書き込みに失敗しました。"}));
  EXPECT_EQ(Kinds(), (std::vector<MessageKind>{MessageKind::kWarning, MessageKind::kWarning}));
  EXPECT_EQ(dir.Read("tarvo.txt"), "WAR\tAldo:60,1\r\n");
  EXPECT_EQ(dir.Read("eqdef.txt"), "chkf = 1\r\n");
}

// The shipped example guild must load silently, with at least 50 members, two rules and some
// members not participating.
TEST_F(DataStoreTest, ExampleGuildLoadsWithoutMessages) {
  ASSERT_TRUE(LoadAll(state, std::filesystem::path(TARVO_EXAMPLES_DIR) / "guild", reporter));
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_GE(state.members.size(), 50u);
  EXPECT_EQ(state.rules.size(), 2u);
  EXPECT_LT(state.participatingCount, static_cast<int>(state.members.size()));
}

}  // namespace
}  // namespace tarvo
