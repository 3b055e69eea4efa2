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
    return state.result.groups[static_cast<std::size_t>(state.groupCapacity)].slots[static_cast<std::size_t>(slot)];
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

}  // namespace
}  // namespace tarvo
