// A process killed at any moment while it saves the roster leaves the old roster or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/FileWriter.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

std::string Roster(char letter) {
  std::string roster;
  for (int line = 0; line < 200; ++line) roster += "WAR\t" + std::string(12, letter) + ":60,1\r\n";
  return roster;
}

TEST(SaveUnderKill, TheRosterIsAlwaysOneOfTheTwoWhole) {
  test::TempDir dir;
  const std::string older = Roster('A');
  const std::string newer = Roster('B');
  std::filesystem::path roster = dir / "tarvo.txt";
  ASSERT_TRUE(WriteFileAtomically(roster, older));
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    pid_t saver = ::fork();
    if (saver == 0) {
      for (bool useNewer = true;; useNewer = !useNewer) WriteFileAtomically(roster, useNewer ? newer : older);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    std::string now = dir.Read("tarvo.txt");
    ASSERT_TRUE(now == older || now == newer) << "round " << round << ": " << now.size() << " bytes";
  }
}

std::vector<std::string> Temporaries(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".tarvo.txt.") && name.size() == std::string(".tarvo.txt.XXXXXX").size()) {
      names.push_back(name);
    }
  }
  return names;
}

// A save killed after it made its temporary file leaves that file behind; the next process that
// saves the roster removes it, and a temporary that is not of our making stays.
TEST(SaveUnderKill, TheNextSaveRemovesWhatAKilledSaveLeft) {
  test::TempDir dir;
  std::filesystem::path roster = dir / "tarvo.txt";
  dir.Write(".tarvo.txt.bak", "the user's own");
  bool leftOne = false;
  for (int round = 0; round < 200 && !leftOne; ++round) {
    pid_t saver = ::fork();
    if (saver == 0) {
      for (char letter = 'A';; letter = letter == 'A' ? 'B' : 'A')
        WriteFileAtomically(roster, Roster(letter));
    }
    // Kill it while a temporary exists: most of a save's time lies between making it and the rename.
    while (Temporaries(dir).empty()) {
    }
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    leftOne = !Temporaries(dir).empty();
  }
  ASSERT_TRUE(leftOne);

  pid_t next = ::fork();
  if (next == 0) ::_exit(WriteFileAtomically(roster, Roster('C')) ? 0 : 1);
  int status = -1;
  ::waitpid(next, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read("tarvo.txt"), Roster('C'));
  EXPECT_EQ(dir.Read(".tarvo.txt.bak"), "the user's own");
}

}  // namespace
}  // namespace tarvo
