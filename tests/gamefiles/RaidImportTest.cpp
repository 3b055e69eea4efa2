// The raid roster's import: members marked OK, the others NG with lop1, raid members added with lop2,
// the attendance record it hands over, and that a file that is no roster changes nothing.
#include "gamefiles/RaidImport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "RosterRows.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

using test::MakeMember;
using test::Row;
using testing::ElementsAre;

// Abc starts NG, while Def and Ghi start OK, so the count is 2. The hooks record participation
// calls, the summary and each attendance record handed over.
class RaidImportTest : public testing::Test {
 protected:
  void SetUp() override {
    state_ = test::StateWithShippedClasses();
    state_.members = {MakeMember("WAR", "Abc", 60, false), MakeMember("CLR", "Def", 55, true),
                      MakeMember("PAL", "Ghi", 50, true)};
    state_.participatingCount = 2;
    hooks_.syncParticipation = [this](int m, bool ok) {
      calls_.push_back(state_.members[static_cast<std::size_t>(m)].name.Str() + (ok ? " OK" : " NG"));
    };
    hooks_.showSummary = [this](std::string_view s) { summary_ = std::string(s); };
    // Every attendance record the import hands over is kept in call order.
    hooks_.onPresent = [this](const AttendanceRecord& r) { present_.push_back(r); };
  }

  // The bytes are read as a raid roster and then imported, with report_ receiving the lists of
  // names.
  RosterImportOutcome Import(const std::string& bytes) {
    return ImportRaidRoster(ReadRaidRoster(bytes, state_.classes), state_, reporter_, hooks_, &report_);
  }

  std::vector<std::string> Rows() const { return test::Rows(state_); }

  State state_;
  ImportHooks hooks_;
  RaidImportReport report_;
  test::RecordingReporter reporter_;
  std::vector<std::string> calls_;
  std::vector<AttendanceRecord> present_;
  std::string summary_;
};

// Abc is a member who starts NG, and Xyz is no member. Def is listed in group 0 with two flags,
// and Bad's level is no number.
const std::string kRaid =
    "1\tAbc\t60\tWarrior\tGroup Leader\r\n"
    "1\tXyz\t61\tShadow Knight\t\r\n"
    "0\tDef\t55\tCleric\tRaid Leader\tLooter\r\n"
    "1\tBad\tlvl\tCleric\r\n";

// With lop1 and lop2 off, Abc becomes OK and the count goes from 2 to 3. Ghi, not in the raid,
// stays OK, and Xyz is only named. Both Abc and Def are listed as marked OK, though Def already
// was.
TEST_F(RaidImportTest, MarksTheListedOkAndNamesTheOthers) {
  ASSERT_EQ(Import(kRaid), RosterImportOutcome::kImported);
  EXPECT_THAT(Rows(), ElementsAre("Abc WAR 60 OK", "Def CLR 55 OK", "Ghi PAL 50 OK"));
  // Only Abc's participation changed, so only Abc reaches the hook.
  EXPECT_THAT(calls_, ElementsAre("Abc OK"));
  EXPECT_THAT(report_.markedOk, ElementsAre("Abc", "Def"));
  EXPECT_THAT(report_.notMembers, ElementsAre("Xyz"));
  EXPECT_EQ(report_.skippedLines, 1);
  EXPECT_EQ(state_.participatingCount, 3);
  EXPECT_EQ(summary_,
            "●以下のメンバーを参加OK状態に変更しました。\n\n　　Abc, Def\n\n"
            "●以下のプレイヤーはメンバーではありません。\n\n　　Xyz\n\n"
            "●読み飛ばした行：1行");
  ASSERT_EQ(present_.size(), 1u);
  EXPECT_EQ(present_[0].source, "raid");
  // The attendance record lists the members in the raid, in file order, and leaves Xyz out.
  EXPECT_THAT(present_[0].names, ElementsAre("Abc", "Def"));
}

// A raid member added with a level above the highest one is added with an unknown level, and the
// summary says so after its earlier parts, which stay as they were.
TEST_F(RaidImportTest, ALevelAboveTheHighestIsNamedInTheSummary) {
  // With lop2 on, non-members are added. Xyz's 105 is over the highest level of 100, so Xyz joins
  // at level 0, while New's 100 equals the highest and is taken. Abc's 105 leaves member Abc at
  // 60, and only Xyz is named in the level list. Xyz's repeated line adds no second member.
  state_.settings.lop2 = 1;
  state_.settings.lvlMax = 100;
  ASSERT_EQ(Import("1\tAbc\t105\tWarrior\t\r\n1\tXyz\t105\tShadow Knight\t\r\n"
                   "2\tNew\t100\tBard\t\r\n2\tXyz\t105\tShadow Knight\t\r\n1\tBad\tlvl\tCleric\r\n"),
            RosterImportOutcome::kImported);
  EXPECT_THAT(Rows(), ElementsAre("Abc WAR 60 OK", "Def CLR 55 OK", "Ghi PAL 50 OK", "Xyz SHD 0 OK",
                                  "New BRD 100 OK"));
  EXPECT_EQ(summary_,
            "●以下のメンバーを参加OK状態に変更しました。\n\n　　Abc\n\n"
            "●以下のプレイヤーをメンバーとして追加しました。\n\n　　Xyz, New\n\n"
            "●読み飛ばした行：1行\n\n"
            "●以下のプレイヤーのレベルはレベル最大値（100）を超えているため、取り込みませんでした。\n\n"
            "　　Xyz(105)");
}

TEST_F(RaidImportTest, Lop1SetsTheOthersNgAndLop2AddsWithoutAGuildTest) {
  state_.settings.lop1 = 1;
  state_.settings.lop2 = 1;
  // With lop1 on, Ghi, who is not in the raid, becomes NG. With lop2 on, Xyz is added as OK and
  // also joins the attendance record.
  state_.settings.lop2c = 1;  // the roster has no guild column: no test
  ASSERT_EQ(Import(kRaid), RosterImportOutcome::kImported);
  EXPECT_THAT(Rows(), ElementsAre("Abc WAR 60 OK", "Def CLR 55 OK", "Ghi PAL 50 NG", "Xyz SHD 61 OK"));
  EXPECT_THAT(report_.added, ElementsAre("Xyz"));
  EXPECT_THAT(report_.setNg, ElementsAre("Ghi"));
  EXPECT_THAT(present_.at(0).names, ElementsAre("Abc", "Def", "Xyz"));
}

// However often the file repeats a line, its summary and report name each player once.
TEST_F(RaidImportTest, ARepeatedLineNamesItsPlayerOnce) {
  std::string repeated;
  // Each of the three lines is repeated 1000 times.
  for (int i = 0; i < 1000; ++i)
    repeated += "1\tAbc\t60\tWarrior\t\r\n1\tXyz\t61\tShadow Knight\t\r\n1\tNew\t30\tCleric\t\r\n";
  for (bool adding : {false, true}) {
    SCOPED_TRACE(adding ? "players added" : "players named");
    // SetUp runs again before each pass, so the second pass starts from the same roster and hooks
    // as the first.
    SetUp();
    state_.settings.lop2 = adding ? 1 : 0;
    ASSERT_EQ(Import(repeated), RosterImportOutcome::kImported);
    EXPECT_THAT(report_.markedOk, ElementsAre("Abc"));
    if (adding) {
      EXPECT_THAT(report_.added, ElementsAre("Xyz", "New"));
      EXPECT_TRUE(report_.notMembers.empty());
    } else {
      EXPECT_TRUE(report_.added.empty());
      EXPECT_THAT(report_.notMembers, ElementsAre("Xyz", "New"));
    }
    // Equal first and last positions mean the name appears at most once in the summary.
    EXPECT_EQ(summary_.find("Abc"), summary_.rfind("Abc")) << summary_;
    EXPECT_EQ(summary_.find("Xyz"), summary_.rfind("Xyz")) << summary_;
    // Adding makes five members, the three plus Xyz and New, once each despite the 1000 repeats.
    EXPECT_EQ(state_.members.size(), adding ? 5u : 3u);
  }
}

// No line names a member, so the import returns kNoMemberFound. Even with lop1 on, Ghi is not set
// NG, the rows do not change and no attendance record is handed over.
TEST_F(RaidImportTest, ARosterNamingNoMemberChangesNothing) {
  const std::vector<std::string> before = Rows();
  state_.settings.lop1 = 1;
  EXPECT_EQ(Import("1\tXyz\t61\tWarrior\n"), RosterImportOutcome::kNoMemberFound);
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(present_.empty());
  EXPECT_THAT(reporter_.Texts(), ElementsAre(std::string(msg::kNoMemberInRaidRoster)));
}

TEST_F(RaidImportTest, AFileThatIsNoRosterChangesNothing) {
  const std::vector<std::string> before = Rows();
  // A guild dump line is not a raid line, so the import returns kNotRosterFile, reports
  // kNotRaidRoster and leaves the roster unchanged.
  EXPECT_EQ(Import("Abc\t60\tWarrior\tMember\t\t03/30/24\tZone\t\n"), RosterImportOutcome::kNotRosterFile);
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(state_.membersChanged);
  EXPECT_THAT(reporter_.Texts(), ElementsAre(std::string(msg::kNotRaidRoster)));
}

}  // namespace
}  // namespace tarvo
