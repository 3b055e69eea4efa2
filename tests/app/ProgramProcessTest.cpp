// The program as a process: one running copy, and stop signals that close it as the exit button does.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QTest>

#include <chrono>
#include <thread>

#include "app/StopSignals.h"
#include "support/ShellFixture.h"

namespace tarvo {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// Starts the program in `directory`; copies that share `runtime` see each other as one user's copies.
// With `errors`, the program's standard error goes to that file.
pid_t StartProgram(const std::filesystem::path& directory, const std::filesystem::path& runtime,
                   const std::filesystem::path& errors = {}) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    if (!errors.empty()) {
      int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || ::dup2(fd, 2) < 0) ::_exit(127);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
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

bool WaitUntilListening(const std::filesystem::path& runtime) {
  for (int attempt = 0; attempt < 250; ++attempt) {
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString((runtime / "tarvo-instance").string()));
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
  TempDir runtime;
  pid_t first = StartProgram(data.Path(), runtime.Path());
  ASSERT_TRUE(WaitUntilListening(runtime.Path()));

  // The second copy starts where nothing could be loaded: had it read a file, it would be waiting on
  // a message box now instead of ending.
  TempDir empty;
  EXPECT_EQ(WaitForExit(StartProgram(empty.Path(), runtime.Path()), 10s), 0);
  EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));

  ::kill(first, SIGTERM);
  EXPECT_EQ(WaitForExit(first, 10s), 0);
  EXPECT_FALSE(data.Exists("eqdef.txt"));  // nothing changed, nothing written
}

TEST(ProgramProcess, ANameLeftByACrashedCopyIsTakenOver) {
  TempDir data;
  data.Write("eqcls.txt", test::ShippedClassFile());
  TempDir runtime;
  pid_t crashed = StartProgram(data.Path(), runtime.Path());
  ASSERT_TRUE(WaitUntilListening(runtime.Path()));
  ::kill(crashed, SIGKILL);
  ::waitpid(crashed, nullptr, 0);

  pid_t next = StartProgram(data.Path(), runtime.Path());
  EXPECT_TRUE(WaitUntilListening(runtime.Path()));
  ::kill(next, SIGTERM);
  EXPECT_EQ(WaitForExit(next, 10s), 0);
}

TEST(ProgramProcess, WithoutItsSingleInstanceChannelItRunsUnguardedAndSaysSo) {
  TempDir data;
  data.Write("eqcls.txt", test::ShippedClassFile());
  data.Write("eqrule.txt", "");
  data.Write("tarvo.txt", "WAR\tAldo:60,1\r\n");
  TempDir logs;
  std::filesystem::path errors = logs.Path() / "stderr.txt";
  // A file where the runtime folder should be: no socket can be made there, even by root.
  pid_t pid = StartProgram(data.Path(), errors, errors);
  bool said = QTest::qWaitFor(
      [&] { return logs.Read("stderr.txt").find("single-instance") != std::string::npos; }, 10000);
  EXPECT_TRUE(said) << logs.Read("stderr.txt");
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the program ended instead of running unguarded";
  ::kill(pid, SIGTERM);
  EXPECT_EQ(WaitForExit(pid, 10s), 0);
}

class StopSignalTest : public test::ShellTest {};

// The handler a signal has now.
void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST_F(StopSignalTest, SigtermClosesThePanelAndSavesAChangedSetting) {
  Load(test::Warriors(3));
  panel->show();
  StopSignals stopSignals;
  stopSignals.CloseOnStop(*panel);
  Control<QCheckBox>(1028)->click();
  ::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }));
  EXPECT_NE(dir.Read("eqdef.txt").find("lvlf = 1\r\n"), std::string::npos);
}

TEST_F(StopSignalTest, TheHandlersThatWereThereComeBackWhenTheCatchEnds) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ASSERT_EQ(HandlerOf(signal), SIG_DFL) << signal;
  {
    StopSignals stopSignals;
    EXPECT_NE(HandlerOf(SIGINT), SIG_DFL);
  }
  // Ctrl-C ends the test binary again as it ends any program.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) EXPECT_EQ(HandlerOf(signal), SIG_DFL) << signal;
}

}  // namespace
}  // namespace tarvo
