// What the officer changes is on disk within a second, not only at exit, so a crash loses nothing; a
// save that cannot be made is said once, not every second.
#include <QCheckBox>
#include <QTest>

#include "app/AutoSave.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::Warriors;

constexpr int kWaitMs = 5 * AutoSave::kIntervalMs;

class AutoSaveTest : public test::ShellTest {};

TEST_F(AutoSaveTest, AChangeIsSavedWithinASecondWhileTheProgramRuns) {
  Load(Warriors(3));
  panel->Start();
  AutoSave autoSave(state, nullptr, panel.get());
  const std::string before = dir.Read("tarvo.txt");
  // A setting clicked on the panel, and a member switched out.
  test::ClickThroughWindow(Control<QCheckBox>(1028));
  state.members[0].participating = 0;
  state.participatingCount = 2;
  state.membersChanged = true;
  EXPECT_TRUE(QTest::qWaitFor([&] { return dir.Read("tarvo.txt") != before; }, kWaitMs));
  EXPECT_EQ(dir.Read("tarvo.txt"), "WAR\tAa:60,0\tAb:60,1\tAc:60,1\r\n");
  EXPECT_TRUE(dir.Exists("eqdef.txt")) << "the setting clicked";
  EXPECT_FALSE(state.membersChanged);
  EXPECT_FALSE(state.settingsChanged);
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(AutoSaveTest, ALostLockSavesNothingAndIsSaidOnce) {
  Load(Warriors(2));
  panel->Start();
  int asked = 0;
  AutoSave autoSave(
      state,
      [&](Reporter& reporter) {
        ++asked;
        reporter.Show(MessageKind::kError, "lock lost");
        return false;
      },
      panel.get());
  const std::string before = dir.Read("tarvo.txt");
  state.members[0].participating = 0;
  state.membersChanged = true;
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked >= 3; }, kWaitMs));
  EXPECT_EQ(dir.Read("tarvo.txt"), before);
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{"lock lost"});
  EXPECT_TRUE(state.membersChanged) << "still to be saved when it can be";
}

}  // namespace
}  // namespace tarvo
