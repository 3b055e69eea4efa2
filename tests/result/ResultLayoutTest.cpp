// The result view's layout values, scroll ranges and hit test.
#include <gtest/gtest.h>

#include "grouping/ResultPlacement.h"
#include "result/ResultLayout.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

// A 480 x 466 client: pane 456 x 400; cellWidth (480 - 108) / 6 = 62, cellPitch 64, gridWidth
// 6 x 64 + 44 = 428; row capacity (400 x 0.7 - 16) / 26 + 1 = 264 / 26 + 1 = 11.15, so 11 main rows
// 26 x 11 - 6 = 280 high and the Solo frame at 280 + 20 = 300; the rest 100 is 5 Solo rows of 18 with
// 10 to spare, 18 x 5 + 2 = 92 high.
TEST(ResultLayout, CellsAndRowsFollowTheClientArea) {
  ResultLayout layout = ComputeResultLayout(480, 466, 25, 25);
  EXPECT_EQ(layout.paneWidth, 456);
  EXPECT_EQ(layout.paneHeight, 400);
  EXPECT_EQ(layout.cellWidth, 62);
  EXPECT_EQ(layout.cellPitch, 64);
  EXPECT_EQ(layout.gridWidth, 428);
  EXPECT_NEAR(layout.rowCapacity, 11.15, 0.01);
  EXPECT_EQ(layout.mainRows, 11);
  EXPECT_EQ(layout.mainPaneHeight, 280);
  EXPECT_EQ(layout.soloFrameTop, 300);
  EXPECT_EQ(layout.soloRows, 5);
  EXPECT_EQ(layout.soloPaneHeight, 92);
  // Three groups: 3 main rows, 26 x 3 - 6 = 72 high, the Solo frame at 92; the rest 308 is 17 rows of
  // 18 with only 2 to spare, so 16.
  ResultLayout three = ComputeResultLayout(480, 466, 3, 25);
  EXPECT_EQ(three.mainRows, 3);
  EXPECT_EQ(three.mainPaneHeight, 72);
  EXPECT_EQ(three.soloFrameTop, 92);
  EXPECT_EQ(three.soloRows, 16);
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
  // Three groups all fit (range 0, the bar disabled); twenty groups show 11 rows and 25 Solo rows
  // show 5 (see above), leaving 9 and 20 to scroll.
  ResultLayout three = ComputeResultLayout(480, 466, 3, 25);
  EXPECT_EQ(MainScrollRange(three, 3), 0);
  ResultLayout twenty = ComputeResultLayout(480, 466, 20, 25);
  EXPECT_EQ(MainScrollRange(twenty, 20), 9);
  EXPECT_EQ(SoloScrollRange(twenty, 25), 20);
}

class HitTestTest : public testing::Test {
 protected:
  HitTestTest() : state(test::StateWithShippedClasses()) {
    state.members.push_back(test::MakeMember("WAR", "Aldo"));
    state.result.activeGroupCount = 3;
    PlaceMember(state, 0, 0, 0, true);
    PlaceMember(state, 1, 2, 0, true);
    PlaceMember(state, 25, 1, 0, true);
    // Cells start at x 58 and every 64; main rows at y 60 and every 26; with three groups the Solo
    // frame is at 92, so its first row at 92 + 60 = 152.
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
  EXPECT_EQ(Hit(58 + 64, 152 + 2), (Cell{25, 1}));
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
  EXPECT_EQ(Hit(58, 152, true, {0, 2}), (Cell{27, 0}));
  // Slot 3 is 3 x 64 = 192 right of the first cell at 58; Solo row 27 - 25 - 2 = 0 is the first shown.
  Point highlight = HighlightPosition(layout, {0, 2}, 25, Cell{27, 3});
  EXPECT_EQ(highlight.x, 250);
  EXPECT_EQ(highlight.y, 152);
}

TEST(DragOffset, KeepsThePictureInsideTheGrid) {
  ResultLayout layout = ComputeResultLayout(480, 466, 3, 25);
  // The picture's left edge may go as far as 6 x 64 - 62 + 62 = 384.
  const int limit = 384;
  EXPECT_EQ(DragOffset(layout, limit).x, 0);
  EXPECT_EQ(DragOffset(layout, limit + 30).x, -30);
  EXPECT_EQ(DragOffset(layout, 10).y, -16);
}

}  // namespace
}  // namespace tarvo
