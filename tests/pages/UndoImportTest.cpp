// "直前の取り込みを取り消す" puts the roster back as it was before the last import, whichever button or the
// followed log brought it, and withdraws the import's attendance record by appending a withdrawal;
// once the roster changed in another way after the import, the undo is refused and changes nothing.

#include "GameTexts.h"
#include "MemberFixture.h"
#include "data/AttendanceFile.h"
#include "pages/MemberPage.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

constexpr int kUndoButton = 1055;
const std::string kRoster = "WAR\tAa:60,0\r\nWAR\tAb:60,1\r\nWAR\tAc:60,1\r\n";

using test::DumpLine;
using test::WhoLog;

class UndoImportTest : public test::MemberTest {
 protected:
  void Start() {
    Load(kRoster, "lop1 = 1\r\nlop2 = 1\r\nlop2c = 0\r\nLvl_max = 70\r\n");
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  void Import(int button, const char* file, const std::string& content) {
    dir.Write(file, content);
    script.dialogActions.push_back([](QDialog& dialog) { test::PressOk(dialog); });
    script.files.push_back(dir / file);
    test::ClickThroughWindow(Page<QPushButton>(button));
    if (ResultWindow* window = panel->Result()) window->close();
    script.messages.clear();
  }

  std::string Attendance() const {
    return std::filesystem::exists(dir / "attendance.txt") ? dir.Read("attendance.txt") : std::string();
  }
};

TEST_F(UndoImportTest, EachImportIsTakenBackWithItsAttendanceRecord) {
  const struct Case {
    const char* what;
    int button;
    const char* file;
    std::string content;
    bool recordsAttendance;
  } cases[] = {
      // Aa turns OK, Newbie joins, Ab and Ac turn NG.
      {"ログ入力", 1026, "eqlog.txt",
       WhoLog({"[60 Warlord] Aa (Human) <Dawn>", "[50 Warlord] Newbie (Human) <Dawn>"}), true},
      // Aa becomes 65, Newbie joins.
      {"ギルド名簿読込", 1044, "guild.txt", DumpLine("Aa", 65) + DumpLine("Newbie", 50), false},
      // Aa turns OK, Zed joins, Ab and Ac turn NG.
      {"レイド名簿読込", 1045, "raid.txt", "1\tAa\t60\tWarrior\tGroup Leader\r\n1\tZed\t60\tWarrior\t\r\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel.reset();
    state = State();
    std::filesystem::remove(dir / "attendance.txt");
    Start();
    const std::vector<Member> before = state.members;
    EXPECT_FALSE(Page<QPushButton>(kUndoButton)->isEnabled()) << "nothing to take back yet";

    Import(c.button, c.file, c.content);
    ASSERT_NE(state.members, before);
    const std::string recorded = Attendance();
    EXPECT_EQ(!recorded.empty(), c.recordsAttendance);

    script.answers.push_back(true);
    test::ClickThroughWindow(Page<QPushButton>(kUndoButton));
    EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kUndoImportConfirm)});
    EXPECT_EQ(state.members, before);
    EXPECT_EQ(state.participatingCount, 2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Aa", "Ab", "Ac"}))
        << "the list shows the roster as it was";
    EXPECT_TRUE(state.membersChanged);
    EXPECT_FALSE(Page<QPushButton>(kUndoButton)->isEnabled()) << "an import is taken back once";
    // The record stays in the file, withdrawn by the same line after a dash.
    EXPECT_EQ(Attendance(), c.recordsAttendance ? recorded + "-" + recorded : std::string());
    test::RecordingReporter reporter;
    EXPECT_TRUE(LoadAttendance(dir.Path(), reporter).records.empty());
  }
}

TEST_F(UndoImportTest, NoAnswerKeepsTheImport) {
  Start();
  Import(1026, "eqlog.txt", WhoLog({"[50 Warlord] Newbie (Human) <Dawn>"}));
  const std::vector<Member> imported = state.members;
  script.answers.push_back(false);
  test::ClickThroughWindow(Page<QPushButton>(kUndoButton));
  EXPECT_EQ(state.members, imported);
  EXPECT_TRUE(Page<QPushButton>(kUndoButton)->isEnabled());
}

TEST_F(UndoImportTest, AChangeAfterTheImportIsNeverUndoneWithIt) {
  Start();
  Import(1026, "eqlog.txt", WhoLog({"[60 Warlord] Aa (Human) <Dawn>"}));
  Click(1028);  // 全員OK
  const std::vector<Member> changed = state.members;
  const std::string attendance = Attendance();
  test::ClickThroughWindow(Page<QPushButton>(kUndoButton));
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kUndoImportRosterChanged)});
  EXPECT_EQ(state.members, changed);
  EXPECT_EQ(Attendance(), attendance);
  EXPECT_FALSE(Page<QPushButton>(kUndoButton)->isEnabled());
}

}  // namespace
}  // namespace tarvo
