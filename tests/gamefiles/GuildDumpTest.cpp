// The guild dump's lines as the game writes them, and the shapes that must be skipped.
#include "gamefiles/GuildDump.h"

#include <gtest/gtest.h>

#include <string>

#include "support/DataFixtures.h"

namespace tarvo {
namespace {

// One parameterized line case: the line, the fault expected and, for a line that reads, the fields
// expected. The defaulted fields only matter when the fault is kNone, because the test stops
// comparing after the fault for any other case.
struct GuildLineCase {
  const char* what;
  std::string line;
  LineFault fault;
  std::string name = {};
  int level = 0;
  std::string classCode = {};
  bool alt = false;
  // The cases expect two-digit years "24", "23" and "05" to read as 2024, 2023 and 2005, "99" as
  // 1999, and a four-digit "2024" to stand as written.
  CivilDate lastOn = {};
};

class GuildDumpLineTest : public testing::TestWithParam<GuildLineCase> {};

// Each case reads one line, without its line end, against the shipped class table. The entry is
// compared only when no fault is expected, since a faulted line's entry is never looked at.
TEST_P(GuildDumpLineTest, ReadsOrNamesTheFault) {
  const State state = test::StateWithShippedClasses();
  const GuildLineCase& c = GetParam();
  const GuildDumpLine read = ReadGuildDumpLine(c.line, state.classes);
  EXPECT_EQ(read.fault, c.fault) << c.what;
  if (c.fault != LineFault::kNone) return;
  EXPECT_EQ(read.entry.name, c.name);
  EXPECT_EQ(read.entry.level, c.level);
  EXPECT_EQ(read.entry.classCode, c.classCode);
  EXPECT_EQ(read.entry.alt, c.alt);
  EXPECT_EQ(read.entry.lastOn, c.lastOn);
}

// The columns run name, level, class, rank, alt flag "A", last-on date, zone and note. Eight are
// needed, and more are accepted. A 17-letter name fails, and so do levels 0 and 256, while 105
// reads. Class names match only in their exact case and map to codes ("Shadow Knight" to SHD,
// "Arch Mage" to MAG), and "Unknown" is refused. The date reads as month/day/year, so 02/30/24
// fails while 02/29/2024, a leap day, reads.
INSTANTIATE_TEST_SUITE_P(
    Lines, GuildDumpLineTest,
    testing::Values(
        GuildLineCase{"plain",
                      "Abc\t60\tWarrior\tMember\t\t03/04/24\tPlane of Knowledge\tmain tank",
                      LineFault::kNone,
                      "Abc",
                      60,
                      "WAR",
                      false,
                      {2024, 3, 4}},
        GuildLineCase{"multi-word class, alt",
                      "Def\t65\tShadow Knight\tOfficer\tA\t12/31/23\tThe Nexus\t",
                      LineFault::kNone,
                      "Def",
                      65,
                      "SHD",
                      true,
                      {2023, 12, 31}},
        GuildLineCase{"every optional column empty",
                      "Ghi\t1\tBard\t\t\t01/01/05\t\t",
                      LineFault::kNone,
                      "Ghi",
                      1,
                      "BRD",
                      false,
                      {2005, 1, 1}},
        GuildLineCase{"extra trailing columns",
                      "Jkl\t105\tArch Mage\tMember\t\t07/15/99\tZone\tnote\tpersonal\ton\t5",
                      LineFault::kNone,
                      "Jkl",
                      105,
                      "MAG",
                      false,
                      {1999, 7, 15}},
        GuildLineCase{"four-digit year",
                      "Mno\t50\tCleric\tMember\t\t02/29/2024\tZone\t",
                      LineFault::kNone,
                      "Mno",
                      50,
                      "CLR",
                      false,
                      {2024, 2, 29}},
        GuildLineCase{"seven columns", "Abc\t60\tWarrior\tMember\t\t03/04/24\tZone", LineFault::kColumns},
        GuildLineCase{"a raid roster line", "1\tAbc\t60\tWarrior\tGroup Leader", LineFault::kColumns},
        GuildLineCase{"name longer than a member's", "Abcdefghijklmnopq\t60\tWarrior\tM\t\t03/04/24\tZ\t",
                      LineFault::kName},
        GuildLineCase{"name with a digit", "Abc1\t60\tWarrior\tM\t\t03/04/24\tZ\t", LineFault::kName},
        GuildLineCase{"empty name", "\t60\tWarrior\tM\t\t03/04/24\tZ\t", LineFault::kName},
        GuildLineCase{"level not a number", "Abc\tsixty\tWarrior\tM\t\t03/04/24\tZ\t", LineFault::kLevel},
        GuildLineCase{"level zero", "Abc\t0\tWarrior\tM\t\t03/04/24\tZ\t", LineFault::kLevel},
        GuildLineCase{"level past what the roster holds", "Abc\t256\tWarrior\tM\t\t03/04/24\tZ\t",
                      LineFault::kLevel},
        GuildLineCase{"unknown class", "Abc\t60\tNecromancer Lord\tM\t\t03/04/24\tZ\t", LineFault::kClass},
        GuildLineCase{"the unknown class's own name", "Abc\t60\tUnknown\tM\t\t03/04/24\tZ\t",
                      LineFault::kClass},
        GuildLineCase{"class in another case", "Abc\t60\twarrior\tM\t\t03/04/24\tZ\t", LineFault::kClass},
        GuildLineCase{"impossible date", "Abc\t60\tWarrior\tM\t\t02/30/24\tZ\t", LineFault::kDate},
        GuildLineCase{"date in another form", "Abc\t60\tWarrior\tM\t\t2024-03-04\tZ\t", LineFault::kDate}));

// CR LF, LF and a lone CR (an old Mac editor's) all end a line; a file of lone CRs is not one long line.
TEST(GuildDumpTest, CountsSkippedLinesAndReadsEveryLineEnd) {
  const State state = test::StateWithShippedClasses();
  // The same text is built with each line end in turn, so with "\r" the doubled end "\r\r" is two
  // lone CRs, not one CR LF.
  for (std::string_view end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    const std::string e(end);
    // e + e leaves an empty line between the two good lines. The file has four lines, two of which
    // read and one of which ("Bad", level "x") faults. The empty line is neither an entry nor a
    // skipped line, so the count stays at 1.
    const std::string bytes = "Abc\t60\tWarrior\tMember\t\t03/04/24\tZone\t" + e + e +
                              "Bad\tx\tWarrior\tMember\t\t03/04/24\tZone\t" + e +
                              // no line end at the end of the file
                              "Def\t65\tShadow Knight\tOfficer\tA\t12/31/23\tZone\tnote";
    // ReadGuildDump takes the whole file as one string and keeps the good entries in file order.
    const GuildDump dump = ReadGuildDump(bytes, state.classes);
    ASSERT_EQ(dump.entries.size(), 2u);
    EXPECT_EQ(dump.entries[0].name, "Abc");
    EXPECT_EQ(dump.entries[1].name, "Def");
    EXPECT_EQ(dump.entries[1].classCode, "SHD");
    EXPECT_EQ(dump.skippedLines, 1);
  }
}

// Neither line has a tab, so both fail and both are counted. The final "\n" adds no third, empty
// line to the count.
TEST(GuildDumpTest, TextThatIsNoDumpReadsNothing) {
  const State state = test::StateWithShippedClasses();
  const GuildDump dump = ReadGuildDump("Dear diary,\ntoday we raided.\n", state.classes);
  EXPECT_TRUE(dump.entries.empty());
  EXPECT_EQ(dump.skippedLines, 2);
}

}  // namespace
}  // namespace tarvo
