// Where everything of the result view lies.
#include "result/ResultLayout.h"

#include <algorithm>

namespace tarvo {

double MainRowCapacity(int paneHeight) {
  // At the minimum client height, paneHeight is 294: 294 × 0.7 = 205.8, minus 16 is 189.8, over 26
  // is 7.3, plus 1 gives 8.3 rows.
  return (paneHeight * 0.7 - 16) / kMainRowPitch + 1;
}

int ClientWidthForCells(int cellWidth) {
  return kSlotsPerGroup * cellWidth + 108;
}

ResultLayout ComputeResultLayout(int clientWidth, int clientHeight, int activeGroupCount, int groupCapacity) {
  ResultLayout layout;
  layout.clientWidth = clientWidth;
  layout.clientHeight = clientHeight;
  layout.paneWidth = clientWidth - 24;
  layout.paneHeight = clientHeight - 66;
  // The inverse of ClientWidthForCells: (clientWidth − 108) / kSlotsPerGroup, rounded down.
  layout.cellWidth = (clientWidth - ClientWidthForCells(0)) / kSlotsPerGroup;
  layout.cellPitch = layout.cellWidth + 2;
  layout.gridWidth = kSlotsPerGroup * layout.cellPitch + 44;
  layout.rowCapacity = MainRowCapacity(layout.paneHeight);
  // Truncates the capacity (8.3 becomes 8), then limits it to the active groups, never below 0.
  layout.mainRows = std::max(0, std::min(static_cast<int>(layout.rowCapacity), activeGroupCount));
  layout.mainPaneHeight = kMainRowPitch * layout.mainRows - 6;
  layout.soloFrameTop = layout.mainPaneHeight + 20;
  int rest = layout.paneHeight - layout.soloFrameTop;
  // Counts whole Solo pitches and drops the last one when less than 10 pixels remain after it. A
  // rest of 100 gives 5 rows (remainder 10); a rest of 94 gives 4 (remainder 4).
  int soloRows = rest / kSoloRowPitch - (rest % kSoloRowPitch < 10 ? 1 : 0);
  // A pane too small for even one Solo row shows none rather than a negative count.
  layout.soloRows = std::clamp(soloRows, 0, std::max(groupCapacity, 0));
  layout.soloPaneHeight = kSoloRowPitch * layout.soloRows + 2;
  return layout;
}

int MainScrollRange(const ResultLayout& layout, int activeGroupCount) {
  return activeGroupCount - layout.mainRows;
}

int SoloScrollRange(const ResultLayout& layout, int groupCapacity) {
  return groupCapacity - layout.soloRows;
}

std::optional<Cell> HitTest(const ResultLayout& layout, const ScrollPositions& scroll, const State& state,
                            bool dragging, int x, int y) {
  // 58 is kGridLeft plus kCellsLeft (16 + 42), so column 0 is the first cell's left edge.
  int column = x - 58;
  // The span ends before the last 2-pixel gap, so nothing right of the last cell is hit.
  if (column < 0 || column >= kSlotsPerGroup * layout.cellPitch - 2 || layout.cellPitch <= 0)
    return std::nullopt;
  Cell cell;
  cell.slot = column / layout.cellPitch;
  int capacity = std::min(state.groupCapacity, kGroupStorage);
  int mainY = y - 60;
  if (mainY >= 0 && mainY < kMainRowPitch * std::min(layout.mainRows, state.result.activeGroupCount) - 10) {
    // The +5 shifts row boundaries up: row 0 covers mainY 0..20, and row n starts at 26n − 5.
    cell.group = scroll.mainTop + (mainY + 5) / kMainRowPitch;
  } else {
    int soloY = y - (layout.soloFrameTop + 60);
    if (soloY < 0 || soloY >= kSoloRowPitch * std::min(layout.soloRows, capacity)) return std::nullopt;
    // Solo rows are numbered after all main groups, counted from the Solo scroll position.
    cell.group = capacity + scroll.soloTop + soloY / kSoloRowPitch;
  }
  if (cell.group < 0 || cell.group >= 2 * capacity) return std::nullopt;
  const ResultSlot& slot =
      state.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
  if (!dragging && slot.label.Empty()) return std::nullopt;
  return cell;
}

Point HighlightPosition(const ResultLayout& layout, const ScrollPositions& scroll, int groupCapacity,
                        Cell cell) {
  int x = 58 + cell.slot * layout.cellPitch;
  // Whether a cell is main or Solo depends only on whether its group is below groupCapacity.
  if (cell.group < groupCapacity) return {x, 60 + (cell.group - scroll.mainTop) * kMainRowPitch};
  return {x, layout.soloFrameTop + 60 + (cell.group - groupCapacity - scroll.soloTop) * kSoloRowPitch};
}

Point DragOffset(const ResultLayout& layout, int mouseX) {
  // Once the mouse passes the limit, the picture moves left by the excess; it is always raised by
  // one cell height.
  int limit = kSlotsPerGroup * layout.cellPitch - layout.cellWidth + 62;
  return {mouseX > limit ? limit - mouseX : 0, -kCellHeight};
}

}  // namespace tarvo
