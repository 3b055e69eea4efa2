// A data file that exists but could not be read at start-up (a FIFO, no permission) is never written
// over in that run: its save is refused with a message, and the other files save as usual.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Messages.h"
#include "data/DataStore.h"
#include "data/RuleFiles.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::RecordingReporter;
using test::TempDir;

constexpr uid_t kNobody = 65534;

enum class Obstacle { kFifo, kNoPermission };

// Runs `body` in a child process, as an unprivileged user where we are root (root reads any file);
// the child's exit status.
int InChild(bool unprivileged, const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Loads the directory, changes the roster and a setting, saves them and adds a rule: 0 when the only
// message after loading is `expected`.
int ChangeAndSave(const std::filesystem::path& directory, const std::string& expected) {
  State state;
  RecordingReporter reporter;
  if (!LoadAll(state, directory, reporter)) return 2;
  reporter.shown.clear();
  state.members.push_back(test::MakeMember("CLR", "Beren"));
  state.membersChanged = true;
  state.settings.lop1 = 1;
  state.settingsChanged = true;
  SaveOnExit(state, reporter);
  EditorSlots slots;
  slots[0][0] = "WAR";
  state.ruleBeingEdited = -1;
  WriteRuleFile(state, reporter, slots, "New", "new.txt");
  return reporter.Texts() == std::vector<std::string>{expected} ? 0 : 3;
}

TEST(UnreadableFiles, AreNeverWrittenOverWhileTheOthersSave) {
  struct Case {
    const char* file;
    Obstacle obstacle;
  } cases[] = {
      {"tarvo.txt", Obstacle::kFifo},  {"tarvo.txt", Obstacle::kNoPermission},
      {"eqdef.txt", Obstacle::kFifo},  {"eqdef.txt", Obstacle::kNoPermission},
      {"eqrule.txt", Obstacle::kFifo}, {"eqrule.txt", Obstacle::kNoPermission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) +
                 (c.obstacle == Obstacle::kFifo ? " as a FIFO" : " without permission"));
    TempDir dir;
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    dir.Write("eqcls.txt", test::ShippedClassFile());
    dir.Write("tarvo.txt", "WAR\tAldo:60,1\r\n");
    dir.Write("eqrule.txt", "Raid\traid.txt\r\n");
    const std::filesystem::path blocked = dir / c.file;
    std::filesystem::remove(blocked);
    if (c.obstacle == Obstacle::kFifo) {
      ASSERT_EQ(::mkfifo(blocked.c_str(), 0644), 0);
    } else {
      dir.Write(c.file, "original\r\n");
      std::filesystem::permissions(blocked, std::filesystem::perms::none);
    }

    const std::string expected = FormatMessage(msg::kUnreadableFileNotWritten, {std::string_view(c.file)});
    EXPECT_EQ(
        InChild(c.obstacle == Obstacle::kNoPermission, [&] { return ChangeAndSave(dir.Path(), expected); }),
        0);

    if (c.obstacle == Obstacle::kFifo) {
      EXPECT_TRUE(std::filesystem::is_fifo(blocked));
    } else {
      std::filesystem::permissions(blocked, std::filesystem::perms::owner_read);
      EXPECT_EQ(dir.Read(c.file), "original\r\n");
    }
    const std::string file = c.file;
    if (file != "tarvo.txt") {
      EXPECT_NE(dir.Read("tarvo.txt").find("Beren"), std::string::npos);
    }
    if (file != "eqdef.txt") {
      EXPECT_NE(dir.Read("eqdef.txt").find("lop1 = 1"), std::string::npos);
    }
    if (file != "eqrule.txt") {
      EXPECT_EQ(dir.Read("eqrule.txt"), "Raid\traid.txt\r\nNew\tnew.txt\r\n");
    }
    // A rule that its catalogue cannot list does not stay behind.
    EXPECT_EQ(dir.Exists("new.txt"), file != "eqrule.txt");
  }
}

// "File missing, start empty" stays: a missing roster is created at the first save.
TEST(UnreadableFiles, AMissingFileIsNoObstacle) {
  TempDir dir;
  dir.Write("eqcls.txt", test::ShippedClassFile());
  State state;
  RecordingReporter reporter;
  ASSERT_TRUE(LoadAll(state, dir.Path(), reporter));
  reporter.shown.clear();
  state.members.push_back(test::MakeMember("CLR", "Beren"));
  state.membersChanged = true;
  SaveOnExit(state, reporter);
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_EQ(dir.Read("tarvo.txt"), "CLR\tBeren:60,1\r\n");
}

}  // namespace
}  // namespace tarvo
