// Damaged and hostile data directories: every one loads correctly or stops with its reader's message,
// in bounded memory, and nothing is ever touched outside the data directory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "Messages.h"
#include "data/DataStore.h"
#include "data/RuleFiles.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

using test::RecordingReporter;
using test::TempDir;

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

struct Loaded {
  bool ok;
  std::vector<std::string> messages;
  State state;
};

// Loads a directory holding the shipped class file, an empty catalogue and the given file.
Loaded LoadWith(const char* file, const std::string& bytes) {
  TempDir dir;
  dir.Write("eqcls.txt", test::ShippedClassFile());
  dir.Write("eqrule.txt", "");
  dir.Write("tarvo.txt", "");
  dir.Write(file, bytes);
  Loaded loaded;
  RecordingReporter reporter;
  loaded.ok = LoadAll(loaded.state, dir.Path(), reporter);
  loaded.messages = reporter.Texts();
  return loaded;
}

TEST(HostileFiles, StrangeBytesGetTheReadersMessages) {
  struct Case {
    const char* file;
    std::string bytes;
    std::string_view message;  // empty: loads
  } cases[] = {
      {"tarvo.txt", Bytes("WAR\tAl\0do\r\n"), msg::kMemberNameBadChar},
      {"tarvo.txt", "WAR\tAldo\rWAR\tBeren\r\n", msg::kMemberNameBadChar},
      {"tarvo.txt", "WAR\tAldo\x1A\r\n", msg::kMemberNameBadChar},
      {"tarvo.txt", "WAR\tAldo:60,1", {}},
      {"eqdef.txt", Bytes("chkf = 1\0garbage\r\n"), {}},
      {"eqdef.txt", "chkf = 1\rrscf = 0\r\n", {}},
      {"eqdef.txt", "\x1A", msg::kOptionsFileMalformed},
      {"eqrule.txt", Bytes("Na\0me\tfile.txt\r\n"), {}},
      {"eqrule.txt", "Name\tsub/file.txt", msg::kCatalogueMalformed},
      {"eqcls.txt", Bytes("???\tA,B,C,D\t000000\t00\0\x30\x30\r\n"), msg::kClassFileMalformed},
      {"eqcls.txt", "???\tA,B,C,D\t000000\t000000", {}},
  };
  for (const Case& c : cases) {
    Loaded loaded = LoadWith(c.file, c.bytes);
    EXPECT_EQ(loaded.ok, c.message.empty()) << c.file << ": " << c.bytes;
    if (!c.message.empty()) {
      EXPECT_EQ(loaded.messages, std::vector<std::string>{std::string(c.message)}) << c.bytes;
    }
  }
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A file far larger than any real one, as one endless line: the reader holds a bounded piece of it
// at a time and stops with its message.
TEST(HostileFiles, HugeLinesAreReadInBoundedMemory) {
  for (const char* file : {"tarvo.txt", "eqcls.txt", "eqdef.txt", "eqrule.txt"}) {
    TempDir dir;
    dir.Write("eqcls.txt", test::ShippedClassFile());
    {
      std::ofstream big(dir / file, std::ios::binary);
      std::string chunk(1 << 20, ' ');
      big << "WAR";
      for (int i = 0; i < 96; ++i) big << chunk;
      big << "Aldo\r\n";
    }
    long before = PeakResidentKiB();
    State state;
    RecordingReporter reporter;
    EXPECT_FALSE(LoadAll(state, dir.Path(), reporter)) << file;
    ASSERT_FALSE(reporter.shown.empty());
    EXPECT_EQ(reporter.shown.back().kind, MessageKind::kError) << file;
    EXPECT_LT(PeakResidentKiB() - before, 48 * 1024) << file;
  }
}

TEST(HostileFiles, RuleFileNamesNeverReachOutsideTheDataDirectory) {
  TempDir root;
  std::filesystem::create_directories(root / "data");
  std::filesystem::create_directories(root / "sibling");
  State state;
  state.dataDirectory = root / "data";
  state.classes = test::StateWithShippedClasses().classes;
  RecordingReporter reporter;
  EditorSlots slots;
  slots[0][0] = "WAR";
  state.ruleBeingEdited = -1;
  for (const char* name : {"../sibling/rule.txt", "/tmp/../../sibling.txt", "..", ".", "", "sub/x.txt"}) {
    EXPECT_FALSE(WriteRuleFile(state, reporter, slots, std::string("R") + name, name)) << name;
  }
  // A catalogue entry naming a path outside (as a hand-edited catalogue might) is refused at load and
  // so never read or deleted; a rule removed from memory with such a name deletes nothing.
  std::ofstream(root / "sibling" / "victim.txt") << "keep";
  UserRule hostile;
  hostile.name.Assign("Hostile");
  hostile.fileName.Assign("../sibling/victim.txt");
  state.rules = {hostile};
  EXPECT_FALSE(ReadRuleFile(state, 0, reporter));
  DeleteRuleFiles(state, 0, reporter);
  EXPECT_EQ(TempDir::ReadFile(root / "sibling" / "victim.txt"), "keep");
  std::size_t siblingEntries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root / "sibling"))
    ++siblingEntries;
  EXPECT_EQ(siblingEntries, 1u);
}

TEST(HostileFiles, ADirectoryWhereAFileShouldBeDoesNotOpen) {
  TempDir dir;
  dir.Write("eqcls.txt", test::ShippedClassFile());
  std::filesystem::create_directories(dir / "tarvo.txt");
  std::filesystem::create_directories(dir / "eqrule.txt");
  State state;
  RecordingReporter reporter;
  EXPECT_TRUE(LoadAll(state, dir.Path(), reporter));
  EXPECT_EQ(reporter.Texts(), (std::vector<std::string>{std::string(msg::kCatalogueUnreadable),
                                                        std::string(msg::kMemberFileUnreadable)}));
}

}  // namespace
}  // namespace tarvo
