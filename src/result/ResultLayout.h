// Where everything of the result view lies for a client area: the panes, the cells, the rows shown,
// and which cell a point hits. Plain values, recomputed whenever the window's size or the number of
// groups shown changes.
#pragma once

#include <optional>

#include "data/DataModel.h"

namespace tarvo {

inline constexpr int kMainRowPitch = 26;
inline constexpr int kSoloRowPitch = 18;
inline constexpr int kCellHeight = 16;
inline constexpr int kRowLabelWidth = 40;
inline constexpr int kGridLeft = 16;  // the grid nodes' position in the client area
inline constexpr int kGridTop = 58;
inline constexpr int kFrameLeft = 12;
inline constexpr int kFrameTop = 54;
inline constexpr int kCellsLeft = 42;  // first cell, in grid coordinates
// The window's client area is never smaller than this.
inline constexpr int kMinimumClientWidth = 480;
inline constexpr int kMinimumClientHeight = 360;

struct ResultLayout {
  int clientWidth = 0;
  int clientHeight = 0;
  int paneWidth = 0;
  int paneHeight = 0;
  int cellWidth = 0;
  int cellPitch = 0;
  int gridWidth = 0;
  double rowCapacity = 0;  // main rows the pane can hold, before rounding and before the group count
  int mainRows = 0;
  int mainPaneHeight = 0;
  int soloFrameTop = 0;
  int soloRows = 0;
  int soloPaneHeight = 0;
};

ResultLayout ComputeResultLayout(int clientWidth, int clientHeight, int activeGroupCount, int groupCapacity);

// The narrowest client area whose cells are `cellWidth` wide.
int ClientWidthForCells(int cellWidth);

// The unrounded row capacity of a pane height: (paneHeight x 0.7 - 16) / 26 + 1.
double MainRowCapacity(int paneHeight);

// How far each scroll bar reaches; 0 or less means the bar is disabled.
int MainScrollRange(const ResultLayout& layout, int activeGroupCount);
int SoloScrollRange(const ResultLayout& layout, int groupCapacity);

struct Cell {
  int group = 0;
  int slot = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct ScrollPositions {
  int mainTop = 0;
  int soloTop = 0;
};

// The cell under a client point. Unless a drag is in progress only members can be hit.
std::optional<Cell> HitTest(const ResultLayout& layout, const ScrollPositions& scroll, const State& state,
                            bool dragging, int x, int y);

// Where the hover highlight of a cell stands in the client area.
struct Point {
  int x = 0;
  int y = 0;
};
Point HighlightPosition(const ResultLayout& layout, const ScrollPositions& scroll, int groupCapacity,
                        Cell cell);

// The offset of the dragged picture: it never passes the grid's right edge.
Point DragOffset(const ResultLayout& layout, int mouseX);

}  // namespace tarvo
