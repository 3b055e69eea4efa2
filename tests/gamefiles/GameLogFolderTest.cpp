// Where the log choosers open: the Logs folder of the game's install, when one of the usual places
// has it.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "gamefiles/GameLogFolder.h"
#include "support/FakeGameInstall.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

struct LogFolderCase {
  const char* what;
  std::vector<const char*> installs;    // folders under a temporary root, most likely first
  std::vector<const char*> logFolders;  // of those, the ones with a Logs folder
  std::vector<const char*> logFiles;    // of those, the ones where Logs is a file, not a folder
  const char* expected;                 // the install whose Logs is found, or null
};

class GameLogFolderTest : public testing::TestWithParam<LogFolderCase> {};

TEST_P(GameLogFolderTest, TheFirstInstallWithALogsFolderWins) {
  const LogFolderCase& c = GetParam();
  test::TempDir root;
  std::vector<std::filesystem::path> installs;
  for (const char* install : c.installs) installs.push_back(root / install);
  for (const char* install : c.logFolders) std::filesystem::create_directories(root / install / "Logs");
  for (const char* install : c.logFiles) {
    std::filesystem::create_directories(root / install);
    std::ofstream(root / install / "Logs") << "not a folder";
  }
  std::optional<std::filesystem::path> found = FirstGameLogFolder(installs);
  if (c.expected == nullptr) {
    EXPECT_EQ(found, std::nullopt);
  } else {
    EXPECT_EQ(found, root / c.expected / "Logs");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, GameLogFolderTest,
    testing::Values(LogFolderCase{"no install at all", {"A", "B"}, {}, {}, nullptr},
                    LogFolderCase{"the first place", {"A", "B"}, {"A", "B"}, {}, "A"},
                    LogFolderCase{"an install without logs is passed over", {"A", "B"}, {"B"}, {}, "B"},
                    LogFolderCase{"a file named Logs is no folder", {"A", "B"}, {"B"}, {"A"}, "B"},
                    LogFolderCase{"nothing to look at", {}, {}, {}, nullptr}),
    [](const testing::TestParamInfo<LogFolderCase>& param) {
      std::string name = param.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(GameInstallCandidates, TheLaunchersPlaceOnThisSystemIsFound) {
  test::FakeGameInstall game(true);
  EXPECT_EQ(FindGameLogFolder(), game.LogsFolder());
}

TEST(GameInstallCandidates, AnInstallThatNeverLoggedIsNotFound) {
  test::FakeGameInstall game(false);
  EXPECT_NE(FindGameLogFolder(), game.LogsFolder());
}

}  // namespace
}  // namespace tarvo
