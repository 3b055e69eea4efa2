// The result view's scene without any window: what reaches the screen of a window port in memory,
// pick-up by pick-up and drop by drop. A client area of 480 x 400 with three members in the Solo area
// gives cells 62 pixels wide at a pitch of 64, one main row, and the Solo grid's first row at y = 98.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/MemoryWindowPort.h"
#include "grouping/GroupingEngine.h"
#include "result/ResultScene.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

constexpr std::uint32_t kWarriorCell = 0xFFF4C7C3;  // the shipped class file's colour for WAR
constexpr std::uint32_t kEmptyInside = 0xFFFFFFFF;
constexpr std::uint32_t kPanel = 0xFFD3D3D3;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlack = 0xFF000000;

class ResultSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    state = test::StateWithShippedClasses();
    for (const char* name : {"Aa", "Ab", "Ac"}) state.members.push_back(test::MakeMember("WAR", name));
    state.participatingCount = 3;
    state.resultWindowOpen = true;
    test::RecordingReporter reporter;
    ASSERT_TRUE(PlaceAllInSolo(state, reporter));
    scene.Attach(port);
    scene.Build(480, 400);
    scene.DrawAllCells();
  }

  // The screen point inside Solo row 0's cell `slot`, clear of its border: x = 16 + 42 + 64 x slot + 4.
  static int SoloX(int slot) { return 62 + 64 * slot; }
  static constexpr int kSoloRow0Y = 106;  // 98 + 2 (cell top) + 6
  std::uint32_t SoloCell(int slot) const { return port.ScreenPixel(SoloX(slot), kSoloRow0Y); }
  const ResultSlot& SoloSlot(int slot) const {
    return state.result.groups[static_cast<std::size_t>(state.groupCapacity)]
        .slots[static_cast<std::size_t>(slot)];
  }

  void DragAndDrop(int fromX, int fromY, int toX, int toY) {
    port.MoveMouse(fromX, fromY);
    ASSERT_TRUE(scene.PickUp(fromX, fromY));
    port.MoveMouse(toX, toY);
    scene.Hover(toX, toY);
    ASSERT_TRUE(scene.Drop(toX, toY));
    ASSERT_EQ(scene.Refresh(), ResultScene::Refreshed::kDrawn);
    // The mouse leaves the grid, and the hover highlight with it.
    port.MoveMouse(2, 2);
    scene.Hover(2, 2);
  }

  State state;
  gfx::MemoryWindowPort port{480, 400};
  ResultScene scene{state, "IPAPGothic", [] { std::abort(); }};
};

TEST_F(ResultSceneTest, DrawsTheFramesTheBandsAndTheMembers) {
  EXPECT_EQ(port.ScreenPixel(12, 54), kBlack) << "the main frame's corner";
  EXPECT_EQ(port.ScreenPixel(16, 58), kBlue) << "main row 1's band";
  EXPECT_EQ(port.ScreenPixel(16 + 39, 58 + 10), kBlue) << "main row 1's column line";
  EXPECT_EQ(port.ScreenPixel(16, 98), kRed) << "the Solo grid's border";
  EXPECT_EQ(port.ScreenPixel(58, 100), kBlack) << "a member cell's border";
  for (int slot : {0, 1, 2}) EXPECT_EQ(SoloCell(slot), kWarriorCell) << slot;
  for (int slot : {3, 4, 5}) EXPECT_EQ(SoloCell(slot), kEmptyInside) << slot;
  EXPECT_EQ(port.ScreenPixel(58, 100 + 18), kPanel) << "an empty cell's border in Solo row 2";
}

TEST_F(ResultSceneTest, APickedUpMemberLeavesAnEmptyCellAndTheResultAsItWas) {
  port.MoveMouse(SoloX(1), kSoloRow0Y);
  ASSERT_TRUE(scene.PickUp(SoloX(1), kSoloRow0Y));
  EXPECT_TRUE(scene.Dragging());
  EXPECT_EQ(SoloCell(1), kEmptyInside);
  EXPECT_EQ(SoloSlot(1).label.Str(), "Ab[WAR](60)");
  EXPECT_FALSE(scene.PickUp(SoloX(0), kSoloRow0Y)) << "a second pick-up during a drag";
}

TEST_F(ResultSceneTest, ADropOnAnEmptySoloCellMovesTheMemberThereAndLeavesAGap) {
  DragAndDrop(SoloX(0), kSoloRow0Y, SoloX(4), kSoloRow0Y);
  EXPECT_TRUE(SoloSlot(0).label.Empty());
  EXPECT_EQ(SoloSlot(4).label.Str(), "Aa[WAR](60)");
  EXPECT_EQ(SoloCell(0), kEmptyInside);
  EXPECT_EQ(SoloCell(4), kWarriorCell);
  EXPECT_FALSE(scene.Dragging());
}

TEST_F(ResultSceneTest, ADropOutsideBothGridsPutsThePictureBack) {
  DragAndDrop(SoloX(2), kSoloRow0Y, 2, 2);
  EXPECT_EQ(SoloSlot(2).label.Str(), "Ac[WAR](60)");
  EXPECT_EQ(SoloCell(2), kWarriorCell);
}

TEST_F(ResultSceneTest, ScrollingTheSoloGridShowsItsNextRows) {
  EXPECT_GT(scene.SoloScrollReach(), 0);
  scene.ScrollSoloTo(1);
  EXPECT_EQ(scene.Scroll().soloTop, 1);
  EXPECT_EQ(SoloCell(0), kEmptyInside) << "row 2, empty, now stands where row 1 stood";
  scene.ScrollSoloTo(0);
  EXPECT_EQ(SoloCell(0), kWarriorCell);
}

TEST_F(ResultSceneTest, AHoveredLabelThatFitsIsNoCutLabel) {
  // Without a glyph rasterizer nothing measures wider than nothing.
  EXPECT_EQ(scene.CutLabelAt(SoloX(0), kSoloRow0Y), std::nullopt);
  EXPECT_EQ(scene.CutLabelAt(SoloX(5), kSoloRow0Y), std::nullopt);
}

// The keyboard's cursor over the grid: one main row (group 1), then the Solo rows; 15 Solo rows fit.
TEST_F(ResultSceneTest, ArrowKeysMoveTheCursorOverEveryCellAndClampAtTheEdges) {
  using Step = ResultScene::Step;
  EXPECT_EQ(scene.Cursor(), std::nullopt);
  struct Move {
    Step step;
    Cell cursor;
  } moves[] = {
      {Step::kDown, {0, 0}}, {Step::kDown, {25, 0}}, {Step::kRight, {25, 1}}, {Step::kRight, {25, 2}},
      {Step::kUp, {0, 2}},   {Step::kUp, {0, 2}},    {Step::kLeft, {0, 1}},   {Step::kLeft, {0, 0}},
      {Step::kLeft, {0, 0}}, {Step::kDown, {25, 0}},
  };
  for (const Move& m : moves) {
    scene.MoveCursor(m.step);
    ASSERT_EQ(scene.Cursor(), m.cursor) << m.cursor.group << "," << m.cursor.slot;
  }
  for (int i = 0; i < 5; ++i) scene.MoveCursor(Step::kRight);
  EXPECT_EQ(scene.Cursor(), (Cell{25, 5}));
  // The highlight stands on the cursor: an empty cell's white inside shows yellow at half strength.
  EXPECT_NE(SoloCell(5), kEmptyInside);
  EXPECT_NE(SoloCell(5), kWarriorCell);
}

TEST_F(ResultSceneTest, TheCursorScrollsTheSoloGridToStayInSight) {
  using Step = ResultScene::Step;
  const int shown = scene.Layout().soloRows;
  scene.MoveCursor(Step::kDown);
  for (int i = 0; i < shown; ++i) scene.MoveCursor(Step::kDown);  // Solo row shown + 1
  EXPECT_EQ(scene.Cursor(), (Cell{25 + shown - 1, 0}));
  EXPECT_EQ(scene.Scroll().soloTop, 0);
  scene.MoveCursor(Step::kDown);
  EXPECT_EQ(scene.Scroll().soloTop, 1);
  for (int i = 0; i < shown; ++i) scene.MoveCursor(Step::kUp);
  EXPECT_EQ(scene.Cursor(), (Cell{25, 0}));
  EXPECT_EQ(scene.Scroll().soloTop, 0);
}

TEST_F(ResultSceneTest, EnterPicksUpAndDropsAndDeleteSendsToSolo) {
  using Step = ResultScene::Step;
  scene.MoveCursor(Step::kDown);
  scene.MoveCursor(Step::kDown);
  scene.MoveCursor(Step::kRight);  // Solo cell 2, Ab
  EXPECT_FALSE(scene.PickUpOrDropAtCursor()) << "a pick-up is no drop";
  EXPECT_TRUE(scene.Dragging());
  EXPECT_EQ(SoloSlot(1).label.Str(), "Ab[WAR](60)") << "the result changes only at the drop";
  scene.MoveCursor(Step::kUp);
  scene.MoveCursor(Step::kRight);  // group 1, cell 3
  EXPECT_TRUE(scene.PickUpOrDropAtCursor());
  ASSERT_EQ(scene.Refresh(), ResultScene::Refreshed::kDrawn);
  EXPECT_FALSE(scene.Dragging());
  EXPECT_EQ(state.result.groups[0].slots[0].label.Str(), "Ab[WAR](60)")
      << "joined after the group's last member";
  EXPECT_TRUE(SoloSlot(1).label.Empty());
  scene.Hover(2, 2);  // the mouse moves off the grid, and the highlight with it
  EXPECT_EQ(port.ScreenPixel(58 + 8, 60 + 10), kWarriorCell) << "group 1's first cell";
  scene.MoveCursor(Step::kRight);  // the cursor starts again, at group 1's first cell
  scene.MoveCursor(Step::kRight);

  EXPECT_FALSE(scene.SendCursorMemberToSolo()) << "the cursor's cell, group 1 cell 2, is empty";
  scene.MoveCursor(Step::kLeft);
  EXPECT_TRUE(scene.SendCursorMemberToSolo());
  ASSERT_EQ(scene.Refresh(), ResultScene::Refreshed::kDrawn);
  EXPECT_EQ(SoloSlot(1).label.Str(), "Ab[WAR](60)") << "the first free Solo cell";
  EXPECT_EQ(SoloCell(1), kWarriorCell);
  EXPECT_EQ(scene.History().UndoSteps(), 2u);
  scene.MoveCursor(Step::kDown);  // Solo cell 1: already in Solo, nothing to do
  EXPECT_FALSE(scene.SendCursorMemberToSolo());
}

}  // namespace
}  // namespace tarvo
