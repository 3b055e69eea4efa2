// The program as a process: one running copy, and stop signals that close it as the exit button does.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCheckBox>
#include <QLocalSocket>
#include <QTest>

#include <chrono>
#include <thread>

#include "support/ShellFixture.h"
#include "app/StopSignals.h"

namespace tarvo {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// Starts the program in `directory` under its own single-instance name.
pid_t StartProgram(const std::filesystem::path& directory, const std::string& instanceName) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("TARVO_INSTANCE_NAME", instanceName.c_str(), 1);
    ::execl(TARVO_PROGRAM_PATH, TARVO_PROGRAM_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// The exit status, or -1 when the process did not end in time (it is then killed).
int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

bool WaitUntilListening(const std::string& instanceName) {
  for (int attempt = 0; attempt < 250; ++attempt) {
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString(instanceName));
    if (probe.waitForConnected(100)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

TEST(ProgramProcess, ASecondCopyEndsAtOnceAndSigtermEndsTheFirstWithStatusZero) {
  TempDir data;
  data.Write("eqcls.txt", test::ShippedClassFile());
  data.Write("eqrule.txt", "");
  data.Write("tarvo.txt", "WAR\tAldo:60,1\r\n");
  std::string name = "tarvo-test-" + std::to_string(::getpid());
  pid_t first = StartProgram(data.Path(), name);
  ASSERT_TRUE(WaitUntilListening(name));

  // The second copy starts where nothing could be loaded: had it read a file, it would be waiting on
  // a message box now instead of ending.
  TempDir empty;
  EXPECT_EQ(WaitForExit(StartProgram(empty.Path(), name), 10s), 0);
  EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));

  ::kill(first, SIGTERM);
  EXPECT_EQ(WaitForExit(first, 10s), 0);
  EXPECT_FALSE(data.Exists("eqdef.txt"));  // nothing changed, nothing written
}

TEST(ProgramProcess, ANameLeftByACrashedCopyIsTakenOver) {
  TempDir data;
  data.Write("eqcls.txt", test::ShippedClassFile());
  std::string name = "tarvo-test-stale-" + std::to_string(::getpid());
  pid_t crashed = StartProgram(data.Path(), name);
  ASSERT_TRUE(WaitUntilListening(name));
  ::kill(crashed, SIGKILL);
  ::waitpid(crashed, nullptr, 0);

  pid_t next = StartProgram(data.Path(), name);
  EXPECT_TRUE(WaitUntilListening(name));
  ::kill(next, SIGTERM);
  EXPECT_EQ(WaitForExit(next, 10s), 0);
}

class StopSignalTest : public test::ShellTest {};

TEST_F(StopSignalTest, SigtermClosesThePanelAndSavesAChangedSetting) {
  Load(test::Warriors(3));
  panel->show();
  CloseOnStopSignals(*panel);
  Control<QCheckBox>(1028)->click();
  ::raise(SIGTERM);
  for (int i = 0; i < 100 && panel->isVisible(); ++i) QTest::qWait(10);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_NE(dir.Read("eqdef.txt").find("lvlf = 1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tarvo
