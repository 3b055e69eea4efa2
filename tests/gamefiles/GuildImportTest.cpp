// The guild dump's import: who is added, updated, left alone, listed as missing or set NG, the summary,
// and that a file that is no dump changes nothing.
#include "gamefiles/GuildImport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "RosterRows.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

using test::MakeMember;
using test::Row;
using testing::ElementsAre;

class GuildImportTest : public testing::Test {
 protected:
  void SetUp() override {
    state_ = test::StateWithShippedClasses();
    state_.members = {MakeMember("WAR", "Abc", 60, true), MakeMember("???", "Def", 0, true),
                      MakeMember("CLR", "Old", 40, true)};
    // The count matches the three OK members, so a test can see how the import moves it.
    state_.participatingCount = 3;
    // Each participation change is recorded as "<name> OK" or "<name> NG", found by the member
    // index the hook is given.
    hooks_.syncParticipation = [this](int m, bool ok) {
      calls_.push_back(state_.members[static_cast<std::size_t>(m)].name.Str() + (ok ? " OK" : " NG"));
    };
    hooks_.updateMember = [this](int, const Member& m) { calls_.push_back("update " + Row(m)); };
    hooks_.showSummary = [this](std::string_view s) { summary_ = std::string(s); };
    // Today is fixed at 2024-03-31, so day counts against last-on dates do not depend on the
    // clock.
    options_.today = CivilDate{2024, 3, 31};
  }

  // The bytes are read into a dump first and then imported, with report_ receiving the lists of
  // names.
  RosterImportOutcome Import(const std::string& bytes) {
    return ImportGuildDump(ReadGuildDump(bytes, state_.classes), state_, reporter_, hooks_, options_,
                           &report_);
  }

  std::vector<std::string> Rows() const { return test::Rows(state_); }

  State state_;
  ImportHooks hooks_;
  GuildImportOptions options_;
  GuildImportReport report_;
  test::RecordingReporter reporter_;
  std::vector<std::string> calls_;
  std::string summary_;
};

const std::string kDump =
    "Abc\t60\tWarrior\tMember\t\t03/30/24\tZone\t\r\n"          // known, unchanged
    "Def\t55\tShadow Knight\tOfficer\tA\t03/01/24\tZone\t\r\n"  // known: level and class
    "New\t62\tBard\tMember\t\t01/02/24\tZone\tnote\textra\r\n"  // added
    "Bad\tlvl\tBard\tMember\t\t01/02/24\tZone\t\r\n";           // skipped

TEST_F(GuildImportTest, AddsUpdatesAndListsTheMissingWithoutDeleting) {
  ASSERT_EQ(Import(kDump), RosterImportOutcome::kImported);
  // In class order: ??? is gone, SHD before BRD, CLR before them.
  EXPECT_THAT(Rows(), ElementsAre("Abc WAR 60 OK", "Old CLR 40 OK", "Def SHD 55 OK", "New BRD 62 NG"));
  EXPECT_THAT(report_.added, ElementsAre("New"));
  EXPECT_THAT(report_.updated, ElementsAre("Def"));
  EXPECT_THAT(report_.unchanged, ElementsAre("Abc"));
  EXPECT_THAT(report_.notInDump, ElementsAre("Old"));
  EXPECT_TRUE(report_.setNg.empty());
  EXPECT_EQ(report_.skippedLines, 1);
  // A new member enters as the roster adds members, OK, and leaves an open result at once.
  EXPECT_THAT(calls_, ElementsAre("update Def SHD 55 OK", "New OK", "New NG"));
  // New is counted in as OK and then out again as NG, so the count ends where it began, at 3.
  EXPECT_EQ(state_.participatingCount, 3);
  EXPECT_TRUE(state_.membersChanged);
  EXPECT_EQ(summary_,
            "●ギルド名簿を読み込みました。\n\n　　追加 1人、更新 1人、変更なし 1人、読み飛ばした行 1行\n\n"
            "●以下のプレイヤーをメンバーとして追加しました。\n\n　　New\n\n"
            "●以下のメンバーのレベルまたはクラスを更新しました。\n\n　　Def\n\n"
            "●以下のメンバーはギルド名簿にありません（削除はしていません）。\n\n　　Old");
}

// With the highest level at 65, Abc's 70 is refused, so Abc stays at 60 and is listed unchanged.
// New is added with level 0. Def is absent from this dump and is listed with Old.
TEST_F(GuildImportTest, ALevelAboveTheHighestIsNotTaken) {
  state_.settings.lvlMax = 65;
  ASSERT_EQ(Import("Abc\t70\tWarrior\tM\t\t03/30/24\tZ\t\nNew\t70\tBard\tM\t\t03/30/24\tZ\t\n"),
            RosterImportOutcome::kImported);
  EXPECT_THAT(Rows(), ElementsAre("Def ??? 0 OK", "Abc WAR 60 OK", "Old CLR 40 OK", "New BRD 0 NG"));
  EXPECT_THAT(report_.unchanged, ElementsAre("Abc"));
  // The summary says whose level was not taken, after its earlier parts, which stay as they were.
  EXPECT_EQ(summary_,
            "●ギルド名簿を読み込みました。\n\n　　追加 1人、更新 0人、変更なし 1人、読み飛ばした行 0行\n\n"
            "●以下のプレイヤーをメンバーとして追加しました。\n\n　　New\n\n"
            "●以下のメンバーはギルド名簿にありません（削除はしていません）。\n\n　　Def, Old\n\n"
            "●以下のプレイヤーのレベルはレベル最大値（65）を超えているため、取り込みませんでした。\n\n"
            "　　Abc(70), New(70)");
}

TEST_F(GuildImportTest, MembersLastOnLongAgoBecomeNg) {
  // Def's last-on date is past the limit, so Def takes CLR 55 and then goes NG, and the count
  // drops from 3 to 2. Abc's date, at exactly 30 days, is not past it.
  options_.staleDays = 30;  // today 2024-03-31: 03/01/24 is 30 days back, 02/29/24 is 31
  ASSERT_EQ(Import("Abc\t60\tWarrior\tM\t\t03/01/24\tZ\t\nDef\t55\tCleric\tM\t\t02/29/24\tZ\t\n"),
            RosterImportOutcome::kImported);
  EXPECT_THAT(report_.setNg, ElementsAre("Def"));
  EXPECT_THAT(calls_, ElementsAre("update Def CLR 55 OK", "Def NG"));
  EXPECT_EQ(state_.participatingCount, 2);
  EXPECT_NE(summary_.find("●最終ログインが古いため、以下のメンバーを参加NGにしました。\n\n　　Def"),
            std::string::npos);
}

TEST_F(GuildImportTest, NothingChangedLeavesTheRosterUnsaved) {
  // The one line matches Abc as stored, so nothing marks the roster changed.
  ASSERT_EQ(Import("Abc\t60\tWarrior\tM\t\t03/30/24\tZ\t\n"), RosterImportOutcome::kImported);
  EXPECT_FALSE(state_.membersChanged);
}

// Raid roster lines are not dump lines. The import returns kNotRosterFile, leaves the rows as they
// were, reports kNotGuildDump and never calls the summary hook.
TEST_F(GuildImportTest, AFileThatIsNoDumpChangesNothing) {
  const std::vector<std::string> before = Rows();
  EXPECT_EQ(Import("1\tAbc\t60\tWarrior\tGroup Leader\n2\tNew\t60\tBard\n"),
            RosterImportOutcome::kNotRosterFile);
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(state_.membersChanged);
  EXPECT_THAT(reporter_.Texts(), ElementsAre(std::string(msg::kNotGuildDump)));
  EXPECT_TRUE(summary_.empty());
}

TEST_F(GuildImportTest, AFullRosterRefusesTheNewMembers) {
  // The roster already holds three members, so New is refused and listed in report_.refused
  // instead of added.
  state_.settings.memMax = 3;
  ASSERT_EQ(Import("New\t62\tBard\tM\t\t03/30/24\tZ\t\n"), RosterImportOutcome::kImported);
  EXPECT_EQ(state_.members.size(), 3u);
  EXPECT_THAT(report_.refused, ElementsAre("New"));
}

// A path with no file behind it gives kNotOpened and the open-failure message.
TEST_F(GuildImportTest, AFileThatDoesNotOpenSaysSo) {
  test::TempDir dir;
  EXPECT_EQ(ImportGuildFile(dir / "missing.txt", state_, reporter_, hooks_, options_),
            RosterImportOutcome::kNotOpened);
  EXPECT_THAT(reporter_.Texts(), ElementsAre(std::string(msg::kRosterFileOpenFailed)));
}

}  // namespace
}  // namespace tarvo
