// The cursor image: placing it moves the mouse, ordinary updates make it follow the mouse, full
// repaints leave it where it is.
#include <gtest/gtest.h>

#include "TreeFixtures.h"
#include "gfx/CursorImageNode.h"
#include "gfx/FrameWindow.h"
#include "gfx/MemoryWindowPort.h"

namespace tarvo::gfx {
namespace {

// The picture is filled with this colour so the screen pixel checks can find where the cursor
// image was drawn.
constexpr uint32_t kGreen = 0xFF00FF00;

class CursorImageNodeTest : public ::testing::Test {
 protected:
  // The window is attached before the mouse is moved to (40, 20), so every node built later in a
  // test starts from that mouse position.
  CursorImageNodeTest() : port_(128, 64), picture_(test::SolidSurface(8, 8, kGreen)) {
    window_.Attach(port_);
    port_.MoveMouse(40, 20);
  }

  // Reads the mouse position back from the port; the window's placement of the cursor lands there.
  int32_t CursorX() const {
    int32_t x = 0, y = 0;
    port_.CursorPosition(x, y);
    return x;
  }
  int32_t CursorY() const {
    int32_t x = 0, y = 0;
    port_.CursorPosition(x, y);
    return y;
  }

  MemoryWindowPort port_;
  FrameWindow window_;
  std::unique_ptr<Surface> picture_;
};

TEST_F(CursorImageNodeTest, StartsWhereTheCursorIs) {
  // The node is not deleted here because the window, as its parent, deletes its children (see the
  // ownership test in NodeTreeTest).
  auto* node = new CursorImageNode(&window_, picture_.get());
  EXPECT_EQ(node->X(), 40);
  EXPECT_EQ(node->Y(), 20);
  // The node's rect is the 8 x 8 picture placed at its own origin.
  EXPECT_EQ(node->GetRect(), (Rect{0, 0, 8, 8}));
}

TEST_F(CursorImageNodeTest, PlacingItMovesTheCursorInWindowCoordinates) {
  // The node starts at 40 - 3 = 37. Placing it at (10, 12) moves the mouse to 10 + 3 = 13 and 12 +
  // 5 = 17, so the offset of 100 plays no part.
  window_.SetPosition(3, 5);  // the window's own position counts, its offset does not
  window_.SetOffset(100, 100);
  auto* node = new CursorImageNode(&window_, picture_.get());
  EXPECT_EQ(node->X(), 37);
  EXPECT_EQ(node->SetPosition(10, 12), 1);
  EXPECT_EQ(CursorX(), 13);
  EXPECT_EQ(CursorY(), 17);
  EXPECT_EQ(node->X(), 10);
}

TEST_F(CursorImageNodeTest, KeepsItsPlaceWhenTheCursorCannotBeMovedOrRead) {
  auto* node = new CursorImageNode(&window_, picture_.get());
  // With the cursor unavailable, SetPosition returns 0 and keeps X. An update Present leaves X at
  // 40 and sets no change bits either.
  port_.SetCursorAvailable(false);
  EXPECT_EQ(node->SetPosition(1, 2), 0);
  EXPECT_EQ(node->X(), 40);
  window_.Present(nullptr, 0);
  EXPECT_EQ(node->X(), 40);
  EXPECT_EQ(node->ChangeFlags(), 0u);
}

TEST_F(CursorImageNodeTest, FollowsTheMouseOnUpdatesButNotOnFullRepaints) {
  auto* node = new CursorImageNode(&window_, picture_.get());
  // An offset of (0, -4) draws the picture 4 pixels above the node, so its top-left lands on (40,
  // 16).
  node->SetOffset(0, -4);
  window_.Present(nullptr, 0);
  EXPECT_EQ(port_.ScreenPixel(40, 16), kGreen);

  port_.MoveMouse(90, 30);
  // A Present with a second argument of 1 is a full repaint: the node stays at 40 even though the
  // mouse is at (90, 30). The next Present with 0 moves the picture to (90, 26) and repaints the
  // old spot in the window colour.
  window_.Present(nullptr, 1);
  EXPECT_EQ(node->X(), 40);
  EXPECT_EQ(port_.ScreenPixel(40, 16), kGreen);

  window_.Present(nullptr, 0);
  EXPECT_EQ(node->X(), 90);
  EXPECT_EQ(node->Y(), 30);
  EXPECT_EQ(port_.ScreenPixel(90, 26), kGreen);
  EXPECT_EQ(port_.ScreenPixel(40, 16), kDefaultWindowColour);
}

TEST(CursorImageNodeDetached, CannotMoveTheCursor) {
  FrameWindow window;
  // The window has no port, so there is no cursor to move or read, and X stays 0.
  auto* node = new CursorImageNode(&window, nullptr);
  EXPECT_EQ(node->SetPosition(5, 5), 0);
  EXPECT_EQ(node->X(), 0);
}

}  // namespace
}  // namespace tarvo::gfx
