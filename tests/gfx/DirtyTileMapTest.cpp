// The tile map: which tiles a rectangle marks, and how dirty tiles merge into band-sized runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/DirtyTileMap.h"

namespace tarvo::gfx {
namespace {

// Draws the map as text, one line a tile row: '#' dirty, '.' clean.
std::string Picture(const DirtyTileMap& map) {
  std::string text;
  for (int32_t row = 0; row < map.Rows(); ++row) {
    // The row goes left to right over the columns, so the picture reads like the window.
    for (int32_t column = 0; column < map.Columns(); ++column) text += map.IsDirty(column, row) ? '#' : '.';
    text += '\n';
  }
  return text;
}

// A map of clean tiles with the '#' of the picture set dirty (32 x 8 tiles).
DirtyTileMap MapOf(const std::vector<std::string>& rows, int32_t width = -1) {
  // Each character is one 32 x 8 tile. The width can be given, for example 100, to make the last
  // column a part tile.
  const auto columns = static_cast<int32_t>(rows.front().size());
  DirtyTileMap map(width >= 0 ? width : columns * 32, static_cast<int32_t>(rows.size()) * 8, 32, 8);
  // A new map starts with every tile dirty. Visiting runs with a band larger than any map cleans
  // them all before the picture's tiles are marked.
  map.ForEachDirtyRun(1 << 20, 1 << 20, [](const Rect&) {});
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < rows[row].size(); ++column) {
      if (rows[row][column] == '#') {
        // A 1 x 1 rect at a tile's top-left corner marks exactly that tile.
        map.Mark(RectXYWH(static_cast<int32_t>(column) * 32, static_cast<int32_t>(row) * 8, 1, 1));
      }
    }
  }
  return map;
}

std::vector<Rect> Runs(DirtyTileMap& map, int32_t bandWidth, int32_t bandHeight) {
  std::vector<Rect> runs;
  map.ForEachDirtyRun(bandWidth, bandHeight, [&](const Rect& run) { runs.push_back(run); });
  return runs;
}

TEST(DirtyTileMap, CoversTheWindowWithPartTilesAtTheEdgesAndStartsDirty) {
  // With 32 x 8 tiles, 100 / 32 rounds up to 4 columns and 17 / 8 rounds up to 3 rows: 12 tiles,
  // all dirty to start with.
  DirtyTileMap map(100, 17, 32, 8);
  EXPECT_EQ(map.Columns(), 4);
  EXPECT_EQ(map.Rows(), 3);
  EXPECT_EQ(map.CellCount(), 12);
  EXPECT_EQ(map.DirtyCount(), 12);
}

TEST(DirtyTileMap, MarksEveryTileTheRectangleTouches) {
  struct Case {
    Rect area;
    std::string expected;
  };
  // Rects are left, top, right, bottom, with right and bottom excluded, so {32, 8, 64, 16} is one
  // tile. {31, 7, 33, 9} touches four tiles around a corner. {-50, -50, 10, 10} is cut to 0..10,
  // which reaches rows 0 and 1. A zero-width rect marks nothing.
  const Case cases[] = {
      {Rect{0, 0, 1, 1}, "#...\n....\n....\n"},       {Rect{31, 7, 33, 9}, "##..\n##..\n....\n"},
      {Rect{32, 8, 64, 16}, "....\n.#..\n....\n"},  // exactly one tile
      {Rect{96, 16, 100, 17}, "....\n....\n...#\n"},  {Rect{0, 0, 100, 17}, "####\n####\n####\n"},
      {Rect{-50, -50, 10, 10}, "#...\n#...\n....\n"},  // cut at the window
      {Rect{5, 5, 5, 20}, "....\n....\n....\n"},       // empty
  };
  for (const Case& c : cases) {
    DirtyTileMap map = MapOf({"....", "....", "...."}, 100);
    map.Mark(c.area);
    EXPECT_EQ(Picture(map), c.expected)
        << c.area.left << "," << c.area.top << "," << c.area.right << "," << c.area.bottom;
  }
}

TEST(DirtyTileMap, MergesDirtyTilesIntoRuns) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    int32_t bandWidth;
    int32_t bandHeight;
    std::vector<Rect> runs;
  };
  // The bands cap the size of a run. With a 64-pixel band, five tiles split into 64 + 64 + 32. A
  // 16-pixel band joins at most two tile rows, so the third ".##." row stays on its own. In the
  // last case the lower row is cut at 64 first, and that first piece matches the top row's 0..64
  // stretch and joins it.
  const Case cases[] = {
      {"one tile", {"....", ".#.."}, 640, 8, {Rect{32, 8, 64, 16}}},
      {"a single gap in an odd column is filled", {"#.#."}, 640, 8, {Rect{0, 0, 96, 8}}},
      {"a gap in an even column is not", {".#.#."}, 640, 8, {Rect{32, 0, 64, 8}, Rect{96, 0, 128, 8}}},
      {"a wider gap is not", {"#..#"}, 640, 8, {Rect{0, 0, 32, 8}, Rect{96, 0, 128, 8}}},
      {"a run is at most a band wide",
       {"#####"},
       64,
       8,
       {Rect{0, 0, 64, 8}, Rect{64, 0, 128, 8}, Rect{128, 0, 160, 8}}},
      {"a band of one tile row never joins rows",
       {"##", "##"},
       640,
       8,
       {Rect{0, 0, 64, 8}, Rect{0, 8, 64, 16}}},
      {"a taller band joins rows of the same stretch",
       {".##.", ".##.", ".##."},
       640,
       16,
       {Rect{32, 0, 96, 16}, Rect{32, 16, 96, 24}}},
      {"a lower row that starts further left does not join",
       {".##.", "###."},
       640,
       16,
       {Rect{32, 0, 96, 8}, Rect{0, 8, 96, 16}}},
      {"a lower row that is wider does not join",
       {"##..", "###."},
       640,
       16,
       {Rect{0, 0, 64, 8}, Rect{0, 8, 96, 16}}},
      {"a lower row stretch counted up to the band width joins",
       {"##", "###"},
       64,
       16,
       {Rect{0, 0, 64, 16}, Rect{64, 8, 96, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second-to-last case has rows of different lengths; pad to the longest.
    std::vector<std::string> rows = c.map;
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    for (auto& row : rows) row.resize(width, '.');
    DirtyTileMap map = MapOf(rows);
    EXPECT_EQ(Runs(map, c.bandWidth, c.bandHeight), c.runs);
    // Visiting the runs leaves every tile clean.
    EXPECT_EQ(map.DirtyCount(), 0);
  }
}

TEST(DirtyTileMap, CutsRunsAtTheWindowEdge) {
  // The map is fresh, so every tile is dirty. The runs are cut at the window's 100 x 10, which
  // leaves a 2-pixel part row at 8..10.
  DirtyTileMap map(100, 10, 32, 8);
  EXPECT_EQ(Runs(map, 640, 8), (std::vector<Rect>{Rect{0, 0, 100, 8}, Rect{0, 8, 100, 10}}));
}

TEST(DirtyTileMap, RepaintsAWideWindowInSeveralRunsPerTileRow) {
  // A 640 band splits each tile row at 640 and 1280. The last run stops at the window edge, 1400.
  // An 8-pixel band keeps the two tile rows apart.
  DirtyTileMap map(1400, 16, 32, 8);
  EXPECT_EQ(Runs(map, 640, 8),
            (std::vector<Rect>{Rect{0, 0, 640, 8}, Rect{640, 0, 1280, 8}, Rect{1280, 0, 1400, 8},
                               Rect{0, 8, 640, 16}, Rect{640, 8, 1280, 16}, Rect{1280, 8, 1400, 16}}));
}

TEST(DirtyTileMap, SetAllDirtyAfterRunsDirtiesEveryTile) {
  DirtyTileMap map(64, 16, 32, 8);
  Runs(map, 640, 8);
  // The 64 x 16 map has 2 x 2 tiles, all dirty again after the runs had cleaned them.
  map.SetAllDirty();
  EXPECT_EQ(map.DirtyCount(), 4);
}

}  // namespace
}  // namespace tarvo::gfx
