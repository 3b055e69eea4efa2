// The window's grid of dirty tiles: what the update pass marks, and the runs in which the dirty tiles
// are repainted through the band surface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/Rect.h"

namespace tarvo::gfx {

class DirtyTileMap {
 public:
  // tileWidth and tileHeight are powers of two; every tile starts dirty.
  DirtyTileMap(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t CellCount() const { return columns_ * rows_; }
  bool IsDirty(int32_t column, int32_t row) const { return cells_[Index(column, row)] != 0; }
  int32_t DirtyCount() const;

  void SetAllDirty();
  // The rectangle is in window pixels and already cut to the window.
  void Mark(const Rect& area);

  // Calls render(rect) for each run of dirty tiles, top to bottom, and leaves every tile clean. A run
  // is at most one band (bandWidth x bandHeight pixels) large and is cut at the window's edges.
  template <typename RenderRun>
  void ForEachDirtyRun(int32_t bandWidth, int32_t bandHeight, RenderRun&& render);

 private:
  size_t Index(int32_t column, int32_t row) const { return static_cast<size_t>(row * columns_ + column); }
  // Repainting a lone clean tile between two dirty ones is cheaper than a second run.
  void FillSingleGaps(int32_t row);
  int32_t DirtyStretch(int32_t column, int32_t row, int32_t limit) const;
  int32_t ExtendDown(int32_t column, int32_t row, int32_t runWidth, int32_t maxColumns, int32_t maxRows);
  void Clear(int32_t column, int32_t row, int32_t count);
  Rect RunPixels(int32_t column, int32_t row, int32_t runWidth, int32_t runHeight) const;

  int32_t width_;
  int32_t height_;
  int32_t columns_;
  int32_t rows_;
  int32_t xShift_;
  int32_t xMask_;
  int32_t yShift_;
  int32_t yMask_;
  std::vector<uint8_t> cells_;
};

template <typename RenderRun>
void DirtyTileMap::ForEachDirtyRun(int32_t bandWidth, int32_t bandHeight, RenderRun&& render) {
  const int32_t maxColumns = std::max(1, (bandWidth + xMask_) >> xShift_);
  const int32_t maxRows = std::max(1, (bandHeight + yMask_) >> yShift_);
  for (int32_t row = 0; row < rows_; ++row) {
    FillSingleGaps(row);
    for (int32_t column = 0; column < columns_; ++column) {
      if (!IsDirty(column, row)) continue;
      const int32_t runWidth = DirtyStretch(column, row, maxColumns);
      Clear(column, row, runWidth);
      const int32_t runHeight = ExtendDown(column, row, runWidth, maxColumns, maxRows);
      render(RunPixels(column, row, runWidth, runHeight));
      column += runWidth - 1;
    }
  }
}

}  // namespace tarvo::gfx
