// The main panel: its controls and settings, the rule choice, create groups and closing.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "Messages.h"
#include "result/ResultWindow.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"

namespace tarvo {
namespace {

using test::ShellTest;
using test::Warriors;

// Texts are compared in Japanese, the default language of a test run.
TEST_F(ShellTest, ShowsTitleVersionTabsAndTheRuleChoices) {
  Load(Warriors(8));
  EXPECT_EQ(panel->windowTitle(), "TARVO");
  EXPECT_EQ(Control<QLabel>(1005)->text(), "Version 2.2a");
  QTabWidget* tabs = Control<QTabWidget>(1000);
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), "メンバー");
  EXPECT_EQ(tabs->tabText(1), "ユーザルール");
  EXPECT_EQ(tabs->tabText(2), "オプション");
  EXPECT_EQ(tabs->tabText(3), "出席");
  // The two built-in placements come first, then the rules. Index 2 is left unchecked, and Raid2
  // is at index 3.
  QComboBox* rules = Control<QComboBox>(1013);
  ASSERT_EQ(rules->count(), 4);
  EXPECT_EQ(rules->itemText(0), "ランダム配置");
  EXPECT_EQ(rules->itemText(1), "マニュアル配置");
  EXPECT_EQ(rules->itemText(3), "Raid2");
  EXPECT_EQ(rules->currentIndex(), 0);
  // Control 1 is the default button, so Return creates groups (see the Return test below).
  EXPECT_TRUE(Control<QPushButton>(1)->isDefault());
  panel->show();
  test::SaveScreenshot(*panel, "main-panel");
}

TEST_F(ShellTest, BalancingOffAtStartDisablesTheRadiosButKeepsOneChecked) {
  // Load's second argument is the settings text. Balancing off unchecks 1026 and disables both
  // radios, yet brdf = 1 still leaves 1023 checked.
  Load(Warriors(8), "chkf = 0\r\nbrdf = 1\r\n");
  EXPECT_FALSE(Control<QCheckBox>(1026)->isChecked());
  EXPECT_FALSE(Control<QRadioButton>(1022)->isEnabled());
  EXPECT_FALSE(Control<QRadioButton>(1023)->isEnabled());
  EXPECT_TRUE(Control<QRadioButton>(1023)->isChecked());
  // Turning balancing back on re-enables the radios and stores chkf at once.
  Control<QCheckBox>(1026)->click();
  EXPECT_TRUE(Control<QRadioButton>(1022)->isEnabled());
  EXPECT_EQ(state.settings.chkf, 1);
}

TEST_F(ShellTest, EachOptionControlStoresItsSettingAtTheClick) {
  struct Case {
    int id;
    // A member pointer lets one loop check each checkbox against its own flag.
    std::uint8_t Settings::*flag;
  } cases[] = {
      {1026, &Settings::chkf}, {1027, &Settings::rscf}, {1028, &Settings::lvlf}, {1029, &Settings::accf}};
  Load(Warriors(8));
  for (const Case& c : cases) {
    // Reset on each pass so that every click must mark the change itself.
    state.settingsChanged = false;
    std::uint8_t before = state.settings.*(c.flag);
    Control<QCheckBox>(c.id)->click();
    EXPECT_NE(state.settings.*(c.flag), before) << c.id;
    EXPECT_TRUE(state.settingsChanged) << c.id;
  }
  // A disabled radio ignores the click, so brdf keeps its loaded 0.
  Control<QRadioButton>(1023)->click();  // disabled while balancing is off
  EXPECT_EQ(state.settings.brdf, 0);
  Control<QCheckBox>(1026)->click();
  Control<QRadioButton>(1023)->click();
  EXPECT_EQ(state.settings.brdf, 1);
  state.settingsChanged = false;
  // Clicking the radio that is already selected still counts as a change.
  Control<QRadioButton>(1023)->click();  // already selected
  EXPECT_TRUE(state.settingsChanged);
  Control<QRadioButton>(1022)->click();
  EXPECT_EQ(state.settings.brdf, 0);
}

TEST_F(ShellTest, ChoosingARuleIsNotASetting) {
  Load(Warriors(8));
  // The rule choice updates selectedRuleIndex but not settingsChanged, so rejecting the panel
  // writes no eqdef.txt.
  Control<QComboBox>(1013)->setCurrentIndex(3);
  EXPECT_EQ(state.selectedRuleIndex, 3);
  EXPECT_FALSE(state.settingsChanged);
  panel->reject();
  EXPECT_FALSE(dir.Exists("eqdef.txt"));
}

TEST_F(ShellTest, RefreshKeepsTheSelectedRuleByItsName) {
  Load(Warriors(8));
  Control<QComboBox>(1013)->setCurrentIndex(3);  // Raid2
  state.rules.erase(state.rules.begin());        // Raid deleted: Raid2 moves up
  // The selection is found again by its text. Raid2 was at 3, and after the first rule is removed
  // it is at 2.
  panel->RefreshRuleChoices();
  EXPECT_EQ(state.selectedRuleIndex, 2);
  EXPECT_EQ(Control<QComboBox>(1013)->currentText(), "Raid2");
}

TEST_F(ShellTest, EnterCreatesGroupsAndEscapeSavesAndCloses) {
  Load(Warriors(8));
  panel->show();
  Control<QCheckBox>(1028)->click();
  // Return goes to the default button. With the 1028 click first, the later save must carry lvlf =
  // 1.
  QTest::keyClick(panel.get(), Qt::Key_Return);
  EXPECT_EQ(groupsCreated, 1);
  EXPECT_EQ(state.result.activeGroupCount, 2);
  // Escape rejects the panel, which saves the settings and hides the panel.
  QTest::keyClick(panel.get(), Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_NE(dir.Read("eqdef.txt").find("lvlf = 1\r\n"), std::string::npos);
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(ShellTest, ExitButtonAndWindowCloseSaveOnce) {
  Load(Warriors(8));
  panel->show();
  state.members.pop_back();
  state.membersChanged = true;
  // Control 2 saves the roster of seven members. The hand edit that follows proves that closing
  // the window afterwards does not save a second time.
  Control<QPushButton>(2)->click();
  EXPECT_EQ(dir.Read("tarvo.txt"), "WAR\tAa:60,1\tAb:60,1\tAc:60,1\tAd:60,1\tAe:60,1\tAf:60,1\tAg:60,1\r\n");
  dir.Write("tarvo.txt", "changed by hand");
  panel->close();
  EXPECT_EQ(dir.Read("tarvo.txt"), "changed by hand");
}

TEST_F(ShellTest, NobodyParticipatingOpensNothing) {
  // None of the eight participates. The refusal is a message owned by the panel.
  Load(Warriors(8, false));
  Control<QPushButton>(1)->click();
  EXPECT_EQ(groupsCreated, 0);
  ASSERT_FALSE(script.messages.empty());
  EXPECT_EQ(script.messages.back().text, msg::kNoParticipants);
  EXPECT_EQ(script.messages.back().owner, panel.get());

  script.messages.clear();
  // Index 1 is manual placement: no groups and no message.
  Control<QComboBox>(1013)->setCurrentIndex(1);  // manual placement refuses silently
  Control<QPushButton>(1)->click();
  EXPECT_EQ(groupsCreated, 0);
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(ShellTest, AFailingRuleShowsTheEngineMessageOnly) {
  Load(Warriors(8));
  // With raid.txt gone, the rule at index 2 fails. Only the engine's message is shown, and no
  // group is made.
  std::filesystem::remove(dir / "raid.txt");
  Control<QComboBox>(1013)->setCurrentIndex(2);
  Control<QPushButton>(1)->click();
  EXPECT_EQ(groupsCreated, 0);
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kRuleFileNotFound)});
}

TEST_F(ShellTest, CreateGroupsOpensOneResultWindowAndThenRegroupsInIt) {
  Load(Warriors(8));
  Control<QPushButton>(1)->click();
  ResultWindow* window = panel->Result();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(state.resultWindowOpen);
  // On page 131, the maximums button (1013) is disabled while the result window is open. The level
  // button (1014) stays enabled.
  EXPECT_FALSE(PageControl<QPushButton>(131, 1013)->isEnabled());
  EXPECT_TRUE(PageControl<QPushButton>(131, 1014)->isEnabled());

  state.members[0].participating = 0;  // as the roster would, with the window kept in step
  state.participatingCount = 7;
  // A second create reuses the open window. With seven participants, the second of the two groups
  // holds one member.
  Control<QPushButton>(1)->click();
  EXPECT_EQ(panel->Result(), window);
  EXPECT_EQ(state.result.activeGroupCount, 2);
  EXPECT_EQ(state.result.groups[1].memberCount, 1);

  window->close();
  // The window's closing is only handled once events are processed. Only then are resultWindowOpen
  // and the button expected to follow.
  QCoreApplication::processEvents();
  EXPECT_FALSE(state.resultWindowOpen);
  EXPECT_TRUE(PageControl<QPushButton>(131, 1013)->isEnabled());
}

}  // namespace
}  // namespace tarvo
