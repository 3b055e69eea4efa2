// The raid roster's lines as the game writes them, and the shapes that must be skipped.
#include "gamefiles/RaidRoster.h"

#include <gtest/gtest.h>

#include <string>

#include "support/DataFixtures.h"

namespace tarvo {
namespace {

// One parameterized line case: the line, the fault expected and, for a line that reads, the group,
// name, level and class code expected.
struct RaidLineCase {
  const char* what;
  std::string line;
  LineFault fault;
  int group = 0;
  std::string name = {};
  int level = 0;
  std::string classCode = {};
};

class RaidRosterLineTest : public testing::TestWithParam<RaidLineCase> {};

// The entry is compared only when no fault is expected.
TEST_P(RaidRosterLineTest, ReadsOrNamesTheFault) {
  const State state = test::StateWithShippedClasses();
  const RaidLineCase& c = GetParam();
  const RaidRosterLine read = ReadRaidRosterLine(c.line, state.classes);
  EXPECT_EQ(read.fault, c.fault) << c.what;
  if (c.fault != LineFault::kNone) return;
  EXPECT_EQ(read.entry.group, c.group);
  EXPECT_EQ(read.entry.name, c.name);
  EXPECT_EQ(read.entry.level, c.level);
  EXPECT_EQ(read.entry.classCode, c.classCode);
}

// The columns run group, name, level, class and then any number of flags. Four are needed, and
// flags or empty columns after them are accepted. Groups 0 to 12 read, while 13 and an empty group
// fail. A guild dump line has enough columns and fails as kGroup, because its first column is a
// name. A 17-letter name fails, and "6O" (letter O) is no level. Level 110 reads.
INSTANTIATE_TEST_SUITE_P(
    Lines, RaidRosterLineTest,
    testing::Values(
        RaidLineCase{"group leader", "1\tAbc\t60\tWarrior\tGroup Leader", LineFault::kNone, 1, "Abc", 60,
                     "WAR"},
        RaidLineCase{"no flags", "12\tDef\t65\tShadow Knight", LineFault::kNone, 12, "Def", 65, "SHD"},
        RaidLineCase{"in no group", "0\tGhi\t50\tBard\t", LineFault::kNone, 0, "Ghi", 50, "BRD"},
        RaidLineCase{"several flags and empty columns", "3\tJkl\t110\tCleric\tRaid Leader\t\tLooter\t",
                     LineFault::kNone, 3, "Jkl", 110, "CLR"},
        RaidLineCase{"three columns", "1\tAbc\t60", LineFault::kColumns},
        RaidLineCase{"a guild dump line", "Abc\t60\tWarrior\tMember\t\t03/04/24\tZone\t", LineFault::kGroup},
        RaidLineCase{"group 13", "13\tAbc\t60\tWarrior", LineFault::kGroup},
        RaidLineCase{"empty group", "\tAbc\t60\tWarrior", LineFault::kGroup},
        RaidLineCase{"name that does not fit", "1\tAbcdefghijklmnopq\t60\tWarrior", LineFault::kName},
        RaidLineCase{"level not a number", "1\tAbc\t6O\tWarrior", LineFault::kLevel},
        RaidLineCase{"unknown class", "1\tAbc\t60\tPirate", LineFault::kClass}));

// CR LF, LF and a lone CR (an old Mac editor's) all end a line; a file of lone CRs is not one long line.
TEST(RaidRosterTest, ReadsEveryLineEndAndCountsTheBadLines) {
  const State state = test::StateWithShippedClasses();
  for (std::string_view end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    const std::string e(end);
    // Three lines end with e, the last as well, and no empty fourth line is read or counted. "5x"
    // is Def's bad level.
    const RaidRoster roster = ReadRaidRoster(
        "1\tAbc\t60\tWarrior\tGroup Leader" + e + "1\tDef\t5x\tCleric" + e + "0\tGhi\t50\tBard" + e,
        state.classes);
    ASSERT_EQ(roster.entries.size(), 2u);
    EXPECT_EQ(roster.entries[0].name, "Abc");
    EXPECT_EQ(roster.entries[1].name, "Ghi");
    // Ghi's group 0 is read as a group like any other.
    EXPECT_EQ(roster.entries[1].group, 0);
    // Only Def's line is skipped.
    EXPECT_EQ(roster.skippedLines, 1);
  }
}

}  // namespace
}  // namespace tarvo
