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

}  // namespace
}  // namespace tarvo
