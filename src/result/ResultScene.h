// The result view's scene: the surfaces and nodes of the drawing framework that show the grid of
// parties and the Solo area, the hover highlight and the dragged picture, and the edits a drag and
// drop makes. It knows no window toolkit: a window forwards input, sizes and scroll positions to it
// and it presents through the window port it is attached to.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "gfx/CursorImageNode.h"
#include "gfx/DisplayWindow.h"
#include "gfx/Font.h"
#include "gfx/ImageNode.h"
#include "gfx/Surface.h"
#include "result/ResultHistory.h"
#include "result/ResultLayout.h"

namespace tarvo {

// The marks of a main row: a level gap (pink) and a group the user rule describes (cyan). A row with
// both is pink in its upper half and cyan in its lower half.
struct RowMarks {
  bool levelGap = false;
  bool rule = false;
};
inline constexpr std::uint32_t kLevelGapColour = 0xFFFFB6C1;
inline constexpr std::uint32_t kRuleColour = 0xFFAFEEEE;

class ResultScene {
 public:
  // `fatalMemory` ends the program when a surface, node or the attachment cannot be made; it does
  // not return. The grid's text is drawn in `face`.
  ResultScene(State& state, std::string_view face, std::function<void()> fatalMemory);
  ~ResultScene();
  ResultScene(const ResultScene&) = delete;
  ResultScene& operator=(const ResultScene&) = delete;

  // Attaches the scene's window object to the window it presents into.
  void Attach(gfx::WindowPort& port);

  // Lays the view out for a client area and makes its surfaces and nodes; both grids scroll to the top.
  void Build(int clientWidth, int clientHeight);
  // Makes the view anew for another client area and draws every cell.
  void Rebuild(int clientWidth, int clientHeight);
  // Draws every cell of both grids and presents.
  void DrawAllCells();

  enum class Refreshed { kDrawn, kNeedsRelayout };
  // Brings the view up to date after the result changed. When the rows shown can no longer follow
  // the number of groups, nothing is drawn and the caller rebuilds the view.
  Refreshed Refresh();

  void ScrollMainTo(int position);
  void ScrollSoloTo(int position);

  // The mouse over the client area: the hover highlight follows it, and the dragged picture too.
  void Hover(int x, int y);
  // The mouse left the grid's window (or went onto a button or a scroll bar): the highlight goes with
  // it, unless a drag is on.
  void Leave();
  // Picks up the member under the point; false when there is none or a drag is already on.
  bool PickUp(int x, int y);
  // Drops the dragged member at the point (outside both grids: back where it came from). False
  // when nothing was being dragged.
  bool Drop(int x, int y);
  // The keyboard's cursor: the cell the hover highlight stands on, moved by the mouse over a member or
  // by the arrow keys over every cell of the groups shown and the Solo rows, the grids scrolling to
  // keep it in sight. Nothing until the mouse or a key puts it somewhere.
  enum class Step { kLeft, kRight, kUp, kDown };
  void MoveCursor(Step step);
  std::optional<Cell> Cursor() const { return cursor_; }
  // Enter: picks up the member under the cursor, or drops the member being carried there. True when
  // a drop ended (the caller refreshes the view).
  bool PickUpOrDropAtCursor();
  // Delete: the member under the cursor goes to the first free Solo cell, as one step. True when
  // that changed the result (the caller refreshes the view).
  bool SendCursorMemberToSolo();

  // Ends a drag without changing the result (the window is closing).
  void AbandonDrag() { dragSource_.reset(); }

  // Runs an edit of the result (which says whether it changed anything) as one step that can be
  // undone. The caller refreshes the view.
  bool Edit(const std::function<bool()>& edit) { return history_.Apply(state_.result, edit); }
  // Undoes or redoes one step; false when there is none or a drag is on. The caller refreshes.
  bool Undo();
  bool Redo();
  // The roster changed under the result: the steps kept no longer fit it.
  void ForgetHistory() { history_.Forget(); }
  const ResultHistory& History() const { return history_; }

  // A picture of the whole grid, with nothing scrolled away: the main frame with every group shown,
  // then the Solo frame with its rows down to the last that holds a member. Its cells are drawn as the
  // screen draws them, but as wide as the widest label of the picture needs (never narrower than the
  // narrowest window's), whatever the window's width. Nothing when there is nothing to show.
  std::unique_ptr<gfx::Surface> RenderWholeGrid();
  // The width of the picture's cells.
  int PictureCellWidth();

  // The label of the member under the point when its cell cuts it off, else nothing (code page 932).
  std::optional<std::string> CutLabelAt(int x, int y);
  // How wide a cell must be to show a label (code page 932) whole, its border included.
  int CellWidthHolding(std::string_view label);

  const ResultLayout& Layout() const { return layout_; }
  ScrollPositions Scroll() const { return scroll_; }
  bool Dragging() const { return dragSource_.has_value(); }
  // How many main groups and Solo rows the grids hold.
  int Capacity() const;
  // The scroll bars' reach (0 or less: nothing to scroll).
  int MainScrollReach() const;
  int SoloScrollReach() const;

 private:
  // A surface and the node that shows it; the node goes first, as it draws from the surface.
  struct Shown {
    std::unique_ptr<gfx::Surface> surface;
    std::unique_ptr<gfx::ImageNode> node;
  };
  // Everything one layout makes, destroyed together (highlight and drag first, frame last).
  struct View {
    Shown frame, mainGrid, soloGrid, highlight;
    std::unique_ptr<gfx::Surface> tint;  // the highlight's colour, laid over a cell at half strength
    std::unique_ptr<gfx::Surface> drag;
    std::unique_ptr<gfx::CursorImageNode> dragNode;
  };
  // Two grid surfaces and the cells they are drawn with: the screen's, or the picture's.
  struct Grids {
    gfx::Surface& main;
    gfx::Surface& solo;
    int cellWidth = 0;
    int mainRows = 0;  // rows drawn in each grid
    int soloRows = 0;
    int soloWordRow = -1;  // the Solo grid's rows that name it ("Solo", "(Work)"); -1: none
    int workWordRow = -1;
    int CellPitch() const { return cellWidth + 2; }
  };

  std::unique_ptr<gfx::Surface> MakeSurface(int width, int height);
  void BuildFrame();
  void BuildGrids();
  void BuildPointerNodes();
  Grids ScreenGrids() const;
  void DrawGridBackground(const Grids& grids);
  void DrawRowBackground(const Grids& grids, int row, const gfx::Surface& emptyCell);
  void DrawCells(const Grids& grids);
  void DrawEmptyCell(gfx::Surface& cell) const;
  void DrawMemberCell(gfx::Surface& cell, const ResultSlot& slot, bool withText) const;
  void DrawLabel(gfx::Surface& cell, const ResultSlot& slot) const;
  void DrawCentredLabel(gfx::Surface& grid, const std::string& text, int y);
  bool ShowsMember(Cell cell) const;
  void DrawHighlight(Cell cell);
  bool InSight(Cell cell) const;
  gfx::Surface& GridOf(Cell cell) const;
  Point CellOrigin(Cell cell, int cellPitch) const;
  void ShowMainRows();
  void ShowSoloRows();
  void Present();
  void MoveDragPicture(int x);
  void PickUpCell(Cell cell);
  void DropAt(std::optional<Cell> target);
  std::vector<int> CursorRows() const;
  void KeepCursorInSight();
  void ShowHighlightAt(Cell cell);
  void HideHighlight();
  RowMarks MarksOf(int row) const;
  int SoloRowsHoldingMembers() const;

  State& state_;
  std::function<void()> fatalMemory_;
  gfx::Font gridFont_;
  std::string face_;
  // The window object outlives the view: its nodes leave it when they go.
  gfx::DisplayWindow display_;
  std::unique_ptr<View> view_;
  ResultLayout layout_;
  ScrollPositions scroll_;
  std::optional<Cell> dragSource_;
  std::optional<Cell> cursor_;
  // The cell the highlight stands on while it is shown.
  std::optional<Cell> highlighted_;
  // Measures labels in the grid's font.
  std::unique_ptr<gfx::Surface> measure_;
  ResultHistory history_;
};

}  // namespace tarvo
