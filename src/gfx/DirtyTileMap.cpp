// The window's grid of dirty tiles.
#include "gfx/DirtyTileMap.h"

#include <bit>

namespace tarvo::gfx {

namespace {

// The index of the lowest set bit, which for a power of two is its log2: 32 gives 5. This is why
// tile sizes must be powers of two.
int32_t ShiftOf(int32_t powerOfTwo) {
  return std::countr_zero(static_cast<uint32_t>(powerOfTwo));
}

}  // namespace

DirtyTileMap::DirtyTileMap(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      xShift_(ShiftOf(tileWidth)),
      xMask_(tileWidth - 1),
      yShift_(ShiftOf(tileHeight)),
      yMask_(tileHeight - 1) {
  // Rounds up so a partial tile at the edge counts: width 100 with 32-pixel tiles gives (100 + 31)
  // >> 5 = 4 columns.
  columns_ = (width_ + xMask_) >> xShift_;
  rows_ = (height_ + yMask_) >> yShift_;
  // Every tile starts dirty, so the first pass paints the whole window.
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1);
}

int32_t DirtyTileMap::DirtyCount() const {
  return static_cast<int32_t>(std::count(cells_.begin(), cells_.end(), uint8_t{1}));
}

void DirtyTileMap::SetAllDirty() {
  std::fill(cells_.begin(), cells_.end(), uint8_t{1});
}

void DirtyTileMap::Mark(const Rect& area) {
  if (area.IsEmpty()) return;
  const int32_t firstColumn = std::max(0, area.left >> xShift_);
  // The right edge rounds up and the result is clamped to the grid. Left 40 and right 70 with
  // 32-pixel tiles mark columns 1 and 2, since (70 + 31) >> 5 = 3.
  const int32_t endColumn = std::min(columns_, (area.right + xMask_) >> xShift_);
  const int32_t firstRow = std::max(0, area.top >> yShift_);
  const int32_t endRow = std::min(rows_, (area.bottom + yMask_) >> yShift_);
  for (int32_t row = firstRow; row < endRow; ++row) {
    for (int32_t column = firstColumn; column < endColumn; ++column) cells_[Index(column, row)] = 1;
  }
}

void DirtyTileMap::FillSingleGaps(int32_t row) {
  // Examines columns 1, 3, 5 and so on, each filled when both neighbours are dirty.
  for (int32_t column = 1; column <= columns_ - 2; column += 2) {
    if (IsDirty(column - 1, row) && IsDirty(column + 1, row)) cells_[Index(column, row)] = 1;
  }
}

int32_t DirtyTileMap::DirtyStretch(int32_t column, int32_t row, int32_t limit) const {
  int32_t count = 0;
  while (count < limit && column + count < columns_ && IsDirty(column + count, row)) ++count;
  return count;
}

// A lower row joins the run only when its dirty stretch starts exactly at the run's first column and
// is exactly as wide, so the run stays a rectangle of dirty tiles.
int32_t DirtyTileMap::ExtendDown(int32_t column, int32_t row, int32_t runWidth, int32_t maxColumns,
                                 int32_t maxRows) {
  int32_t runHeight = 1;
  // runHeight grows with each joined row and stops at the band's row limit or the grid's bottom.
  for (int32_t lower = row + 1; runHeight < maxRows && lower < rows_; ++lower, ++runHeight) {
    const bool startsHere = column == 0 || !IsDirty(column - 1, lower);
    if (!startsHere || DirtyStretch(column, lower, maxColumns) != runWidth) break;
    // Joined rows are cleared here, so the outer scan does not start another run on them.
    Clear(column, lower, runWidth);
  }
  return runHeight;
}

void DirtyTileMap::Clear(int32_t column, int32_t row, int32_t count) {
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(Index(column, row)), count, uint8_t{0});
}

Rect DirtyTileMap::RunPixels(int32_t column, int32_t row, int32_t runWidth, int32_t runHeight) const {
  // The last column or row of tiles can overhang the window, so the pixel rectangle is cut to
  // width_ and height_.
  return Rect{column << xShift_, row << yShift_, std::min((column + runWidth) << xShift_, width_),
              std::min((row + runHeight) << yShift_, height_)};
}

}  // namespace tarvo::gfx
