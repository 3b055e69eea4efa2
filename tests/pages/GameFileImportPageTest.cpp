// The game's own files read from the member page: the guild dump with its dialog, and the raid roster,
// whose groups open in the result window as the game has them.
#include <QDate>
#include <QSpinBox>

#include "MemberFixture.h"
#include "pages/GameFileDialogs.h"
#include "pages/MemberPage.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::MemberTest;

class GameFileImportPageTest : public MemberTest {
 protected:
  void StartPanel(const std::string& roster, const std::string& options = "") {
    Load(roster, options);
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  // Presses the page's button through the window; `dialog` answers the dialog before the chooser,
  // which is given `file` when there is one.
  void Run(int button, std::function<void(QDialog&)> dialog, const std::string& file = "") {
    script.dialogActions.push_back(std::move(dialog));
    if (!file.empty()) script.files.push_back(dir / file);
    test::ClickThroughWindow(Page<QPushButton>(button));
  }

  bool Participates(const std::string& name) const {
    const Member* member = MemberNamed(name);
    EXPECT_NE(member, nullptr) << name;
    return member != nullptr && member->participating != 0;
  }
};

// A dump line of someone last on `daysAgo` days before today, in the game's MM/DD/YY.
std::string DumpLine(const std::string& name, int level, const std::string& className, int daysAgo,
                     const std::string& alt = "") {
  const std::string lastOn = QDate::currentDate().addDays(-daysAgo).toString("MM/dd/yy").toStdString();
  std::string line(name);
  for (const std::string& column : {std::to_string(level), className, std::string("Member"), alt, lastOn,
                                    std::string("The Plane of Knowledge"), std::string("note")}) {
    line.append("\t").append(column);
  }
  return line.append("\textra\r\n");
}

TEST_F(GameFileImportPageTest, GuildDumpAddsUpdatesAndSetsTheLongAbsentNg) {
  StartPanel("WAR\tAbc:60,1\r\nCLR\tDef:40,1\r\nPAL\tGhi:50,1\r\n");
  dir.Write("guild.txt", DumpLine("Abc", 60, "Warrior", 0) + DumpLine("Newbie", 12, "Shadow Knight", 3, "A") +
                             DumpLine("Def", 55, "Cleric", 40) + "not a member line\r\n");
  Run(
      1044,
      [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), kGuildImportCaption);
        auto* days = platform::FindControl<QSpinBox>(&dialog, 1048);
        EXPECT_FALSE(days->isEnabled()) << "the stale test starts off";
        test::ClickThroughWindow(platform::FindControl<QCheckBox>(&dialog, 1047));
        EXPECT_TRUE(days->isEnabled());
        days->setValue(10);
        test::PressOk(dialog);
      },
      "guild.txt");

  EXPECT_EQ(script.fileChooserTitles, std::vector<QString>{kGuildFileChooserTitle});
  ASSERT_EQ(script.messages.size(), 1u) << "one summary";
  const std::string& summary = script.messages[0].text;
  EXPECT_EQ(
      summary.rfind(
          "●ギルド名簿を読み込みました。\n\n　　追加 1人、更新 1人、変更なし 1人、読み飛ばした行 1行", 0),
      0u)
      << summary;
  EXPECT_NE(summary.find("Ghi"), std::string::npos) << "the member the dump lacks is named";
  EXPECT_EQ(Names(), (std::vector<std::string>{"Abc", "Def", "Ghi", "Newbie"}));
  EXPECT_EQ(MemberNamed("Newbie")->classCode.Str(), "SHD");
  EXPECT_EQ(MemberNamed("Newbie")->level, 12);
  EXPECT_EQ(MemberNamed("Def")->level, 55);
  EXPECT_FALSE(Participates("Def")) << "last on 40 days ago";
  EXPECT_TRUE(Participates("Abc"));
  EXPECT_TRUE(Participates("Ghi")) << "not in the dump, but never touched";
  EXPECT_FALSE(Participates("Newbie")) << "the dump lists the whole guild, not who is online";
  EXPECT_EQ(CountText(), "2 / 4");
  EXPECT_EQ(state.ownSettings.guildStaleDays, 10);
  EXPECT_TRUE(state.ownSettingsChanged);
  EXPECT_TRUE(state.membersChanged);
  EXPECT_FALSE(dir.Exists("attendance.txt")) << "a guild dump says nothing of who is present";
}

// Cancel anywhere changes nothing; the stale days are kept only by OK.
TEST_F(GameFileImportPageTest, CancelledGuildImportChangesNothing) {
  StartPanel("WAR\tAbc:60,1\r\n");
  dir.Write("guild.txt", DumpLine("Newbie", 12, "Warrior", 0));
  Run(1044, [](QDialog& dialog) {
    test::ClickThroughWindow(platform::FindControl<QCheckBox>(&dialog, 1047));
    dialog.reject();
  });
  EXPECT_TRUE(script.fileChooserTitles.empty());
  EXPECT_EQ(state.ownSettings.guildStaleDays, 0);
  Run(1044, [](QDialog& dialog) { test::PressOk(dialog); });  // the chooser is cancelled
  EXPECT_EQ(script.fileChooserTitles.size(), 1u);
  EXPECT_EQ(Names(), std::vector<std::string>{"Abc"});
  EXPECT_FALSE(state.membersChanged);
  EXPECT_FALSE(state.ownSettingsChanged);
}

TEST_F(GameFileImportPageTest, FilesThatAreNoRosterChangeNothing) {
  StartPanel("WAR\tAbc:60,1\r\n");
  dir.Write("notes.txt", "hello\r\nworld\r\n");
  Run(
      1044, [](QDialog& dialog) { test::PressOk(dialog); }, "notes.txt");
  Run(
      1045, [](QDialog& dialog) { test::PressOk(dialog); }, "notes.txt");
  EXPECT_EQ(script.MessageTexts(),
            (std::vector<std::string>{std::string(msg::kNotGuildDump), std::string(msg::kNotRaidRoster)}));
  EXPECT_EQ(Names(), std::vector<std::string>{"Abc"});
  EXPECT_FALSE(state.membersChanged);
  EXPECT_EQ(panel->Result(), nullptr);
}

// Twenty warriors Aa..At, none participating; the raid uses groups 1, 5 and 12 and has two members in
// no group. With lop1 the others stay NG.
const std::string kRaid =
    "1\tAb\t60\tWarrior\tGroup Leader\r\n"
    "1\tAa\t60\tWarrior\t\r\n"
    "0\tAk\t60\tWarrior\tRaid Leader\tLooter\r\n"
    "12\tAc\t60\tWarrior\tGroup Leader\r\n"
    "5\tAf\t60\tWarrior\r\n"
    "5\tAe\t60\tWarrior\r\n"
    "5\tAd\t60\tWarrior\r\n"
    "0\tAj\t60\tWarrior\r\n"
    "1\tStranger\t60\tWarrior\r\n";

TEST_F(GameFileImportPageTest, RaidRosterOpensTheResultWithTheGamesGroups) {
  StartPanel(test::Warriors(20, false), "lop1 = 1\r\nlop2 = 0\r\n");
  dir.Write("raid.txt", kRaid);
  int recorded = 0;
  panel->Members()->onAttendanceRecorded = [&recorded] { ++recorded; };
  Run(
      1045,
      [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), kRaidImportCaption);
        EXPECT_TRUE(platform::FindControl<QCheckBox>(&dialog, 1026)->isChecked());
        EXPECT_FALSE(platform::FindControl<QCheckBox>(&dialog, 1027)->isChecked());
        EXPECT_TRUE(platform::FindControl<QCheckBox>(&dialog, 1049)->isChecked()) << "the groups are shown";
        test::PressOk(dialog);
      },
      "raid.txt");

  EXPECT_EQ(script.fileChooserTitles, std::vector<QString>{kRaidFileChooserTitle});
  ASSERT_EQ(script.messages.size(), 1u) << "the summary alone";
  EXPECT_NE(script.messages[0].text.find("Stranger"), std::string::npos) << "not a member, named";
  EXPECT_EQ(CountText(), "8 / 20");
  ASSERT_TRUE(state.resultWindowOpen);
  ASSERT_NE(panel->Result(), nullptr);
  EXPECT_EQ(GroupMembers(0), (std::vector<std::string>{"Ab", "Aa", "", "", "", ""}));
  EXPECT_EQ(GroupMembers(4), (std::vector<std::string>{"Af", "Ae", "Ad", "", "", ""}));
  EXPECT_EQ(GroupMembers(11), (std::vector<std::string>{"Ac", "", "", "", "", ""}));
  for (int group : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
    EXPECT_EQ(GroupMembers(group), std::vector<std::string>(6, "")) << "group " << group + 1;
  }
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Ak", "Aj", "", "", "", ""}));
  EXPECT_EQ(state.result.activeGroupCount, 12);
  // Who came is on record as one raid record.
  const std::string attendance = dir.Read("attendance.txt");
  EXPECT_NE(attendance.find("\traid\t8\t"), std::string::npos) << attendance;
  EXPECT_EQ(recorded, 1);
}

// An open result takes the raid's groups as a step of its own: undo gives back the grid as it was.
TEST_F(GameFileImportPageTest, RaidRosterIntoAnOpenResultCanBeUndone) {
  StartPanel(test::Warriors(20, false), "lop1 = 1\r\nlop2 = 0\r\n");
  for (const char* name : {"Aa", "Ab", "Ac", "Ad", "Ae", "Af", "Aj", "Ak"}) {
    const_cast<Member*>(MemberNamed(name))->participating = 1;
  }
  state.participatingCount = 8;
  ResultWindow* window = OpenResult(1);  // everyone in the Solo area
  ASSERT_NE(window, nullptr);
  dir.Write("raid.txt", kRaid);
  Run(
      1045, [](QDialog& dialog) { test::PressOk(dialog); }, "raid.txt");

  EXPECT_EQ(panel->Result(), window) << "no second window";
  EXPECT_EQ(GroupMembers(0), (std::vector<std::string>{"Ab", "Aa", "", "", "", ""}));
  EXPECT_EQ(GroupMembers(11), (std::vector<std::string>{"Ac", "", "", "", "", ""}));
  window->Undo();
  EXPECT_EQ(GroupMembers(0), std::vector<std::string>(6, ""));
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Aa", "Ab", "Ac", "Ad", "Ae", "Af"}));
  EXPECT_EQ(GroupMembers(Solo() + 1), (std::vector<std::string>{"Aj", "Ak", "", "", "", ""}));
  ExpectCellsFollowTheirMembers();
}

// With the raid's groups turned off the raid roster only says who came: no result window opens, and an
// open one keeps the officer's arrangement while it follows who takes part.
class RaidWithoutGroupsTest : public GameFileImportPageTest {
 protected:
  // Aa, Ab and Ac take part before the raid roster is read with the groups turned off in its dialog.
  void ReadRaidWithoutGroups() {
    Run(
        1045,
        [](QDialog& dialog) {
          test::ClickThroughWindow(platform::FindControl<QCheckBox>(&dialog, 1049));
          test::PressOk(dialog);
        },
        "raid.txt");
    EXPECT_FALSE(state.ownSettings.raidShowsGroups);
    EXPECT_TRUE(state.ownSettingsChanged);
    EXPECT_EQ(CountText(), "8 / 20");
    EXPECT_NE(dir.Read("attendance.txt").find("\traid\t8\t"), std::string::npos);
  }

  void SetUp() override {
    StartPanel(test::Warriors(20, false), "lop1 = 1\r\nlop2 = 0\r\n");
    for (const char* name : {"Aa", "Ab", "Ac"}) const_cast<Member*>(MemberNamed(name))->participating = 1;
    state.participatingCount = 3;
    dir.Write("raid.txt", kRaid);
  }
};

TEST_F(RaidWithoutGroupsTest, NoResultWindowOpens) {
  ReadRaidWithoutGroups();
  EXPECT_FALSE(state.resultWindowOpen);
  EXPECT_EQ(panel->Result(), nullptr);
}

TEST_F(RaidWithoutGroupsTest, AnOpenResultKeepsItsArrangement) {
  ResultWindow* window = OpenResult(1);  // everyone in the Solo area
  ASSERT_NE(window, nullptr);
  ReadRaidWithoutGroups();
  EXPECT_EQ(panel->Result(), window);
  EXPECT_EQ(GroupMembers(0), std::vector<std::string>(6, "")) << "not the raid's group 1";
  // The three who took part stay where they were; the raid's others join Solo in the file's order.
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Aa", "Ab", "Ac", "Ak", "Af", "Ae"}));
  EXPECT_EQ(GroupMembers(Solo() + 1), (std::vector<std::string>{"Ad", "Aj", "", "", "", ""}));
  ExpectCellsFollowTheirMembers();
}

}  // namespace
}  // namespace tarvo
