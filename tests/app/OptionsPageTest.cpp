// The options page and its two limit dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

#include "Messages.h"
#include "data/DataStore.h"
#include "pages/OptionsPage.h"
#include "result/ResultWindow.h"
#include "support/RecordingReporter.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::ShellTest;
using test::Warriors;

// The options tab's page. Controls are looked up inside it because the main panel uses the same
// ids for other controls.
constexpr int kOptionsPage = 131;

class OptionsPageTest : public ShellTest {
 protected:
  template <typename W = QWidget>
  W* Option(int id) const {
    // A missing control is reported with its id instead of failing silently.
    W* widget = PageControl<W>(kOptionsPage, id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }

  // Opens a limit dialog with its button, types into its edits and presses OK; then cancels whatever
  // is still open. Returns the dialog's range labels as shown.
  std::vector<QString> EnterLimits(int button, const std::vector<std::pair<int, QString>>& edits) {
    std::vector<QString> ranges;
    // Queued before the click. The script runs it on the modal dialog while the click is still in
    // progress, so `ranges` is filled by the time the click returns. Labels 1023, 1024 and 1026
    // are collected in that order, and those the dialog lacks are skipped.
    script.dialogActions.push_back([&](QDialog& dialog) {
      for (int id : {1023, 1024, 1026}) {
        if (auto* label = platform::FindControl<QLabel>(&dialog, id)) ranges.push_back(label->text());
      }
      for (const auto& [id, text] : edits) platform::FindControl<QLineEdit>(&dialog, id)->setText(text);
      // Control 1 is the dialog's OK button.
      platform::FindControl<QPushButton>(&dialog, 1)->click();
    });
    Option<QPushButton>(button)->click();
    return ranges;
  }
};

TEST_F(OptionsPageTest, ShowsTheSettingsAndStoresEachAtTheClick) {
  // csvf = 0 checks 1022, actf = 0 leaves 1027 unchecked, and 1028 starts checked. The labels show
  // the loaded member maximum 60 beside the rule maximum 30 and level maximum 65 that Load gives.
  Load(Warriors(3), "csvf = 0\r\nactf = 0\r\nMem_max = 60\r\n");
  EXPECT_TRUE(Option<QRadioButton>(1022)->isChecked());
  EXPECT_FALSE(Option<QCheckBox>(1027)->isChecked());
  EXPECT_TRUE(Option<QCheckBox>(1028)->isChecked());
  EXPECT_EQ(Option<QLabel>(1024)->text(), "60");
  EXPECT_EQ(Option<QLabel>(1025)->text(), "30");
  EXPECT_EQ(Option<QLabel>(1026)->text(), "65");

  Option<QRadioButton>(1023)->click();
  EXPECT_EQ(state.settings.csvf, 1);
  EXPECT_TRUE(state.settingsChanged);
  state.settingsChanged = false;
  // As on the main panel, reselecting the current radio still marks a change.
  Option<QRadioButton>(1023)->click();  // already selected
  EXPECT_TRUE(state.settingsChanged);
  Option<QCheckBox>(1027)->click();
  // Each checkbox toggles its flag: actf 0 to 1 and delf to 0.
  Option<QCheckBox>(1028)->click();
  EXPECT_EQ(state.settings.actf, 1);
  EXPECT_EQ(state.settings.delf, 0);
  // The main panel's radios of the same numbers are other controls.
  EXPECT_EQ(state.settings.brdf, 0);
  panel->show();
  // Tab index 2 is the options page.
  qobject_cast<QTabWidget*>(Control(1000))->setCurrentIndex(2);
  test::SaveScreenshot(*panel, "options-page");
}

// Markdown is a third choice beside csvf's two: kept in tarvo-options.txt, never in eqdef.txt.
TEST_F(OptionsPageTest, MarkdownIsChosenInOurOwnSettings) {
  // Written before Load so that Load reads it.
  dir.Write("tarvo-options.txt", "result_format = markdown\r\n");
  Load(Warriors(3), "csvf = 1\r\n");
  EXPECT_EQ(Option<QRadioButton>(1030)->text(), "Markdown形式（チャット用）");
  EXPECT_TRUE(Option<QRadioButton>(1030)->isChecked());
  EXPECT_FALSE(Option<QRadioButton>(1023)->isChecked());

  // Choosing 1022 clears the Markdown choice in our own settings and stores csvf 0.
  Option<QRadioButton>(1022)->click();
  EXPECT_EQ(state.settings.csvf, 0);
  EXPECT_FALSE(state.ownSettings.markdownResult);
  EXPECT_TRUE(state.ownSettingsChanged);
  state.settingsChanged = false;
  state.ownSettingsChanged = false;
  // The Markdown radio touches only our own settings. csvf keeps its 0, and the same radio group
  // unchecks 1022.
  Option<QRadioButton>(1030)->click();
  EXPECT_TRUE(state.ownSettings.markdownResult);
  EXPECT_TRUE(state.ownSettingsChanged);
  EXPECT_FALSE(state.settingsChanged) << "eqdef.txt has nothing to say about Markdown";
  EXPECT_EQ(state.settings.csvf, 0);
  EXPECT_FALSE(Option<QRadioButton>(1022)->isChecked());

  // Forced so that SaveOnExit writes eqdef.txt too, and that file can be shown to hold no trace of
  // the Markdown choice.
  state.settingsChanged = true;
  test::RecordingReporter reporter;
  SaveOnExit(state, reporter);
  // tarvo-options.txt is written with all of its keys in a fixed order, including those that were
  // never set.
  EXPECT_EQ(dir.Read("tarvo-options.txt"),
            "result_format = markdown\r\nfollow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels "
            "= 0\r\n");
  std::string eqdef = dir.Read("eqdef.txt");
  EXPECT_NE(eqdef.find("csvf = 0\r\n"), std::string::npos);
  EXPECT_EQ(eqdef.find("result_format"), std::string::npos);
  EXPECT_EQ(eqdef.find("markdown"), std::string::npos);
}

TEST_F(OptionsPageTest, MemberMaximumIsBoundedByTheRoster) {
  Load(Warriors(40));
  struct Case {
    QString members;
    bool accepted;
  } cases[] = {{"39", false}, {"301", false}, {"", false}, {"0", false}, {"300", true}, {"40", true}};
  for (const Case& c : cases) {
    script.messages.clear();
    state.settingsChanged = false;
    std::vector<QString> ranges = EnterLimits(1013, {{1016, c.members}, {1017, "30"}});
    EXPECT_EQ(ranges, (std::vector<QString>{"（40～300）", "（2～80）"}));
    EXPECT_EQ(state.settingsChanged, c.accepted) << c.members.toStdString();
    if (c.accepted) {
      EXPECT_EQ(state.settings.memMax, c.members.toInt());
      EXPECT_EQ(Option<QLabel>(1024)->text(), c.members);
    } else {
      // Each refusal shows the member-limit message once and stores nothing.
      EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kMemberLimitOutOfRange)});
    }
  }
  EXPECT_EQ(state.groupCapacity, 25);  // a new maximum governs the group count from the next start
}

TEST_F(OptionsPageTest, AnInvalidRuleMaximumStoresNeither) {
  Load(Warriors(3));
  // A valid member maximum of 200 is not stored either when the rule maximum of 81 is out of
  // range. memMax keeps its 150 and rlMax its 30.
  EnterLimits(1013, {{1016, "200"}, {1017, "81"}});
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kRuleLimitOutOfRange)});
  EXPECT_EQ(state.settings.memMax, 150);
  EXPECT_EQ(state.settings.rlMax, 30);
  EXPECT_FALSE(state.settingsChanged);
  // The lower bound, 2, is accepted and shown on the page.
  EnterLimits(1013, {{1016, "200"}, {1017, "2"}});
  EXPECT_EQ(state.settings.rlMax, 2);
  EXPECT_EQ(Option<QLabel>(1025)->text(), "2");
}

TEST_F(OptionsPageTest, EmptyRosterStillNeedsAtLeastOneMember) {
  // With an empty roster the lower bound is 1, not 0, so "0" is still refused.
  Load("");
  std::vector<QString> ranges = EnterLimits(1013, {{1016, "0"}});
  EXPECT_EQ(ranges.front(), "（1～300）");
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kMemberLimitOutOfRange)});
}

TEST_F(OptionsPageTest, LevelMaximum) {
  Load(Warriors(3));
  struct Case {
    QString level;
    int stored;
  } cases[] = {{"0", 65}, {"101", 65}, {"", 65}, {"1234567", 65}, {"100", 100}, {"1", 1}};
  for (const Case& c : cases) {
    script.messages.clear();
    std::vector<QString> ranges = EnterLimits(1014, {{1016, c.level}});
    EXPECT_EQ(ranges, std::vector<QString>{"（1～100）"});
    EXPECT_EQ(state.settings.lvlMax, c.stored) << c.level.toStdString();
    EXPECT_EQ(script.messages.empty(), c.level == "100" || c.level == "1") << c.level.toStdString();
  }
  EXPECT_EQ(Option<QLabel>(1026)->text(), "1");
}

TEST_F(OptionsPageTest, CancelChangesNothingAndTheDialogsArePictured) {
  Load(Warriors(3));
  // Cancel through button 2, then through reject. Neither stores anything.
  script.dialogActions.push_back([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "TARVO - Limit change");
    platform::FindControl<QLineEdit>(&dialog, 1016)->setText("100");
    test::SaveScreenshot(dialog, "limit-dialog");
    platform::FindControl<QPushButton>(&dialog, 2)->click();
  });
  Option<QPushButton>(1013)->click();
  script.dialogActions.push_back([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "TARVO - Limit change");
    test::SaveScreenshot(dialog, "level-limit-dialog");
    dialog.reject();
  });
  Option<QPushButton>(1014)->click();
  EXPECT_EQ(state.settings.memMax, 150);
  EXPECT_FALSE(state.settingsChanged);
}

// Pressed through the window as a person presses them: while the result window is open the
// maximums cannot be changed, the level maximum can; once it closes, the maximums can again.
TEST_F(OptionsPageTest, WhileTheResultWindowIsOpenOnlyTheLevelMaximumCanBeChanged) {
  Load(Warriors(3));
  panel->Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  // A real click through the window opens the result window. The panel is then activated again so
  // that the later clicks reach it.
  test::ClickThroughWindow(Control<QPushButton>(1));
  ResultWindow* result = panel->Result();
  ASSERT_NE(result, nullptr);
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
  qobject_cast<QTabWidget*>(Control(1000))->setCurrentIndex(2);

  // Which dialog opened: only the maximums' dialog has the rule maximum's edit.
  std::vector<std::string> opened;
  auto noteTitle = [&opened](QDialog& dialog) {
    // Only the maximums dialog has control 1017, so its presence tells the two dialogs apart.
    opened.push_back(platform::FindControl(&dialog, 1017) ? "maximums" : "level");
  };
  auto press = [&](int id) {
    // Cleared each time so that an action left unused by a refused press cannot serve the next
    // dialog.
    script.dialogActions.clear();
    script.dialogActions.push_back(noteTitle);
    test::ClickThroughWindow(Option<QPushButton>(id));
  };
  press(1013);
  EXPECT_TRUE(opened.empty()) << "the maximums could be changed beside the result window";
  press(1014);
  EXPECT_EQ(opened, std::vector<std::string>{"level"});

  result->close();
  // Result() becomes null only once the close has been handled, so it is polled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Result() == nullptr; }));
  opened.clear();
  press(1013);
  EXPECT_EQ(opened, std::vector<std::string>{"maximums"});
  script.dialogActions.clear();
}

// The level dialog, opened through the window, says where levels above 100 come from, whichever /who
// form is read (its range is 1 to 100 until today's form is read).
TEST_F(OptionsPageTest, TheLevelDialogSaysThatLevelsAbove100NeedTodaysWhoForm) {
  // The first round reads the older /who form and the second reads today's form (current_who = 1,
  // written before Load). The range differs, 1–100 against 1–255, but the note is visible in both.
  for (bool currentWho : {false, true}) {
    if (currentWho) dir.Write("tarvo-options.txt", "current_who = 1\r\n");
    Load(Warriors(3));
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    qobject_cast<QTabWidget*>(Control(1000))->setCurrentIndex(2);
    std::vector<QString> shown;
    QString range;
    script.dialogActions.push_back([&](QDialog& dialog) {
      range = platform::FindControl<QLabel>(&dialog, 1026)->text();
      for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible()) shown.push_back(label->text());
      }
      if (currentWho) test::SaveScreenshot(dialog, "level-limit-dialog-note");
    });
    test::ClickThroughWindow(Option<QPushButton>(1014));
    EXPECT_EQ(range, currentWho ? "（1～255）" : "（1～100）");
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "※100を超えるレベルは、ログ入力設定の「新しい/who形式を読む」を\n"
                        "　 チェックしている場合のみ読み込まれます。"),
              shown.end())
        << "currentWho " << currentWho;
    // The panel is dropped before the state is replaced, so the next Load builds a new panel on
    // fresh state.
    panel.reset();
    state = State();
  }
}

// The language chosen on the page is kept in tarvo-options.txt and speaks at the next start; this run
// stays in the language it began in.
TEST_F(OptionsPageTest, EnglishChosenOnThePageIsSpokenFromTheNextStart) {
  Load(Warriors(3));
  panel->Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  Control<QTabWidget>(1000)->setCurrentIndex(2);
  auto* choice = Option<QComboBox>(1032);
  EXPECT_EQ(choice->currentText(), "日本語");
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
  // Focused by Tab, the combo box takes Down and moves from 日本語 to English.
  choice->setFocus(Qt::TabFocusReason);
  test::PressKeyInWindow(panel.get(), Qt::Key_Down);
  EXPECT_EQ(state.ownSettings.language, Language::kEnglish);
  EXPECT_TRUE(state.ownSettingsChanged);
  // The choice is stored, but this run's texts stay Japanese.
  EXPECT_EQ(Control<QPushButton>(1)->text(), "グループ作成") << "this run keeps its language";
  test::RecordingReporter reporter;
  SaveOnExit(state, reporter);
  EXPECT_NE(dir.Read("tarvo-options.txt").find("language = en\r\n"), std::string::npos);

  panel.reset();
  state = State();
  // The setting is read and applied before Load, as at the start of a run, so the new panel speaks
  // English.
  SetLanguage(ReadLanguageSetting(dir.Path()));
  Load(Warriors(3));
  EXPECT_EQ(Control<QPushButton>(1)->text(), "Create groups");
  EXPECT_EQ(Option<QComboBox>(1032)->currentText(), "English");
  EXPECT_EQ(Option<QComboBox>(1032)->itemText(0), "Japanese (日本語)") << "the way back, in Japanese too";
  // The language is shared by the whole process, so it is set back for the tests that follow.
  SetLanguage(Language::kJapanese);
}

}  // namespace
}  // namespace tarvo
