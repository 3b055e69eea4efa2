// Dropping dragged members, participation changes and roster moves on an open result.
#include <gtest/gtest.h>

#include "grouping/ResultPlacement.h"
#include "result/ResultEdits.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

class ResultEditsTest : public testing::Test {
 protected:
  // The fixture holds eight WAR members, all participating, with the result window open and two
  // active groups.
  ResultEditsTest() : state(test::StateWithShippedClasses()) {
    for (const char* name : {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh"}) {
      state.members.push_back(test::MakeMember("WAR", name));
    }
    state.participatingCount = 8;
    state.resultWindowOpen = true;
    state.result.activeGroupCount = 2;
  }

  // Members are seated from slot 0 in the order given.
  void Place(int group, std::vector<int> members) {
    for (std::size_t s = 0; s < members.size(); ++s)
      PlaceMember(state, group, static_cast<int>(s), members[s], true);
  }

  // The names in a group's slots, "-" for a vacant slot.
  std::string Row(int group) const {
    // A slot counts as vacant by its empty label, not by its memberIndex, and each occupied slot
    // shows its member's first letter.
    std::string row;
    for (const ResultSlot& slot : state.result.groups[static_cast<std::size_t>(group)].slots) {
      row += slot.label.Empty()
                 ? std::string("-")
                 : state.members[static_cast<std::size_t>(slot.memberIndex)].name.Str().substr(0, 1);
    }
    return row;
  }
  int Count(int group) const { return state.result.groups[static_cast<std::size_t>(group)].memberCount; }
  bool Full(int group) const { return state.result.groups[static_cast<std::size_t>(group)].full != 0; }

  State state;
};

TEST_F(ResultEditsTest, MovingTheSecondOfThreeToTheEndOfItsGroup) {
  Place(0, {0, 1, 2});
  // Dropping onto a vacant slot past the occupied ones appends rather than landing at slot 5:
  // "ABC" becomes "ACB".
  EXPECT_TRUE(DropMember(state, {0, 1}, Cell{0, 5}));
  EXPECT_EQ(Row(0), "ACB---");
  EXPECT_EQ(Count(0), 3);
}

TEST_F(ResultEditsTest, LeavingAFullGroupClearsFullAndASixthDropSetsIt) {
  Place(0, {0, 1, 2, 3, 4, 5});
  Place(1, {6, 7});
  ASSERT_TRUE(Full(0));
  // A lands after G and H at slot 2, not at slot 4. Group 1 closes its gap and so is no longer
  // full.
  EXPECT_TRUE(DropMember(state, {0, 0}, Cell{1, 4}));
  EXPECT_EQ(Row(0), "BCDEF-");
  EXPECT_FALSE(Full(0));
  EXPECT_EQ(Row(1), "GHA---");
  EXPECT_TRUE(DropMember(state, {1, 2}, Cell{0, 5}));
  EXPECT_TRUE(Full(0));
  EXPECT_EQ(Count(0), 6);
}

TEST_F(ResultEditsTest, ExchangeKeepsCountsAndOwnCellChangesNothing) {
  Place(0, {0, 1});
  Place(25, {2});
  // Dropping onto an occupied cell exchanges the two members, so both counts stay the same.
  EXPECT_TRUE(DropMember(state, {0, 1}, Cell{25, 0}));
  EXPECT_EQ(Row(0), "AC----");
  EXPECT_EQ(Row(25), "B-----");
  EXPECT_EQ(Count(0), 2);
  // A drop onto its own cell, or one outside any cell, returns false and leaves the row untouched.
  EXPECT_FALSE(DropMember(state, {0, 1}, Cell{0, 1}));
  EXPECT_FALSE(DropMember(state, {0, 1}, std::nullopt));
  EXPECT_EQ(Row(0), "AC----");
}

TEST_F(ResultEditsTest, SoloKeepsItsHoleAndTheNextMemberTurningOkFillsIt) {
  Place(25, {0, 1, 2});
  state.members[7].participating = 0;
  state.participatingCount = 7;
  // Unlike in a main group, the slot that B leaves in group 25 stays vacant.
  EXPECT_TRUE(DropMember(state, {25, 1}, Cell{0, 3}));
  EXPECT_EQ(Row(25), "A-C---");
  EXPECT_EQ(Row(0), "B-----");
  // Member 7 becoming participating takes the first vacant slot, which is the hole B left.
  SyncParticipation(state, 7, true);
  EXPECT_EQ(Row(25), "AHC---");
}

TEST_F(ResultEditsTest, TurningNgMovesTheLaterMembersUp) {
  Place(0, {0, 1, 2, 3, 4, 5});
  // Member 1 leaves group 1, the later members move up one slot, and count and full follow.
  SyncParticipation(state, 1, false);
  EXPECT_EQ(Row(0), "ACDEF-");
  EXPECT_FALSE(Full(0));
  EXPECT_EQ(Count(0), 5);
  // Nothing changes when the window is closed or the flag would not change.
  SyncParticipation(state, 2, true);
  state.resultWindowOpen = false;
  SyncParticipation(state, 2, false);
  EXPECT_EQ(Row(0), "ACDEF-");
}

TEST_F(ResultEditsTest, EmptiedLastGroupsShrinkTheGrid) {
  state.participatingCount = 8;
  Place(0, {0, 1, 2, 3, 4, 5});
  Place(3, {6});
  // Four groups are shown because the last occupied one is group 4. Emptying it brings the shown
  // count down to 2.
  EXPECT_EQ(ShownMainGroups(state), 4);
  ASSERT_TRUE(DropMember(state, {3, 0}, Cell{25, 0}));
  EXPECT_EQ(ShownMainGroups(state), 2);
}

TEST_F(ResultEditsTest, RemappingFollowsTheRosterAndEmptiesCellsOfDeletedMembers) {
  Place(0, {0, 1, 2});
  Place(25, {3});
  // Member 1 is deleted; the others move up one place after it.
  RemapResultMembers(state, {0, -1, 1, 2, 3, 4, 5, 6});
  state.members.erase(state.members.begin() + 1);
  EXPECT_EQ(Row(0), "AC----");
  // C was member 2 and is now member 1.
  EXPECT_EQ(state.result.groups[0].slots[1].memberIndex, 1);
  EXPECT_EQ(Row(25), "D-----");
  EXPECT_EQ(Count(0), 2);
}

}  // namespace
}  // namespace tarvo
