// A window on a memory screen: attaching, incremental and full Present, what is repainted where, and
// the window's events.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TreeFixtures.h"
#include "gfx/FrameWindow.h"
#include "gfx/ImageNode.h"
#include "gfx/MemoryWindowPort.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

using test::CopiedTiles;
using test::FirstDifference;
using test::SolidSurface;

// Colours are 32-bit words with alpha in the top byte, and each of these three is fully opaque.
constexpr uint32_t kBackground = 0xFFD3D3D3;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A 256 x 64 window on a memory screen, attached and presented once.
class PresentTest : public ::testing::Test {
 protected:
  // Attaching sizes the window to the 256 x 64 client area, which with 32 x 8 tiles is the 8 x 8
  // grid that CopiedTiles draws. The first Present paints everything, and clearing the copies
  // afterwards leaves each test to see only what its own changes repaint.
  PresentTest() : port_(256, 64) {
    window_.Attach(port_);
    window_.SetBackgroundColour(kBackground);
    window_.Present(nullptr, 0);
    port_.ClearCopies();
  }

  // Presents the changes and checks the screen against a full repaint of the same tree.
  void PresentAndCompare() {
    // Present(nullptr, 0) is the incremental paint onto the attached port. Present(&reference, 1)
    // then renders the whole tree into a fresh screen of the same size, so a tile the incremental
    // pass missed shows up as the first differing pixel.
    ASSERT_EQ(window_.Present(nullptr, 0), 1);
    MemoryWindowPort reference(port_.ClientWidth(), port_.ClientHeight());
    ASSERT_EQ(window_.Present(&reference, 1), 1);
    EXPECT_EQ(FirstDifference(port_, reference), "");
  }

  // The node is parented to the window, and the test keeps only a raw pointer to it. The node is
  // given a pointer to the caller's surface, so that surface must stay alive while the window
  // draws.
  ImageNode* Picture(Surface& surface, int32_t x, int32_t y) {
    auto* node = new ImageNode(&window_, &surface);
    node->SetPosition(x, y);
    return node;
  }

  // port_ is declared before window_, so it is built first and destroyed last, after the window
  // has gone.
  MemoryWindowPort port_;
  FrameWindow window_;
};

// With 32 x 8 tiles, 300 x 100 gives ceil(300 / 32) = 10 columns and ceil(100 / 8) = 13 rows, and
// the band is 640 x 8, one tile row high. The screen is pre-filled with a marker, so the loop
// proves that the first Present covered every pixel, including the partial last column and row.
TEST(FrameWindowAttach, SizesTheRootToTheClientAreaAndPaintsItAllFirst) {
  MemoryWindowPort port(300, 100);
  port.FillScreen(0x12345678);
  FrameWindow window;
  ASSERT_EQ(window.Attach(port), 1);
  EXPECT_EQ(window.GetRect(), (Rect{0, 0, 300, 100}));
  ASSERT_NE(window.Tiles(), nullptr);
  EXPECT_EQ(window.Tiles()->Columns(), 10);
  EXPECT_EQ(window.Tiles()->Rows(), 13);
  EXPECT_EQ(window.Band()->Width(), 640);
  EXPECT_EQ(window.Band()->Height(), 8);

  EXPECT_EQ(window.Present(nullptr, 0), 1);
  EXPECT_EQ(port.PaintsBegun(), 1);
  EXPECT_EQ(port.PaintsEnded(), 1);
  for (int32_t y = 0; y < 100; ++y) {
    for (int32_t x = 0; x < 300; ++x)
      ASSERT_EQ(port.ScreenPixel(x, y), kDefaultWindowColour) << x << "," << y;
  }
}

// A window attaches to one port only, and a port takes one listener. Both refused attaches return
// 0 and leave the existing link as it was.
TEST(FrameWindowAttach, RefusesASecondWindowAndABusyPort) {
  MemoryWindowPort port(64, 64);
  MemoryWindowPort other(64, 64);
  FrameWindow window;
  ASSERT_EQ(window.Attach(port), 1);
  EXPECT_EQ(window.Attach(other), 0);
  EXPECT_EQ(other.Listener(), nullptr);
  FrameWindow second;
  EXPECT_EQ(second.Attach(port), 0);
  EXPECT_EQ(port.Listener(), &window);
  EXPECT_EQ(second.Port(), nullptr);
}

// Present needs an attached port or, when given a target, the band made by Attach; both are
// missing here.
TEST(FrameWindowAttach, NeedsAWindowOrATargetToPresent) {
  FrameWindow window;
  EXPECT_EQ(window.Present(nullptr, 1), 0);
  MemoryWindowPort target(32, 8);
  EXPECT_EQ(window.Present(&target, 1), 0);  // never attached: there is no band to render in
}

// Destroying the port clears the link on both sides and leaves the window free to attach again.
// After that re-attach, destroying the window leaves the port with no listener, which is checked
// after the block.
TEST(FrameWindowAttach, TheWindowEndingDetachesAndDestroyingTheObjectFirstUnsubscribes) {
  MemoryWindowPort port(64, 64);
  {
    FrameWindow window;
    window.Attach(port);
    port.Destroy();
    EXPECT_EQ(window.Port(), nullptr);
    EXPECT_EQ(port.Listener(), nullptr);
    EXPECT_EQ(window.Present(nullptr, 0), 0);
    EXPECT_EQ(window.Attach(port), 1);  // a detached window can attach again
  }
  EXPECT_EQ(port.Listener(), nullptr);
}

// With no dirty tiles, Present still succeeds but begins no paint and copies nothing.
TEST_F(PresentTest, NothingChangedPaintsNothing) {
  EXPECT_EQ(window_.Present(nullptr, 0), 1);
  EXPECT_EQ(port_.PaintsBegun(), 1);  // the fixture's first Present only
  EXPECT_TRUE(port_.Copies().empty());
}

// The image's old place (32, 8) is tile column 1, row 1, and its new place (160, 40) is column 5,
// row 5 (160 / 32, 40 / 8); no other tile is copied.
TEST_F(PresentTest, MovingAnImageRepaintsExactlyItsOldAndNewTiles) {
  auto red = SolidSurface(32, 8, kRed);
  ImageNode* node = Picture(*red, 32, 8);
  window_.Present(nullptr, 0);  // adding a child repaints the window
  port_.ClearCopies();

  node->SetPosition(160, 40);
  PresentAndCompare();
  EXPECT_EQ(CopiedTiles(port_),
            "........\n"
            ".#......\n"
            "........\n"
            "........\n"
            "........\n"
            ".....#..\n"
            "........\n"
            "........\n");
  // The old place shows the background again, and the new one holds the whole 32 x 8 block from
  // (160, 40) to (191, 47).
  EXPECT_EQ(port_.ScreenPixel(32, 8), kBackground);
  EXPECT_EQ(port_.ScreenPixel(160, 40), kRed);
  EXPECT_EQ(port_.ScreenPixel(191, 47), kRed);
}

// The 40 x 10 block at (8, 4) spans x 8 to 47 and y 4 to 13. It touches tile columns 0 and 1 and
// rows 0 and 1, the four tiles copied when it is hidden.
TEST_F(PresentTest, HidingRepaintsTheOldAreaAndShowingDrawsItAgain) {
  auto red = SolidSurface(40, 10, kRed);
  ImageNode* node = Picture(*red, 8, 4);
  window_.Present(nullptr, 0);
  port_.ClearCopies();

  node->SetVisible(0);
  PresentAndCompare();
  EXPECT_EQ(CopiedTiles(port_),
            "##......\n"
            "##......\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(port_.ScreenPixel(8, 4), kBackground);

  port_.ClearCopies();
  node->SetVisible(1);
  PresentAndCompare();
  // (47, 13) is the last pixel of the block, and (48, 13) is the first one past its right edge.
  EXPECT_EQ(port_.ScreenPixel(8, 4), kRed);
  EXPECT_EQ(port_.ScreenPixel(47, 13), kRed);
  EXPECT_EQ(port_.ScreenPixel(48, 13), kBackground);
}

// Hiding the parent removes the child too: (4, 4) was blue from the child and (40, 12) red from
// the parent, and both go back to the background.
TEST_F(PresentTest, AHiddenNodeAndItsChildrenAreNotDrawn) {
  auto red = SolidSurface(64, 16, kRed);
  auto blue = SolidSurface(16, 8, kBlue);
  ImageNode* parent = Picture(*red, 0, 0);
  auto* child = new ImageNode(parent, blue.get());
  child->SetPosition(4, 4);
  PresentAndCompare();
  EXPECT_EQ(port_.ScreenPixel(4, 4), kBlue);
  parent->SetVisible(0);
  PresentAndCompare();
  EXPECT_EQ(port_.ScreenPixel(4, 4), kBackground);
  EXPECT_EQ(port_.ScreenPixel(40, 12), kBackground);
}

// The blocks overlap on x 16 to 31. Red with z 5 is drawn over blue with z 1; once blue is raised
// to 9 and invalidated, the overlap turns blue.
TEST_F(PresentTest, HigherZIsDrawnOnTop) {
  auto red = SolidSurface(32, 8, kRed);
  auto blue = SolidSurface(32, 8, kBlue);
  ImageNode* under = Picture(*red, 0, 0);
  ImageNode* over = Picture(*blue, 16, 0);
  under->SetZOrder(5);
  over->SetZOrder(1);
  PresentAndCompare();
  EXPECT_EQ(port_.ScreenPixel(20, 0), kRed);
  over->SetZOrder(9);
  over->Invalidate();
  PresentAndCompare();
  EXPECT_EQ(port_.ScreenPixel(20, 0), kBlue);
}

// The image's rect picks which part of its surface is shown. Here it is the top 32 x 8 of the red
// half, so (0, 8) below it stays background.
TEST_F(PresentTest, AnImageShowsItsRectThroughItsBlitParams) {
  auto picture = SolidSurface(32, 64, 0x00000000);
  picture->FillRectXYWH(0, 0, 32, 32, kRed);
  picture->FillRectXYWH(0, 32, 32, 32, 0x80FFFFFF);
  ImageNode* node = Picture(*picture, 0, 0);
  const Rect top{0, 0, 32, 8};
  node->SetRect(&top);
  PresentAndCompare();
  EXPECT_EQ(port_.ScreenPixel(0, 0), kRed);
  EXPECT_EQ(port_.ScreenPixel(0, 8), kBackground);

  // Scrolled down to the half-transparent white, blended by its alpha over the background.
  const Rect scrolled{0, 36, 32, 44};
  // Rows 36 to 43 of the surface lie in the half-white part that starts at row 32.
  node->SetRect(&scrolled);
  const BlitParams blend = SourceAlphaParams();
  node->SetBlitParams(&blend, true);
  PresentAndCompare();
  // alpha 0x80 gives weight 129: 0xD3 + ((0xFF - 0xD3) * 129 >> 8) = 0xE9, the background's alpha kept.
  EXPECT_EQ(port_.ScreenPixel(0, 0), 0xFFE9E9E9u);
  // Params returns what SetBlitParams stored, and passing nullptr restores the default BlitParams.
  EXPECT_EQ(node->Params(), blend);
  node->SetBlitParams(nullptr, false);
  EXPECT_EQ(node->Params(), BlitParams{});
}

// Probe counts OnBeforeUpdate calls. The incremental Present after adding it calls the hook once.
// The full Present onto port_ leaves the count at 1 while copying every tile, so no '.' is left in
// the tile picture.
TEST_F(PresentTest, AFullPresentRepaintsEverythingAndSkipsTheUpdateHooks) {
  struct Probe : Node {
    using Node::Node;
    void OnBeforeUpdate() override { ++calls; }
    int calls = 0;
  };
  auto* probe = new Probe(&window_);
  window_.Present(nullptr, 0);
  EXPECT_EQ(probe->calls, 1);
  port_.ClearCopies();
  EXPECT_EQ(window_.Present(&port_, 1), 1);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_EQ(CopiedTiles(port_).find('.'), std::string::npos);
}

// Presenting to a given target renders straight into it. The attached port begins no paint, and
// the target's far corner (255, 63) gets the background.
TEST_F(PresentTest, AGivenTargetIsPaintedWithoutAskingThePort) {
  MemoryWindowPort target(256, 64);
  const int before = port_.PaintsBegun();
  EXPECT_EQ(window_.Present(&target, 1), 1);
  EXPECT_EQ(port_.PaintsBegun(), before);
  EXPECT_EQ(target.ScreenPixel(255, 63), kBackground);
}

// While the port refuses to begin a paint, Present returns 0 and the screen keeps the old
// background. Once the refusal is lifted, a full Present draws the red block.
TEST_F(PresentTest, ARefusedPaintReturnsZeroAndTheNextFullPresentRepairsIt) {
  auto red = SolidSurface(32, 8, kRed);
  Picture(*red, 0, 0);
  port_.SetRefusePaint(true);
  EXPECT_EQ(window_.Present(nullptr, 0), 0);
  EXPECT_EQ(port_.ScreenPixel(0, 0), kBackground);
  port_.SetRefusePaint(false);
  EXPECT_EQ(window_.Present(nullptr, 1), 1);
  EXPECT_EQ(port_.ScreenPixel(0, 0), kRed);
}

// A background with alpha 0 leaves the surface untouched, so the marker remains. Any other alpha,
// even 0x01, is written as the exact colour word into the rect {2, 2, 6, 6}, and (1, 1) outside it
// keeps the marker.
TEST(FrameWindowDraw, ABackgroundWithoutAlphaIsNotDrawnAndAnyOtherIsStoredUnblended) {
  struct Case {
    uint32_t background;
    uint32_t expected;
  };
  constexpr uint32_t kMarker = 0xFF123456;
  const Case cases[] = {{0x00FFFFFF, kMarker}, {0x01FFFFFF, 0x01FFFFFF}, {kBackground, kBackground}};
  for (const Case& c : cases) {
    FrameWindow window;
    window.SetBackgroundColour(c.background);
    auto surface = SolidSurface(8, 8, kMarker);
    EXPECT_EQ(window.Draw(*surface, Rect{2, 2, 6, 6}), 1);
    EXPECT_EQ(surface->GetPixel(3, 3), c.expected);
    EXPECT_EQ(surface->GetPixel(1, 1), kMarker);
  }
}

// At 100 x 20, the 32 x 8 tiles make ceil(100 / 32) = 4 columns and ceil(20 / 8) = 3 rows, and all
// 12 are dirty after the resize.
TEST_F(PresentTest, ResizingThroughThePortRebuildsTheTilesAndRepaintsAll) {
  port_.Resize(100, 20);
  EXPECT_EQ(window_.GetRect(), (Rect{0, 0, 100, 20}));
  ASSERT_NE(window_.Tiles(), nullptr);
  EXPECT_EQ(window_.Tiles()->Columns(), 4);
  EXPECT_EQ(window_.Tiles()->DirtyCount(), 12);
  // There is one copy per tile row, each as wide as the client area, and the last is only 4 pixels
  // high since 20 = 2 * 8 + 4.
  window_.Present(nullptr, 0);
  // The last tile column reaches past the client area; the copies stop at its edge.
  EXPECT_EQ(port_.Copies(),
            (std::vector<Rect>{Rect{0, 0, 100, 8}, Rect{0, 8, 100, 16}, Rect{0, 16, 100, 20}}));
  EXPECT_EQ(port_.ScreenPixel(99, 19), kBackground);

  port_.Resize(100, 20);  // same size: every tile dirty again
  EXPECT_EQ(window_.Tiles()->DirtyCount(), 12);
  // A zero width leaves no tile grid, yet a full Present still returns 1.
  port_.Resize(0, 20);
  EXPECT_EQ(window_.Tiles(), nullptr);
  EXPECT_EQ(window_.Present(nullptr, 1), 1);
}

// The band is 640 wide, so each of the two tile rows is copied in three runs: 0 to 640, 640 to
// 1280 and 1280 to 1400.
TEST(FrameWindowPresent, AWideWindowIsRepaintedInSeveralRunsPerTileRow) {
  MemoryWindowPort port(1400, 16);
  FrameWindow window;
  window.Attach(port);
  window.Present(nullptr, 0);
  EXPECT_EQ(port.Copies(),
            (std::vector<Rect>{Rect{0, 0, 640, 8}, Rect{640, 0, 1280, 8}, Rect{1280, 0, 1400, 8},
                               Rect{0, 8, 640, 16}, Rect{640, 8, 1280, 16}, Rect{1280, 8, 1400, 16}}));
  EXPECT_EQ(port.ScreenPixel(1399, 15), kDefaultWindowColour);
}

// Each size is rounded up to a power of two with a floor of 1, so 5 x 3 gives 8 x 4 and 0 x -4
// gives 1 x 1. The band is 640 minus 640 mod the tile width, which stays 640 for widths up to 128,
// and it is one tile high. A 1024 tile makes the band 1024 wide. Every tile is dirty after the
// change, and the next Present reaches the far corner.
TEST(FrameWindowTiles, SetTileSizeRoundsUpToPowersOfTwoAndRemakesTheBand) {
  struct Case {
    int32_t width, height;
    int32_t tileWidth, tileHeight;
    int32_t bandWidth;
  };
  const Case cases[] = {
      {32, 8, 32, 8, 640}, {5, 3, 8, 4, 640},        {1, 1, 1, 1, 640},
      {0, -4, 1, 1, 640},  {100, 16, 128, 16, 640},   // 640 - 640 mod 128
      {48, 8, 64, 8, 640}, {1000, 8, 1024, 8, 1024},  // a band always holds one tile
  };
  for (const Case& c : cases) {
    MemoryWindowPort port(200, 50);
    FrameWindow window;
    window.Attach(port);
    EXPECT_EQ(window.SetTileSize(c.width, c.height), 1);
    EXPECT_EQ(window.TileWidth(), c.tileWidth) << c.width;
    EXPECT_EQ(window.TileHeight(), c.tileHeight) << c.height;
    EXPECT_EQ(window.Band()->Width(), c.bandWidth) << c.width;
    EXPECT_EQ(window.Band()->Height(), c.tileHeight);
    EXPECT_EQ(window.Tiles()->DirtyCount(), window.Tiles()->CellCount());
    EXPECT_EQ(window.Present(nullptr, 0), 1);
    EXPECT_EQ(port.ScreenPixel(199, 49), kDefaultWindowColour);
  }
}

// Level 255 leaves the background as it is, 0 gives opaque black and 511 opaque white. The
// incremental Present after each change repaints (100, 30), so setting the level marks the window
// for repaint.
TEST_F(PresentTest, FadingDarkensOrLightensTheWholeWindow) {
  struct Case {
    int level;
    uint32_t expected;
  };
  const Case cases[] = {{255, kBackground}, {0, 0xFF000000}, {511, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    window_.SetFadeLevel(c.level);
    window_.Present(nullptr, 0);
    EXPECT_EQ(port_.ScreenPixel(100, 30), c.expected) << c.level;
  }
}

// A hidden window paints opaque black over its whole area, even where the red block lies.
TEST_F(PresentTest, AHiddenWindowShowsTheDarkFadeColourOnly) {
  auto red = SolidSurface(32, 8, kRed);
  Picture(*red, 0, 0);
  window_.SetVisible(0);
  window_.Present(nullptr, 1);
  EXPECT_EQ(port_.ScreenPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(port_.ScreenPixel(200, 50), 0xFF000000u);
}

// With ticks in thousandths of a second, three frames over 1000 ticks is 3000 per thousand
// seconds, and one frame over 2000 ticks is 500. The rate stays -1 until a full second has passed.
TEST(FrameCounter, CountsFramesPerThousandSeconds) {
  struct Case {
    std::vector<uint32_t> ticks;
    int64_t rate;
    uint32_t lastTick;
  };
  const Case cases[] = {
      {{100, 500, 999}, -1, 0},        // under a second: no rate yet
      {{100, 500, 1000}, 3000, 1000},  // three frames in one second
      {{2000}, 500, 1000},             // one frame over two seconds
      {{1000, 1500}, 1000, 1000},      // counting starts again after the rate is taken
  };
  for (const Case& c : cases) {
    // Each case uses a fresh counter, whose lastTick starts at 0, as the first case shows.
    FrameCounter counter;
    for (uint32_t tick : c.ticks) counter.Count(tick);
    EXPECT_EQ(counter.rate, c.rate);
    EXPECT_EQ(counter.lastTick, c.lastTick);
  }
}

}  // namespace
}  // namespace tarvo::gfx
