// The fatal exit: the message of its code, status 1, and nothing saved.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <cstdlib>
#include <optional>

#include "app/FatalError.h"
#include "app/MainPanel.h"
#include "data/DataStore.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/ShellFixture.h"

namespace tarvo {
namespace {

TEST(FatalErrorDeathTest, ShowsTheMessageOfItsCodeAndEndsWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform::ModalScript script;
  EXPECT_EXIT(FatalError(kFatalAnomaly), testing::ExitedWithCode(1),
              "プログラム内で異常を検知しました。終了します。");
  EXPECT_EXIT(FatalError(kFatalMemory), testing::ExitedWithCode(1),
              "メモリ不足等により領域確保に失敗しました。終了します。");
  EXPECT_EXIT(FatalError(kFatalEnvironment), testing::ExitedWithCode(1),
              "環境不正により動作できません。終了します。");
  EXPECT_EXIT(FatalError(7), testing::ExitedWithCode(1), "^$");
}

// The dying child runs this test again from its start, in a process of its own. It must load and
// change the very directory that the parent looks at afterwards, so the parent names it in the
// environment that the child inherits.
constexpr const char* kSharedDirectory = "TARVO_TEST_FATAL_DIRECTORY";

TEST(FatalErrorDeathTest, SavesNothingOfARunningPanelWithChangedSettingsAndRoster) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::optional<test::TempDir> own;
  std::filesystem::path dir;
  if (qEnvironmentVariableIsSet(kSharedDirectory)) {
    dir = platform::ToPath(qEnvironmentVariable(kSharedDirectory));
  } else {
    own.emplace();
    dir = own->Path();
    qputenv(kSharedDirectory, platform::ToQString(dir).toUtf8());
  }
  const std::string roster = "WAR\tAa:60,1\tAb:60,1\r\n";
  if (own) {
    own->Write("eqcls.txt", test::ShippedClassFile());
    own->Write("eqrule.txt", "");
    own->Write("tarvo.txt", roster);
  }
  State state;
  test::RecordingReporter reporter;
  ASSERT_TRUE(LoadAll(state, dir, reporter));
  FixedSeed seeds{1};
  ProgramFatalStop fatal;
  platform::ModalScript script;
  MainPanel panel(state, seeds, fatal);
  panel.Start();
  // Closing the panel now would write both files.
  platform::FindControl<QCheckBox>(&panel, 1028)->click();
  state.members[0].participating = 0;
  state.membersChanged = true;
  ASSERT_TRUE(state.settingsChanged);

  EXPECT_EXIT(fatal.InternalError(), testing::ExitedWithCode(1), "");
  if (!own) return;
  qunsetenv(kSharedDirectory);
  EXPECT_FALSE(own->Exists("eqdef.txt"));
  EXPECT_EQ(own->Read("tarvo.txt"), roster);
}

}  // namespace
}  // namespace tarvo
