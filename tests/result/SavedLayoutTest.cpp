// Saved layouts of the grid: the file text, what a damaged file is, reading without ever blocking,
// and putting a layout back on a roster that changed since.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "grouping/ResultPlacement.h"
#include "result/ResultRows.h"
#include "result/SavedLayout.h"
#include "support/DataFixtures.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

class SavedLayoutTest : public testing::Test {
 protected:
  // Eight members; A B C in group 1, D in group 2, E in Solo row 1 slot 3 and F in Solo row 2 slot 1.
  // G and H take part but are not seated.
  SavedLayoutTest() : state(test::StateWithShippedClasses()) {
    // All eight members are warriors, so each row reads as the first letters of the names seated
    // in it.
    const char* names[] = {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh"};
    for (const char* name : names) state.members.push_back(test::MakeMember("WAR", name));
    state.participatingCount = 8;
    ClearResult(state);
    // The arguments are group, zero-based slot and member index: E goes to slot 2 of the first
    // Solo row, which the file writes as slot 3.
    PlaceMember(state, 0, 0, 0, true);
    PlaceMember(state, 0, 1, 1, true);
    PlaceMember(state, 0, 2, 2, true);
    PlaceMember(state, 1, 0, 3, true);
    PlaceMember(state, Solo(), 2, 4, true);
    PlaceMember(state, Solo() + 1, 0, 5, true);
  }

  // Solo rows come after the regular groups, so the first Solo row's group index equals
  // groupCapacity.
  int Solo() const { return state.groupCapacity; }
  std::string Row(int group) const { return test::RowLetters(state, group); }
  // Joins group 1, group 2 and the first two Solo rows with '|', one letter or '-' per slot, e.g.
  // "ABC---|D-----|--E---|F-----" for the fixture.
  std::string Rows() const { return Row(0) + "|" + Row(1) + "|" + Row(Solo()) + "|" + Row(Solo() + 1); }

  // Fails the test, naming the line ParseSavedLayout reports, when the text does not parse, and
  // then returns an empty layout so the test can go on.
  SavedLayout Parse(const std::string& text) {
    int badLine = -1;
    std::optional<SavedLayout> layout = ParseSavedLayout(text, badLine);
    EXPECT_TRUE(layout) << text << " bad line " << badLine;
    return layout.value_or(SavedLayout{});
  }

  State state;
};

// A header line, then one line per seated member: G or S with the one-based group or Solo row
// number, a tab, the one-based slot, a tab, the name, each line ended by CR LF.
const std::string kSaved =
    "TARVO layout 1\r\nG1\t1\tAa\r\nG1\t2\tBb\r\nG1\t3\tCc\r\nG2\t1\tDd\r\nS1\t3\tEe\r\nS2\t1\tFf\r\n";

TEST_F(SavedLayoutTest, WritesEachSeatedMemberByName) {
  EXPECT_EQ(FormatSavedLayout(state), kSaved);
}

TEST_F(SavedLayoutTest, PutsTheLayoutBackAndSendsTheUnseatedToSolo) {
  ClearResult(state);
  // An empty list means every name in the layout was placed.
  EXPECT_EQ(ApplySavedLayout(state, Parse(kSaved)), std::vector<std::string>{});
  // G and H, in the layout nowhere, take the first free Solo cells.
  EXPECT_EQ(Rows(), "ABC---|D-----|GHE---|F-----");
  EXPECT_EQ(state.result.groups[0].memberCount, 3);
  EXPECT_EQ(state.result.groups[static_cast<std::size_t>(Solo())].memberCount, 3);
  // Only groups 1 and 2 hold members, so two groups are active.
  EXPECT_EQ(state.result.activeGroupCount, 2);
}

TEST_F(SavedLayoutTest, LeavesOutWhoIsGoneOrNotTakingPartAndClosesTheGaps) {
  state.members[1].participating = 0;  // Bb
  state.participatingCount = 7;
  // Seats are listed out of order, Zz is not on the roster and Bb no longer takes part; lines
  // ending in LF alone parse too.
  const std::string layout =
      "TARVO layout 1\nG1\t6\tCc\nG1\t2\tBb\nG1\t1\tZz\nG1\t4\tAa\nS2\t5\tFf\nS1\t2\tDd\n";
  // The names left out come back: Zz, who is not on the roster, and Bb, who is not taking part.
  EXPECT_EQ(ApplySavedLayout(state, Parse(layout)), (std::vector<std::string>{"Zz", "Bb"}));
  // Group 1: A (slot 4) before C (slot 6), closed up; Solo rows keep their slots; E, G and H unseated.
  EXPECT_EQ(Rows(), "AC----|------|EDGH--|----F-");
}

TEST_F(SavedLayoutTest, SeatsBeyondTodaysGroupsGoToSolo) {
  // With two groups, G3 is beyond today's groups, and the Solo rows start at index 2.
  state.groupCapacity = 2;
  const std::string layout = "TARVO layout 1\r\nG3\t1\tAa\r\nS3\t1\tBb\r\nG2\t1\tCc\r\n";
  EXPECT_EQ(ApplySavedLayout(state, Parse(layout)), std::vector<std::string>{});
  // A and B, whose seats do not exist, go to the first free Solo cells ahead of the unseated D to
  // H; C keeps its seat in group 2, and a full Solo row of six carries H to row 2.
  EXPECT_EQ(Row(0) + "|" + Row(1) + "|" + Row(2) + "|" + Row(3), "------|C-----|ABDEFG|H-----");
}

TEST_F(SavedLayoutTest, DamagedTextsNameTheirFirstWrongLine) {
  struct Case {
    const char* text;
    int badLine;
  } cases[] = {
      {"", 1},
      {"G1\t1\tAa\r\n", 1},
      {"TARVO layout 2\r\n", 1},
      {"TARVO layout 1\r\nG1\t1\r\n", 2},
      {"TARVO layout 1\r\nG1\t1\tAa\tx\r\n", 2},
      {"TARVO layout 1\r\nG1\t7\tAa\r\n", 2},
      {"TARVO layout 1\r\nG1\t0\tAa\r\n", 2},
      {"TARVO layout 1\r\nG0\t1\tAa\r\n", 2},
      {"TARVO layout 1\r\nG51\t1\tAa\r\n", 2},
      {"TARVO layout 1\r\nX1\t1\tAa\r\n", 2},
      {"TARVO layout 1\r\nG\t1\tAa\r\n", 2},
      {"TARVO layout 1\r\nG+1\t1\tAa\r\n", 2},
      {"TARVO layout 1\r\nG1\t 1\tAa\r\n", 2},
      {"TARVO layout 1\r\nG1\t1\t\r\n", 2},
      {"TARVO layout 1\r\nG1\t1\tAbcdefghijklmnopqrstu\r\n", 2},
      {"TARVO layout 1\r\nG1\t1\tA\x01\r\n", 2},
      {"TARVO layout 1\r\nG1\t1\tAa\r\n\r\nS1\t1\tBb\r\nG1\t1\tCc\r\n", 5},
  };
  for (const Case& c : cases) {
    // badLine starts at 0 so that each case shows it was set.
    int badLine = 0;
    EXPECT_FALSE(ParseSavedLayout(c.text, badLine)) << c.text;
    EXPECT_EQ(badLine, c.badLine) << c.text;
  }
  int badLine = -1;
  // LF endings, a blank line, a missing final line end and a nineteen-letter name are accepted,
  // and success sets badLine to 0.
  EXPECT_TRUE(ParseSavedLayout("TARVO layout 1\nS1\t1\tAbcdefghijklmnopqrs\n\nG1\t1\tAa", badLine));
  EXPECT_EQ(badLine, 0);
}

TEST_F(SavedLayoutTest, ReadsOnlyRegularFilesAndNeverWaits) {
  test::TempDir dir;
  dir.Write("ok.txt", kSaved);
  dir.Write("big.txt", "TARVO layout 1\r\n" + std::string(300 * 1024, 'x'));
  dir.Write("bad.txt", "TARVO layout 1\r\nG1\t9\tAa\r\n");
  // Opening a FIFO for reading could block until a writer came; the reader must report it
  // unreadable instead of waiting.
  ASSERT_EQ(mkfifo((dir.Path() / "fifo.txt").c_str(), 0600), 0);
  // A directory with a file's name must also read as unreadable.
  std::filesystem::create_directory(dir.Path() / "folder.txt");
  struct Case {
    const char* name;
    LayoutRead read;
    int badLine;
  } cases[] = {{"ok.txt", LayoutRead::kRead, 0},          {"missing.txt", LayoutRead::kUnreadable, -1},
               {"fifo.txt", LayoutRead::kUnreadable, -1}, {"folder.txt", LayoutRead::kUnreadable, -1},
               {"big.txt", LayoutRead::kMalformed, 1},    {"bad.txt", LayoutRead::kMalformed, 2}};
  for (const Case& c : cases) {
    SavedLayout layout;
    int badLine = -1;
    EXPECT_EQ(ReadSavedLayout(dir.Path() / c.name, layout, badLine), c.read) << c.name;
    // badLine is left at -1 for files that could not be read, and names the wrong line for
    // malformed ones.
    EXPECT_EQ(badLine, c.badLine) << c.name;
    if (c.read == LayoutRead::kRead) {
      // kSaved holds six seated members.
      EXPECT_EQ(layout.seats.size(), 6u);
    }
  }
}

}  // namespace
}  // namespace tarvo
