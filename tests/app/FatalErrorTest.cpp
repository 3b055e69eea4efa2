// The fatal exit: the message of its code, status 1, and nothing saved.
#include <gtest/gtest.h>

#include "app/FatalError.h"
#include "data/DataStore.h"
#include "platform/Modal.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

TEST(FatalErrorDeathTest, ShowsTheMessageOfItsCodeAndEndsWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform::ModalScript script;
  EXPECT_EXIT(FatalError(kFatalAnomaly), testing::ExitedWithCode(1), "プログラム内で異常を検知しました。終了します。");
  EXPECT_EXIT(FatalError(kFatalMemory), testing::ExitedWithCode(1), "メモリ不足等により領域確保に失敗しました。終了します。");
  EXPECT_EXIT(FatalError(kFatalEnvironment), testing::ExitedWithCode(1), "環境不正により動作できません。終了します。");
  EXPECT_EXIT(FatalError(7), testing::ExitedWithCode(1), "^$");
}

TEST(FatalErrorDeathTest, SavesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempDir dir;
  State state;
  state.dataDirectory = dir.Path();
  state.settingsChanged = true;
  platform::ModalScript script;
  ProgramFatalStop fatal;
  EXPECT_EXIT(fatal.InternalError(), testing::ExitedWithCode(1), "");
  EXPECT_FALSE(dir.Exists("eqdef.txt"));
}

}  // namespace
}  // namespace tarvo
