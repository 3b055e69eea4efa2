// The result view's layout values, scroll ranges and hit test.
#include <gtest/gtest.h>

#include "grouping/ResultPlacement.h"
#include "result/ResultLayout.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

TEST(ResultLayout, CellsAndRowsFollowTheClientArea) {
  ResultLayout layout = ComputeResultLayout(480, 466, 25, 25);
  EXPECT_EQ(layout.cellWidth, 62);
  EXPECT_EQ(layout.cellPitch, 64);
  EXPECT_EQ(layout.gridWidth, 6 * 64 + 44);
  EXPECT_EQ(layout.paneHeight, 400);
  EXPECT_NEAR(layout.rowCapacity, 11.15, 0.01);
  EXPECT_EQ(layout.mainRows, 11);
  EXPECT_EQ(layout.mainPaneHeight, 26 * 11 - 6);
  EXPECT_EQ(layout.soloFrameTop, layout.mainPaneHeight + 20);
  EXPECT_EQ(ComputeResultLayout(480, 466, 3, 25).mainRows, 3);
}

TEST(ResultLayout, SoloRowsNeedTenPixelsOfTheirLastRow) {
  struct Case {
    int rest;
    int rows;
  } cases[] = {{18 * 4 + 9, 3}, {18 * 4 + 10, 4}, {18 * 4, 3}, {5, 0}};
  for (const Case& c : cases) {
    // One main group: soloFrameTop is 40, so the pane height sets the rest directly.
    ResultLayout layout = ComputeResultLayout(480, 66 + 40 + c.rest, 1, 25);
    ASSERT_EQ(layout.soloFrameTop, 40);
    EXPECT_EQ(layout.soloRows, c.rows) << c.rest;
  }
  EXPECT_EQ(ComputeResultLayout(480, 2000, 1, 5).soloRows, 5);
}

TEST(ResultLayout, ScrollRanges) {
  ResultLayout three = ComputeResultLayout(480, 466, 3, 25);
  EXPECT_LT(MainScrollRange(three, 3), 1);
  ResultLayout twenty = ComputeResultLayout(480, 466, 20, 25);
  EXPECT_EQ(MainScrollRange(twenty, 20), 9);
  EXPECT_EQ(SoloScrollRange(twenty, 25), 25 - twenty.soloRows);
}

class HitTestTest : public testing::Test {
 protected:
  HitTestTest() : state(test::StateWithShippedClasses()) {
    state.members.push_back(test::MakeMember("WAR", "Aldo"));
    state.result.activeGroupCount = 3;
    PlaceMember(state, 0, 0, 0, true);
    PlaceMember(state, 1, 2, 0, true);
    PlaceMember(state, 25, 1, 0, true);
    layout = ComputeResultLayout(480, 466, 3, 25);
  }
  std::optional<Cell> Hit(int x, int y, bool dragging = false, ScrollPositions scroll = {}) const {
    return HitTest(layout, scroll, state, dragging, x, y);
  }

  State state;
  ResultLayout layout;
};

TEST_F(HitTestTest, FindsMainAndSoloCells) {
  EXPECT_EQ(Hit(58, 60), (Cell{0, 0}));
  EXPECT_EQ(Hit(58 + 2 * 64 + 10, 60 + 26 + 3), (Cell{1, 2}));
  EXPECT_EQ(Hit(58 + 64, layout.soloFrameTop + 60 + 2), (Cell{25, 1}));
  EXPECT_EQ(Hit(57, 60), std::nullopt);
  EXPECT_EQ(Hit(58 + 6 * 64 - 2, 60), std::nullopt);
}

TEST_F(HitTestTest, EmptySlotsCountOnlyWhileDragging) {
  EXPECT_EQ(Hit(58 + 64, 60), std::nullopt);
  EXPECT_EQ(Hit(58 + 64, 60, true), (Cell{0, 1}));
  EXPECT_EQ(Hit(58 + 64, 60 + 26 * 3 - 10, true), std::nullopt);  // below the last main row shown
}

TEST_F(HitTestTest, ScrollPositionsShiftTheRows) {
  EXPECT_EQ(Hit(58, 60, true, {1, 0}), (Cell{1, 0}));
  EXPECT_EQ(Hit(58, layout.soloFrameTop + 60, true, {0, 2}), (Cell{27, 0}));
  Point highlight = HighlightPosition(layout, {0, 2}, 25, Cell{27, 3});
  EXPECT_EQ(highlight.x, 58 + 3 * 64);
  EXPECT_EQ(highlight.y, layout.soloFrameTop + 60);
}

TEST(DragOffset, KeepsThePictureInsideTheGrid) {
  ResultLayout layout = ComputeResultLayout(480, 466, 3, 25);
  int limit = 6 * 64 - 62 + 62;
  EXPECT_EQ(DragOffset(layout, limit).x, 0);
  EXPECT_EQ(DragOffset(layout, limit + 30).x, -30);
  EXPECT_EQ(DragOffset(layout, 10).y, -16);
}

}  // namespace
}  // namespace tarvo
