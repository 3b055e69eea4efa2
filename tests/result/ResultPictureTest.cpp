// The picture of the whole grid: every cell as the screen shows it, and its size for 1, 10 and 50
// groups. A client area of 480 x 400 gives cells 62 pixels wide at a pitch of 64 and grids 428 wide,
// so the picture is 436 wide: each grid stands 4 pixels inside its frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "gfx/MemoryWindowPort.h"
#include "grouping/ResultPlacement.h"
#include "result/ResultEdits.h"
#include "result/ResultScene.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

constexpr std::uint32_t kPanel = 0xFFD3D3D3;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class ResultPictureTest : public testing::Test {
 protected:
  // `members` warriors of three classes seated six to a group in order, then `solo` of them moved on
  // to the Solo area's rows (Solo row r, slot 0, from the last group's last members).
  void Seat(int members, std::vector<int> soloRows = {}) {
    state = test::StateWithShippedClasses();
    state.settings.memMax = 300;
    state.groupCapacity = GroupCapacityFor(300);
    const char* classes[] = {"WAR", "CLR", "SHM"};
    for (int i = 0; i < members; ++i) {
      std::string name =
          std::string("M") + static_cast<char>('a' + i / 26 % 26) + static_cast<char>('a' + i % 26);
      if (i >= 676) name += 'x';
      state.members.push_back(test::MakeMember(classes[i % 3], name));
    }
    state.participatingCount = members;
    state.resultWindowOpen = true;
    ClearResult(state);
    for (int i = 0; i < members; ++i) PlaceMember(state, i / 6, i % 6, i, true);
    state.result.activeGroupCount = (members + 5) / 6;
    int last = members - 1;
    for (int row : soloRows) {
      ASSERT_TRUE(DropMember(state, {last / 6, last % 6}, Cell{state.groupCapacity + row, 0}));
      --last;
    }
    scene = std::make_unique<ResultScene>(state, "IPAPGothic", [] { std::abort(); });
    scene->Attach(port);
    scene->Build(480, 400);
    scene->DrawAllCells();
  }

  std::uint32_t SoloCellColour() const {
    const ResultSlot& slot = state.result.groups[static_cast<std::size_t>(state.groupCapacity)].slots[0];
    return state.classes[static_cast<std::size_t>(slot.classIndex)].cellColour.Opaque();
  }

  State state;
  gfx::MemoryWindowPort port{480, 400};
  std::unique_ptr<ResultScene> scene;
};

TEST_F(ResultPictureTest, SizeFollowsTheGroupsAndTheSoloRowsThatHoldMembers) {
  struct Case {
    int members;
    std::vector<int> soloRows;
    int height;
  } cases[] = {
      {6, {}, 28},                   // one group: its frame, 26 - 6 + 8
      {6, {0, 0}, 68},               // and one Solo row: 12 apart, a frame of 18 + 2 + 8
      {60, {}, 262},                 // ten groups
      {60, {3}, 262 + 12 + 82},      // the fourth Solo row, below three empty ones
      {300, {}, 1302},               // fifty groups, far more than the window shows
      {300, {49}, 1302 + 12 + 910},  // and the last Solo row
  };
  for (const Case& c : cases) {
    Seat(c.members, c.soloRows);
    std::unique_ptr<gfx::Surface> picture = scene->RenderWholeGrid();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 436) << c.members;
    EXPECT_EQ(picture->Height(), c.height) << c.members << " members, Solo rows " << c.soloRows.size();
  }
}

// Every pixel of every cell the screen shows, main and Solo, scrolled or not, is the picture's.
TEST_F(ResultPictureTest, CellsAreTheScreensPixelForPixel) {
  Seat(60, {0, 1, 1, 5});
  std::unique_ptr<gfx::Surface> picture = scene->RenderWholeGrid();
  ASSERT_NE(picture, nullptr);
  const ResultLayout& l = scene->Layout();
  const int soloFrameInPicture = 262 + 12;
  ASSERT_EQ(scene->MainScrollReach(), 1) << "ten groups, nine rows shown";
  for (int mainTop : {0, 1}) {
    scene->ScrollMainTo(mainTop);
    scene->ScrollSoloTo(mainTop == 0 ? 0 : 2);
    const ScrollPositions scroll = scene->Scroll();
    int compared = 0;
    for (int row = 0; row < l.mainRows; ++row) {
      for (int slot = 0; slot < kSlotsPerGroup; ++slot) {
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < l.cellWidth; ++x) {
            int gridX = 42 + slot * l.cellPitch + x;
            int gridY = 26 * (scroll.mainTop + row) + 2 + y;
            ASSERT_EQ(picture->GetPixel(4 + gridX, 4 + gridY),
                      port.ScreenPixel(16 + gridX, 58 + 26 * row + 2 + y))
                << "main row " << scroll.mainTop + row << " slot " << slot << " at " << x << "," << y;
            ++compared;
          }
        }
      }
    }
    for (int row = 0; row < l.soloRows && scroll.soloTop + row < 6; ++row) {
      for (int slot = 0; slot < kSlotsPerGroup; ++slot) {
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < l.cellWidth; ++x) {
            int gridX = 42 + slot * l.cellPitch + x;
            int gridY = 18 * (scroll.soloTop + row) + 2 + y;
            ASSERT_EQ(picture->GetPixel(4 + gridX, soloFrameInPicture + 4 + gridY),
                      port.ScreenPixel(16 + gridX, l.soloFrameTop + 58 + 18 * row + 2 + y))
                << "Solo row " << scroll.soloTop + row << " slot " << slot << " at " << x << "," << y;
            ++compared;
          }
        }
      }
    }
    EXPECT_GT(compared, l.mainRows * 6 * 16 * l.cellWidth) << "the Solo cells were compared too";
  }
}

TEST_F(ResultPictureTest, FramesBordersAndTheGapBetween) {
  Seat(6, {0});
  std::unique_ptr<gfx::Surface> picture = scene->RenderWholeGrid();
  ASSERT_NE(picture, nullptr);
  struct Point {
    int x, y;
    std::uint32_t colour;
    const char* what;
  } points[] = {
      {0, 0, kBlack, "the main frame's corner"},
      {2, 2, kWhite, "inside the main frame"},
      {4, 4, 0xFF0000FF, "group 1's band"},
      {435, 27, kBlack, "the main frame's far corner"},
      {10, 28, kPanel, "between the frames"},
      {10, 39, kPanel, "the last pixel between the frames"},
      {0, 40, kBlack, "the Solo frame's corner"},
      {4, 44, kRed, "the Solo grid's border"},
      {4 + 20, 44 + 19, kRed, "the Solo grid's bottom border, below its one row"},
      {4 + 42 + 8, 44 + 2 + 8, SoloCellColour(), "the Solo member's cell"},
      {435, 67, kBlack, "the Solo frame's far corner"},
  };
  for (const Point& p : points) EXPECT_EQ(picture->GetPixel(p.x, p.y), p.colour) << p.what;
}

}  // namespace
}  // namespace tarvo
