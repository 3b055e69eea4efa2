// Labels, PlaceMember, ClearResult and the level-gap flags.
#include <gtest/gtest.h>

#include <vector>

#include "grouping/ResultPlacement.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

using test::MakeMember;

// A member's label is name, class code in brackets, then level in parentheses, with a level of 0
// shown as "?"; a 17-character name is kept whole.
TEST(MemberLabel, ShowsLevelOrQuestionMark) {
  EXPECT_EQ(MemberLabel(MakeMember("WAR", "Abc", 60)), "Abc[WAR](60)");
  EXPECT_EQ(MemberLabel(MakeMember("???", "Anon", 0)), "Anon[???](?)");
  EXPECT_EQ(MemberLabel(MakeMember("CLR", "Abcdefghijklmnopq", 100)), "Abcdefghijklmnopq[CLR](100)");
}

class PlaceMemberTest : public ::testing::Test {
 protected:
  PlaceMemberTest() : state(test::StateWithShippedClasses()) {
    // Member 1 has level 0, so its label shows "?"; member 2's class code XYZ turns out, in the
    // tests below, not to be one the shipped class table resolves.
    state.members = {MakeMember("WAR", "Abc", 60), MakeMember("CLR", "Def", 0), MakeMember("XYZ", "Odd", 5)};
  }
  // No bounds check here: tests pass only indices inside the main and Solo areas, which together
  // hold 2 * groupCapacity groups.
  ResultGroup& Group(int g) { return state.result.groups[static_cast<std::size_t>(g)]; }
  State state;
};

// full is checked before each placement, so the test proves it stays 0 through five members and
// turns 1 exactly when memberCount reaches six.
TEST_F(PlaceMemberTest, CountingMarksTheGroupFullAtTheSixthMember) {
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(Group(0).full, 0) << s;
    PlaceMember(state, 0, s, 0, true);
  }
  EXPECT_EQ(Group(0).memberCount, 6);
  EXPECT_EQ(Group(0).full, 1);
}

// With the counting flag false the slot gets its label and both indices but memberCount stays 0,
// leaving the slot past the group's count.
TEST_F(PlaceMemberTest, WritesLabelAndIndicesAndCountsOnlyWhenAsked) {
  PlaceMember(state, 3, 2, 1, false);
  const ResultSlot& slot = Group(3).slots[2];
  EXPECT_EQ(slot.label, "Def[CLR](?)");
  EXPECT_EQ(slot.memberIndex, 1);
  EXPECT_EQ(slot.classIndex, 2);
  EXPECT_EQ(Group(3).memberCount, 0);
}

// The second placement overwrites only the label: memberIndex 0 and classIndex 1 remain from the
// WAR member, since member 2's class is not resolved, yet both calls still count, giving 2.
TEST_F(PlaceMemberTest, UnknownClassWritesTheLabelButKeepsTheIndices) {
  PlaceMember(state, 0, 0, 0, true);
  PlaceMember(state, 0, 0, 2, true);
  const ResultSlot& slot = Group(0).slots[0];
  EXPECT_EQ(slot.label, "Odd[XYZ](5)");
  EXPECT_EQ(slot.memberIndex, 0);
  EXPECT_EQ(slot.classIndex, 1);
  EXPECT_EQ(Group(0).memberCount, 2);
}

TEST_F(PlaceMemberTest, NothingIsWrittenOutsideTheResult) {
  // Capacity 2 makes groups 0-1 the main area and 2-3 the Solo area; each call below is out of
  // range in one way: group 4, slot 6 of six, group -1, member 9 of three.
  state.groupCapacity = 2;
  PlaceMember(state, 4, 0, 0, true);  // first group past the Solo area
  PlaceMember(state, 0, 6, 0, true);
  PlaceMember(state, -1, 0, 0, true);
  PlaceMember(state, 0, 0, 9, true);
  for (const ResultGroup& group : state.result.groups) {
    EXPECT_EQ(group.memberCount, 0);
    for (const ResultSlot& slot : group.slots) EXPECT_TRUE(slot.label.Empty());
  }
}

// A new result starts without the marks of the one before: a level gap of an earlier random result
// would otherwise stay pink on the empty groups of a manual placement.
TEST_F(PlaceMemberTest, ClearResultEmptiesMainAndSoloGroups) {
  // Every group of both areas is filled and flagged first, so each field ClearResult resets is
  // non-default before the call.
  state.groupCapacity = 2;
  for (int g = 0; g < 4; ++g) {
    for (int s = 0; s < 6; ++s) PlaceMember(state, g, s, 0, true);
    state.result.groups[static_cast<std::size_t>(g)].levelGap = 1;
  }
  ClearResult(state);
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(Group(g).memberCount, 0);
    EXPECT_EQ(Group(g).full, 0);
    EXPECT_EQ(Group(g).levelGap, 0);
    for (const ResultSlot& slot : Group(g).slots) {
      EXPECT_TRUE(slot.label.Empty());
      // An emptied slot marks both indices with -1, not 0, since 0 is a valid member and class.
      EXPECT_EQ(slot.memberIndex, -1);
      EXPECT_EQ(slot.classIndex, -1);
    }
  }
}

// levels go to members placed in order into group 0's counted slots; levelMax becomes
// settings.lvlMax; flagged is the expected levelGap.
struct LevelGapCase {
  std::vector<int> levels;
  int levelMax;
  bool flagged;
};

class LevelGapTest : public ::testing::TestWithParam<LevelGapCase> {};

TEST_P(LevelGapTest, FlagsALowestLevelBelowTwoThirdsOfTheHighest) {
  const LevelGapCase& c = GetParam();
  State state = test::StateWithShippedClasses();
  state.settings.lvlMax = c.levelMax;
  // Only groups below activeGroupCount are checked, so group 0 must be marked in use.
  state.result.activeGroupCount = 1;
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    state.members.push_back(MakeMember("WAR", "M", c.levels[i]));
    PlaceMember(state, 0, static_cast<int>(i), static_cast<int>(i), true);
  }
  // The stale value is the opposite of the expected one, so each case passes only if
  // CheckLevelGaps writes the flag itself.
  state.result.groups[0].levelGap = c.flagged ? 0 : 1;  // stale, must be recomputed
  CheckLevelGaps(state);
  EXPECT_EQ(state.result.groups[0].levelGap, c.flagged ? 1 : 0);
}

// Worked thresholds: 2 x 60 / 3 = 40, so 39 is flagged and 40 is not; 2 x 65 / 3 = 43.33 rounds up
// to 44, so 43 is flagged and 44 is not. Levels of 0 are skipped, and with every level above
// lvlMax, or no members, nothing is flagged.
INSTANTIATE_TEST_SUITE_P(Thresholds, LevelGapTest,
                         ::testing::Values(LevelGapCase{{60, 50, 39}, 65, true},  //
                                           LevelGapCase{{60, 50, 40}, 65, false},
                                           LevelGapCase{{65, 43}, 65, true},  //
                                           LevelGapCase{{65, 44}, 65, false},
                                           LevelGapCase{{0, 0, 0}, 65, false},  // no level recorded
                                           LevelGapCase{{60, 0, 0, 45}, 65, false},
                                           LevelGapCase{{60, 0, 39}, 65, true},  // unknown levels ignored
                                           LevelGapCase{{61, 40}, 65, true},     // 2 x 61 / 3 rounds up to 41
                                           LevelGapCase{{70, 80}, 65, false},    // every level above Lvl_max
                                           LevelGapCase{{}, 65, false}));

// If member B in slot 1 counted, 10 would fall under 2 x 60 / 3 = 40 and flag group 0; the flag
// stays 0 because only slots below memberCount are read.
TEST(CheckLevelGaps, CountsOnlyTheGroupsMembersAndOnlyGroupsInUse) {
  State state = test::StateWithShippedClasses();
  state.members = {MakeMember("WAR", "A", 60), MakeMember("WAR", "B", 10)};
  state.result.activeGroupCount = 1;
  PlaceMember(state, 0, 0, 0, true);
  PlaceMember(state, 0, 1, 1, false);  // in a slot past memberCount: not a member of the group
  PlaceMember(state, 1, 0, 1, true);
  state.result.groups[1].levelGap = 1;
  CheckLevelGaps(state);
  EXPECT_EQ(state.result.groups[0].levelGap, 0);
  EXPECT_EQ(state.result.groups[1].levelGap, 1);  // group 1 is not in use: left as it was
}

}  // namespace
}  // namespace tarvo
