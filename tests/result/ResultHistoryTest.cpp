// Undoing and redoing edits of the result: steps, their bound, and a long walk of drops undone.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "grouping/ResultPlacement.h"
#include "result/ResultEdits.h"
#include "result/ResultHistory.h"
#include "result/ResultRows.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

class ResultHistoryTest : public testing::Test {
 protected:
  // Eight warriors: A to F in group 1, G and H in the Solo area's first row.
  ResultHistoryTest() : state(test::StateWithShippedClasses()) {
    for (const char* name : {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh"}) {
      state.members.push_back(test::MakeMember("WAR", name));
    }
    state.participatingCount = 8;
    state.resultWindowOpen = true;
    state.result.activeGroupCount = 2;
    for (int m = 0; m < 6; ++m) PlaceMember(state, 0, m, m, true);
    // Solo() places G and H at the start of the Solo area, the group that follows the last main
    // group.
    PlaceMember(state, Solo(), 0, 6, true);
    PlaceMember(state, Solo(), 1, 7, true);
  }

  int Solo() const { return state.groupCapacity; }

  std::string Row(int group) const { return test::RowLetters(state, group); }
  std::string Rows() const { return Row(0) + "|" + Row(1) + "|" + Row(Solo()); }

  // The drop goes through history.Apply, so any change it makes is recorded as one step that can
  // be undone.
  bool Drop(Cell from, Cell to) {
    return history.Apply(state.result, [&] { return DropMember(state, from, to); });
  }

  State state;
  ResultHistory history;
};

TEST_F(ResultHistoryTest, UndoAndRedoOfDropsAndExchanges) {
  ASSERT_EQ(Rows(), "ABCDEF|------|GH----");
  EXPECT_TRUE(Drop({0, 1}, {1, 3}));  // a move: the gap closes, B joins group 2 first
  EXPECT_EQ(Rows(), "ACDEF-|B-----|GH----");
  EXPECT_TRUE(Drop({Solo(), 0}, {0, 0}));  // an exchange
  EXPECT_EQ(Rows(), "GCDEF-|B-----|AH----");
  EXPECT_EQ(history.UndoSteps(), 2u);

  EXPECT_TRUE(history.Undo(state.result));
  EXPECT_EQ(Rows(), "ACDEF-|B-----|GH----");
  EXPECT_TRUE(history.Undo(state.result));
  EXPECT_EQ(Rows(), "ABCDEF|------|GH----");
  // Undo restores the count and the full flag as well as the slots.
  EXPECT_EQ(state.result.groups[0].memberCount, 6);
  EXPECT_EQ(state.result.groups[0].full, 1);
  // Undo and Redo return false when they have nothing to do, and they leave the result alone.
  EXPECT_FALSE(history.Undo(state.result)) << "nothing left to undo";

  EXPECT_TRUE(history.Redo(state.result));
  EXPECT_EQ(Rows(), "ACDEF-|B-----|GH----");
  EXPECT_EQ(state.result.groups[0].full, 0);
  EXPECT_TRUE(history.Redo(state.result));
  EXPECT_EQ(Rows(), "GCDEF-|B-----|AH----");
  EXPECT_FALSE(history.Redo(state.result)) << "nothing left to redo";
}

TEST_F(ResultHistoryTest, AnEditThatChangesNothingMakesNoStep) {
  struct Case {
    const char* what;
    Cell from;
    std::optional<Cell> to;
  } cases[] = {
      {"outside both grids", {0, 0}, std::nullopt},
      {"onto its own cell", {0, 2}, Cell{0, 2}},
      {"from a vacant cell", {1, 0}, Cell{0, 0}},
  };
  for (const Case& c : cases) {
    // Each case leaves the result unchanged, so Apply records no step.
    EXPECT_FALSE(history.Apply(state.result, [&] { return DropMember(state, c.from, c.to); })) << c.what;
  }
  // An edit that says it changed the result but left it as it was is no step either.
  EXPECT_FALSE(history.Apply(state.result, [] { return true; }));
  EXPECT_EQ(history.UndoSteps(), 0u);
  EXPECT_EQ(Rows(), "ABCDEF|------|GH----");
}

TEST_F(ResultHistoryTest, ANewEditForgetsWhatWasUndone) {
  ASSERT_TRUE(Drop({0, 0}, {1, 0}));
  ASSERT_TRUE(Drop({0, 0}, {1, 0}));
  ASSERT_TRUE(history.Undo(state.result));
  EXPECT_EQ(history.RedoSteps(), 1u);
  // H, dropped past the end of group 2, is appended after A. Making this step empties the redo
  // side.
  ASSERT_TRUE(Drop({Solo(), 1}, {1, 5}));
  EXPECT_EQ(history.RedoSteps(), 0u);
  EXPECT_FALSE(history.Redo(state.result));
  EXPECT_EQ(Rows(), "BCDEF-|AH----|G-----");
}

TEST_F(ResultHistoryTest, ForgettingLeavesNothingToUndoOrRedo) {
  ASSERT_TRUE(Drop({0, 0}, {1, 0}));
  ASSERT_TRUE(Drop({0, 0}, {1, 0}));
  ASSERT_TRUE(history.Undo(state.result));
  // Forget clears both directions but keeps the result as it stands, here after the first drop
  // only.
  history.Forget();
  EXPECT_FALSE(history.Undo(state.result));
  EXPECT_FALSE(history.Redo(state.result));
  EXPECT_EQ(Rows(), "BCDEF-|A-----|GH----");
}

// 150 exchanges within group 1: only the last 100 can be undone, and undoing them all leaves the
// result as it stood after the first 50.
TEST_F(ResultHistoryTest, KeepsTheLastHundredSteps) {
  // Slot 0 of the full group 1 is always dropped onto an occupied slot, so each drop is an
  // exchange that changes the result and makes a step.
  GroupingResult start = state.result;
  std::vector<GroupingResult> after;
  for (int i = 0; i < 150; ++i) {
    ASSERT_TRUE(Drop({0, 0}, {0, 1 + i % 5})) << i;
    after.push_back(state.result);
  }
  // The bound keeps 100 steps: the first 50 of the 150 are dropped.
  EXPECT_EQ(history.UndoSteps(), 100u);
  int undone = 0;
  while (history.Undo(state.result)) ++undone;
  EXPECT_EQ(undone, 100);
  // after[49] is the state after the 50th drop, the oldest one still recorded.
  EXPECT_TRUE(SameResult(state.result, after[49]));
  EXPECT_FALSE(SameResult(state.result, start));
  // Undoing moves every step onto the redo side, and redoing them all reaches the final state
  // again.
  EXPECT_EQ(history.RedoSteps(), 100u);
  while (history.Redo(state.result)) {
  }
  EXPECT_TRUE(SameResult(state.result, after.back()));
}

// Random drops over the whole grid, the result kept after each: undoing walks back through every one
// of them to the start, and redoing forward again to the end.
TEST_F(ResultHistoryTest, ARandomWalkOfDropsUndoneEndsWhereItBegan) {
  // Fixed seeds make any failing walk repeatable.
  for (unsigned seed : {1u, 7u, 2024u}) {
    ResultHistory walk;
    GroupingResult start = state.result;
    std::vector<GroupingResult> after;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> group(0, 3);  // groups 1 and 2, then Solo rows 1 and 2
    std::uniform_int_distribution<int> slot(0, kSlotsPerGroup - 1);
    auto randomCell = [&] {
      int g = group(random);
      // Values 0 and 1 pick main groups 1 and 2, and 2 and 3 pick Solo rows 1 and 2.
      return Cell{g < 2 ? g : Solo() + g - 2, slot(random)};
    };
    while (after.size() < 90) {
      Cell from = randomCell();
      Cell to = randomCell();
      // Drops that change nothing make no step and are not recorded, so the loop runs until 90
      // drops have taken effect.
      if (walk.Apply(state.result, [&] { return DropMember(state, from, to); }))
        after.push_back(state.result);
    }
    // Ninety steps is under the bound of 100, so every step can be undone. Before each undo, the
    // result must equal the state saved after that step.
    for (std::size_t i = after.size(); i-- > 0;) {
      ASSERT_TRUE(SameResult(state.result, after[i])) << "seed " << seed << " step " << i;
      ASSERT_TRUE(walk.Undo(state.result));
    }
    EXPECT_TRUE(SameResult(state.result, start)) << "seed " << seed;
    EXPECT_FALSE(walk.Undo(state.result));
    while (walk.Redo(state.result)) {
    }
    EXPECT_TRUE(SameResult(state.result, after.back())) << "seed " << seed;
    // Each seed starts from the fixture's result again, with its own fresh history.
    state.result = start;
  }
}

// Each case changes exactly one field of a default result and expects SameResult to see the
// difference.
TEST(SameResultTest, NoticesEveryField) {
  GroupingResult a;
  struct Case {
    const char* what;
    void (*change)(GroupingResult&);
  } cases[] = {
      {"label", [](GroupingResult& r) { r.groups[3].slots[2].label.Assign("X"); }},
      {"member index", [](GroupingResult& r) { r.groups[3].slots[2].memberIndex = 4; }},
      {"class index", [](GroupingResult& r) { r.groups[99].slots[5].classIndex = 1; }},
      {"member count", [](GroupingResult& r) { r.groups[0].memberCount = 1; }},
      {"full", [](GroupingResult& r) { r.groups[0].full = 1; }},
      {"level gap", [](GroupingResult& r) { r.groups[1].levelGap = 1; }},
      {"active groups", [](GroupingResult& r) { r.activeGroupCount = 1; }},
      {"full groups", [](GroupingResult& r) { r.fullGroupCount = 1; }},
      {"remainder", [](GroupingResult& r) { r.remainder = 1; }},
  };
  for (const Case& c : cases) {
    GroupingResult b;
    c.change(b);
    EXPECT_FALSE(SameResult(a, b)) << c.what;
  }
  // Two default results must compare equal, so every difference found above comes from the changed
  // field.
  EXPECT_TRUE(SameResult(a, GroupingResult{}));
}

}  // namespace
}  // namespace tarvo
