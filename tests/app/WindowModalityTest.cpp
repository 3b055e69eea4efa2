// The main panel and the result window side by side, driven through the window system as a user
// drives them: a click or key that a modal window blocks never arrives.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <functional>

#include "Messages.h"
#include "pages/OptionsPage.h"
#include "result/ResultWindow.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::ClickThroughWindow;
using test::PressKeyInWindow;
using test::Warriors;

// Fixture is a template parameter, so inherited members are reached through this->, and Control
// needs the template keyword; the same helpers serve both the scripted and the unscripted shell.
template <typename Fixture>
class SideBySide : public Fixture {
 protected:
  // Starts the panel as the program does and opens the result window with its create-groups button.
  ResultWindow* OpenResultWindow(int members = 8) {
    this->Load(Warriors(members));
    this->panel->Start();
    // The click goes through the window system, so it reaches button 1 only if no modal window
    // blocks the panel.
    ClickThroughWindow(this->template Control<QPushButton>(1));
    // Result() is null when no window opened; callers assert on the returned pointer.
    ResultWindow* result = this->panel->Result();
    if (result != nullptr) {
      // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
      // returning void.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(result));
    }
    return result;
  }

  // Looks the button up in whichever result window is open now, so it needs one to be open.
  QPushButton* ResultButton(int id) const {
    return platform::FindControl<QPushButton>(this->panel->Result(), id);
  }

  // Holds when each filled slot lies in a group at or past min(groupCapacity, kGroupStorage) and
  // the filled slots number exactly participatingCount; a label in any group below that bound
  // returns false at once.
  bool EveryoneInSolo() const {
    const GroupingResult& result = this->state.result;
    int solo = 0;
    for (std::size_t g = 0; g < result.groups.size(); ++g) {
      for (const ResultSlot& slot : result.groups[g].slots) {
        if (slot.label.Empty()) continue;
        if (static_cast<int>(g) < std::min(this->state.groupCapacity, kGroupStorage)) return false;
        ++solo;
      }
    }
    return solo == this->state.participatingCount;
  }

  // Clicks 1028 on the panel and says whether the click arrived.
  bool PanelTakesAClick() {
    // Checkbox 1028 flips lvlf, so an unchanged value means the click never arrived; each call
    // that gets through flips the setting again.
    std::uint8_t before = this->state.settings.lvlf;
    ClickThroughWindow(this->template Control<QCheckBox>(1028));
    return this->state.settings.lvlf != before;
  }
};

using ScriptedSideBySide = SideBySide<test::ShellTest>;
using UnscriptedSideBySide = SideBySide<test::UnscriptedShellTest>;

TEST_F(ScriptedSideBySide, TheResultWindowTakesInputWhileThePanelRuns) {
  ResultWindow* result = OpenResultWindow();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(state.resultWindowOpen);
  // With eight members grouped normally, not everyone sits past the group bound yet.
  EXPECT_FALSE(EveryoneInSolo());
  ClickThroughWindow(ResultButton(1014));
  EXPECT_TRUE(EveryoneInSolo());
  // And the panel is still usable beside it.
  EXPECT_TRUE(PanelTakesAClick());
}

// The script runs the action while the member dialog is open, so both clicks happen under its
// modality.
TEST_F(ScriptedSideBySide, ADialogOfThePanelBlocksThePanelButNotTheResultWindow) {
  ASSERT_NE(OpenResultWindow(), nullptr);
  bool resultTookTheClick = false;
  // Both flags start at the failing value, so an action that never runs fails the test.
  bool panelTookTheClick = true;
  script.dialogActions.push_back([&](QDialog& memberDialog) {
    EXPECT_TRUE(memberDialog.isModal());
    ClickThroughWindow(ResultButton(1014));
    resultTookTheClick = EveryoneInSolo();
    panelTookTheClick = PanelTakesAClick();
  });
  ClickThroughWindow(PageControl<QPushButton>(101, 1001));
  // The action is removed once it runs; a leftover one means no dialog appeared.
  EXPECT_TRUE(script.dialogActions.empty()) << "the member dialog did not open";
  EXPECT_TRUE(resultTookTheClick);
  EXPECT_FALSE(panelTookTheClick);
}

// Unscripted, the message box runs its own event loop; the zero-delay timer fires inside it, where
// the box is the active modal widget.
TEST_F(UnscriptedSideBySide, AMessageOfTheResultWindowBlocksTheResultWindowButNotThePanel) {
  ResultWindow* result = OpenResultWindow();
  ASSERT_NE(result, nullptr);
  // With nobody participating, regrouping has no one to place and shows kNoParticipatingMembers.
  for (Member& member : state.members) member.participating = 0;
  state.participatingCount = 0;

  bool panelTookTheClick = false;
  bool resultStayedUnchanged = false;
  QString okText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(box->text().toStdString(), msg::kNoParticipatingMembers);
    // A copy taken before the blocked click is compared byte for byte afterwards, so any change to
    // the result shows.
    GroupingResult before = state.result;
    ClickThroughWindow(ResultButton(1014));
    resultStayedUnchanged = std::memcmp(&before, &state.result, sizeof before) == 0;
    panelTookTheClick = PanelTakesAClick();
    // The text is read while the box still exists; the click below closes it.
    okText = box->button(QMessageBox::Ok)->text();
    ClickThroughWindow(box->button(QMessageBox::Ok));
  });
  // Regrouping with nobody participating shows the message, owned by the result window, then closes it.
  ClickThroughWindow(ResultButton(1013));
  EXPECT_TRUE(panelTookTheClick);
  EXPECT_TRUE(resultStayedUnchanged);
  EXPECT_EQ(okText, "OK");
  // Answering the message also closes the result window.
  EXPECT_FALSE(state.resultWindowOpen);
}

// A question answered No makes ShowMessage return false.
TEST_F(UnscriptedSideBySide, QuestionsAnswerInJapaneseWhateverTheSystemLocale) {
  Load(Warriors(3));
  panel->Start();
  QStringList buttonTexts;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box";
    for (QAbstractButton* button : box->buttons()) buttonTexts << button->text();
    ClickThroughWindow(box->button(QMessageBox::No));
  });
  EXPECT_FALSE(platform::ShowMessage(panel.get(), MessageKind::kQuestion, "?"));
  // Sorting fixes the order whatever the button layout: いいえ sorts before はい by code point.
  buttonTexts.sort();
  ASSERT_EQ(buttonTexts.size(), 2);
  EXPECT_TRUE(buttonTexts[0].startsWith("いいえ")) << buttonTexts[0].toStdString();
  EXPECT_TRUE(buttonTexts[1].startsWith("はい")) << buttonTexts[1].toStdString();
}

// Every way of closing the result window runs the same closing steps.
struct CloseCase {
  // Names the case; the last argument of the instantiation turns it into the test's suffix.
  const char* what;
  std::function<void(ResultWindow&)> close;
};

class ResultWindowClosing : public ScriptedSideBySide, public testing::WithParamInterface<CloseCase> {};

// The capacity button on page 131 is off while the result window is open and comes back when it
// closes.
TEST_P(ResultWindowClosing, KeepsTheSizeClearsTheFlagAndEnablesTheCapacityButton) {
  ResultWindow* result = OpenResultWindow();
  ASSERT_NE(result, nullptr);
  auto* capacity = PageControl<QPushButton>(131, 1013);
  EXPECT_FALSE(capacity->isEnabled());
  // Cleared first, so a true value after closing proves the closing steps set it.
  state.settingsChanged = false;
  result->resize(700, 500);
  GetParam().close(*result);
  EXPECT_FALSE(state.resultWindowOpen);
  // Result() goes null only once the window is really closed, which may come a little later, hence
  // the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->Result() == nullptr; }))
      << "the window was hidden, not closed";
  EXPECT_TRUE(capacity->isEnabled());
  EXPECT_EQ(state.settings.lszw, 700);
  EXPECT_EQ(state.settings.lszh, 500);
  EXPECT_TRUE(state.settingsChanged);
  EXPECT_TRUE(panel->isVisible()) << "closing the result window must not close the program";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, ResultWindowClosing,
    testing::Values(CloseCase{"CloseButton",
                              [](ResultWindow& w) {
                                // Button 2 is the window's close button.
                                ClickThroughWindow(platform::FindControl<QPushButton>(&w, 2));
                              }},
                    CloseCase{"Escape", [](ResultWindow& w) { PressKeyInWindow(&w, Qt::Key_Escape); }},
                    CloseCase{"TitleBar", [](ResultWindow& w) { w.windowHandle()->close(); }}),
    [](const testing::TestParamInfo<CloseCase>& named) { return std::string(named.param.what); });

// lsmf = 1 opens the window maximised; closing it keeps the stored normal size 640 x 480 and flags
// no change.
TEST_F(ScriptedSideBySide, OpeningMaximisedKeepsTheNormalSizeAndChangesNoSetting) {
  Load(Warriors(8), "lsmf = 1\r\nlszw = 640\r\nlszh = 480\r\n");
  panel->Start();
  ClickThroughWindow(Control<QPushButton>(1));
  ResultWindow* result = panel->Result();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return result->isMaximized(); }));
  result->BringForward();
  EXPECT_TRUE(result->isMaximized()) << "bringing the window forward un-maximised it";
  result->close();
  EXPECT_EQ(state.settings.lszw, 640);
  EXPECT_EQ(state.settings.lszh, 480);
  EXPECT_EQ(state.settings.lsmf, 1);
  EXPECT_FALSE(state.settingsChanged);
}

// The area is the screen's space without reserved parts such as panels.
TEST_F(ScriptedSideBySide, TheResultWindowOpensCentredInTheFreeAreaOfThePanelsScreen) {
  ResultWindow* result = OpenResultWindow();
  ASSERT_NE(result, nullptr);
  QRect area = panel->screen()->availableGeometry();
  QPoint offCentre = result->geometry().center() - area.center();
  // QRect's centre rounds down on both sides.
  EXPECT_LE(std::abs(offCentre.x()), 2);
  EXPECT_LE(std::abs(offCentre.y()), 2);
}

TEST_F(ScriptedSideBySide, ThePanelHasTheFixedSizeOfADialog) {
  Load(Warriors(3));
  panel->Start();
  // Equal minimum and maximum sizes leave nothing to resize.
  EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
  EXPECT_FALSE(panel->windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace tarvo
