// Following the chat log from the member page: a real log file that the test writes as the game would,
// while the page's file watcher and timer run in the test's event loop.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "Messages.h"
#include "pages/LogFollowControls.h"
#include "pages/MemberPage.h"
#include "platform/Paths.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::Warriors;

constexpr int kWaitMilliseconds = 10000;
const std::string kStamp = "[Sat Dec 12 20:00:07 2026] ";

std::string Line(const std::string& text) {
  return std::string(kStamp).append(text).append("\r\n");
}

std::string WhoList(const std::vector<std::string>& names) {
  std::string list = Line("Players on EverQuest:") + Line("---------------------------");
  for (const std::string& name : names)
    list += Line(std::string("[60 Warlord] ").append(name).append(" (Human)"));
  return list +
         Line(
             std::string("There are ").append(std::to_string(names.size())).append(" players in EverQuest."));
}

class LogFollowTest : public test::ShellTest {
 protected:
  void SetUp() override { log = dir / "eqlog_Aa_test.txt"; }

  void Write(const std::string& text, std::ios::openmode mode = std::ios::app) {
    std::ofstream(log, std::ios::binary | mode) << text;
  }

  void StartPanel(const std::string& roster, const std::string& ownSettings = "") {
    if (!ownSettings.empty()) dir.Write("tarvo-options.txt", ownSettings);
    Load(roster);
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  LogFollowControls& Follow() const {
    return *platform::FindControl<MemberPage>(panel.get(), 101)->FollowControls();
  }

  bool Participates(std::string_view name) const {
    for (const Member& member : state.members) {
      if (member.name.View() == name) return member.participating != 0;
    }
    return false;
  }

  bool WaitUntilParticipating(std::string_view name) {
    return QTest::qWaitFor([&] { return Participates(name); }, kWaitMilliseconds);
  }

  std::filesystem::path log;
};

TEST_F(LogFollowTest, ImportsEachListTheGameCompletesAfterFollowingBegan) {
  Write(WhoList({"Aa"}));
  StartPanel(Warriors(4, false));
  script.files.push_back(log);
  test::ClickThroughWindow(Follow().Toggle());
  ASSERT_EQ(script.fileChooserTitles.size(), 1u);
  EXPECT_TRUE(Follow().Following());
  EXPECT_TRUE(state.ownSettings.following);
  EXPECT_EQ(state.ownSettings.followedLog, log.string());

  // A list written in two pieces, the break inside a line, is read once it is whole.
  std::string list = WhoList({"Ab"});
  Write(list.substr(0, 40));
  Follow().PollNow();
  EXPECT_FALSE(Participates("Ab")) << "a list still being written waits";
  Write(list.substr(40));
  EXPECT_TRUE(WaitUntilParticipating("Ab"));
  EXPECT_FALSE(Participates("Aa")) << "the list that was there before following began was imported";
  EXPECT_NE(Follow().Status()->text().toStdString().find("/who：参加OK 1人、追加 0人、参加NG 0人"),
            std::string::npos)
      << Follow().Status()->text().toStdString();
  EXPECT_TRUE(script.messages.empty()) << "no message box per import";
  // Who was present is on record: the list's time, its kind and the one name.
  EXPECT_EQ(dir.Read("attendance.txt"), "2026-12-12 20:00:07\twho\t1\tAb\r\n");

  // The officer asks for the summary with a click on the status.
  test::ClickThroughWindow(Follow().Status());
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_NE(script.messages[0].text.find("Ab"), std::string::npos);
}

TEST_F(LogFollowTest, FollowsTheLogThroughRotationAndTruncation) {
  Write("");
  StartPanel(Warriors(4, false));
  script.files.push_back(log);
  test::ClickThroughWindow(Follow().Toggle());

  // The game's log moved away and a new one started at the same path.
  std::filesystem::rename(log, dir / "eqlog_old.txt");
  Write(WhoList({"Ac"}), std::ios::trunc);
  EXPECT_TRUE(WaitUntilParticipating("Ac"));

  // The log cut back to nothing, then written anew.
  Write("", std::ios::trunc);
  Follow().PollNow();
  Write(WhoList({"Ad"}));
  EXPECT_TRUE(WaitUntilParticipating("Ad"));
  EXPECT_TRUE(Follow().Following());
}

TEST_F(LogFollowTest, AListArrivingWhileADialogIsOpenWaitsForItToClose) {
  Write("");
  StartPanel(Warriors(4, false));
  script.files.push_back(log);
  test::ClickThroughWindow(Follow().Toggle());
  bool importedWhileOpen = true;
  script.dialogActions.push_back([&](QDialog&) {
    Write(WhoList({"Ab"}));
    Follow().PollNow();
    importedWhileOpen = Participates("Ab");
  });
  test::ClickThroughWindow(PageControl<QPushButton>(101, 1001));  // the member dialog
  EXPECT_FALSE(importedWhileOpen);
  EXPECT_TRUE(WaitUntilParticipating("Ab"));
}

TEST_F(LogFollowTest, FollowingThatWasOnAtExitResumesWithoutAsking) {
  Write("");
  StartPanel(Warriors(4, false),
             std::string("follow_log = ").append(log.string()).append("\r\nfollow_on = 1\r\n"));
  EXPECT_TRUE(Follow().Following());
  EXPECT_TRUE(Follow().Toggle()->isChecked());
  EXPECT_TRUE(script.fileChooserTitles.empty());
  Write(WhoList({"Ab"}));
  EXPECT_TRUE(WaitUntilParticipating("Ab"));

  test::ClickThroughWindow(Follow().Toggle());
  EXPECT_FALSE(Follow().Following());
  EXPECT_FALSE(state.ownSettings.following);
  EXPECT_TRUE(state.ownSettingsChanged);
}

TEST_F(LogFollowTest, ALogThatCanNoLongerBeReadIsSaidOnceAndFollowingStops) {
  Write("");
  StartPanel(Warriors(4, false));
  script.files.push_back(log);
  test::ClickThroughWindow(Follow().Toggle());
  // Moved away rather than deleted: on Windows a name stays taken while anything holds the file open.
  std::filesystem::rename(log, log.string() + ".old");
  std::filesystem::create_directory(log);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Follow().Following(); }, kWaitMilliseconds));
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kFollowLogUnreadable)});
  EXPECT_FALSE(Follow().Toggle()->isChecked());
  EXPECT_EQ(Follow().Status()->text().toStdString(), msg::kFollowStoppedUnreadable);
}

// A long path is cut in the middle, so that the log's file name stays in sight; the tooltip has it whole.
TEST_F(LogFollowTest, ALongLogPathKeepsItsFileNameInSight) {
  const std::filesystem::path folder = dir / (std::string(60, 'g') + "/Daybreak Game Company/EverQuest/Logs");
  std::filesystem::create_directories(folder);
  log = folder / "eqlog_Aldric_firiona.txt";
  Write("");
  StartPanel(Warriors(2));
  script.files.push_back(log);
  test::ClickThroughWindow(Follow().Toggle());
  ASSERT_TRUE(Follow().Following());
  const QString shown = Follow().Status()->text();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("eqlog_Aldric_firiona.txt")) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8("ログ追従中："))) << shown.toStdString();
  EXPECT_TRUE(Follow().Status()->toolTip().contains(platform::ToQString(log)));
  test::SaveScreenshot(*panel, "follow-status-long-path");
}

TEST_F(LogFollowTest, TheImportOptionsDialogStoresTheTwoSettingsOfOurOwnWhenClicked) {
  StartPanel(Warriors(2));
  // A check box takes a click on its box or its text: the left end, not the middle of a wide row.
  auto clickBox = [](QDialog& dialog, int id) {
    QCheckBox* box = platform::FindControl<QCheckBox>(&dialog, id);
    ASSERT_NE(box, nullptr) << id;
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(&dialog, QPoint(6, box->height() / 2)));
  };
  script.dialogActions.push_back([&](QDialog& options) {
    clickBox(options, 1041);
    clickBox(options, 1042);
  });
  test::ClickThroughWindow(PageControl<QPushButton>(101, 1026));
  EXPECT_TRUE(state.ownSettings.currentWho);
  EXPECT_TRUE(state.ownSettings.updateLevels);
  EXPECT_TRUE(state.ownSettingsChanged);
  EXPECT_TRUE(script.fileChooserTitles.empty()) << "cancelled dialogs read no log";
}

}  // namespace
}  // namespace tarvo
