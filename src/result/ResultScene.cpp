// The result view's scene.
#include "result/ResultScene.h"

#include <algorithm>

#include "gfx/BlitParams.h"
#include "grouping/ResultPlacement.h"
#include "grouping/RuleChoice.h"
#include "result/ResultEdits.h"

namespace tarvo {
namespace {

constexpr std::uint32_t kPanelColour = 0xFFD3D3D3;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kMainRowBand = 0xFF0000FF;
constexpr std::uint32_t kSoloBorder = 0xFFFF0000;
constexpr std::uint32_t kHover = 0xFFFFFF00;
constexpr std::uint32_t kDragHover = 0xFFFFC0CB;
constexpr std::uint8_t kHighlightStrength = 128;
constexpr std::int32_t kFontHeight = -12;

// A main row is a band of this height with a one-pixel border; the row's number stands left of the
// column line, which closes the label column.
constexpr int kRowBandHeight = 20;
// The column line takes the last pixel of the label column, so a row's number is centred in the
// kRowLabelWidth pixels to its left and the line closes them.
constexpr int kColumnLineX = kRowLabelWidth - 1;
constexpr int kRowLabelTextTop = 4;
// Cells stand 2 pixels below the top of their row; a cell's text 2 pixels in from its corner.
constexpr int kCellTopInRow = 2;
constexpr int kCellTextInset = 2;
// The frames stand 8 pixels taller than the panes they frame; the Solo grid holds 4 rows of pixels
// more than its rows, for its border.
constexpr int kFrameExtra = 8;
constexpr int kSoloGridExtra = 4;

// In the picture of the whole grid, the grids stand where they stand in their frames on screen, and
// the frames as far apart. Its cells are never narrower than those of the narrowest window.
constexpr int kGridInFrame = kGridLeft - kFrameLeft;
constexpr int kFrameGap = 12;
// The cell width left in the narrowest window: kMinimumClientWidth less 108 pixels, shared by the
// kSlotsPerGroup cells, with integer division rounding down.
constexpr int kNarrowestCell = (kMinimumClientWidth - 108) / kSlotsPerGroup;

// The band of a row reaches one pixel past its last cell.
int RowWidth(int cellPitch) {
  // One pitch per slot from kCellsLeft, plus the closing pixel; were there 5 slots at pitch 40 and
  // kCellsLeft 30, the band would be 231 pixels wide.
  return kSlotsPerGroup * cellPitch + kCellsLeft + 1;
}
int GridWidth(int cellWidth) {
  // Each cell takes its width plus 2, the same pitch as Grids::CellPitch, and 44 pixels more go to
  // the rest of the row; only the whole-grid picture sizes its grids this way.
  return kSlotsPerGroup * (cellWidth + 2) + 44;
}

// Fills a rectangle (x, y, width, height) with the marks' colours: pink, cyan, split, or white.
void FillRowMarks(gfx::Surface& surface, int x, int y, int width, int height, RowMarks marks) {
  // With both marks the upper part gets height / 2 and the lower part the rest, so an odd height
  // gives the lower half the extra pixel: 17 splits 8 and 9, and the band's inner 18 splits 9 and
  // 9.
  if (marks.levelGap && marks.rule) {
    const int upper = height / 2;
    surface.FillRectXYWH(x, y, width, upper, kLevelGapColour);
    surface.FillRectXYWH(x, y + upper, width, height - upper, kRuleColour);
    return;
  }
  // Here at most one mark is set, so the choice is a single fill.
  surface.FillRectXYWH(x, y, width, height,
                       marks.levelGap ? kLevelGapColour
                       : marks.rule   ? kRuleColour
                                      : kWhite);
}

}  // namespace

// face_ keeps the face so that each drawing pass can make a font of its own; gridFont_ is shared
// by the grid surfaces, the highlight and the measuring surface.
ResultScene::ResultScene(State& state, std::string_view face, std::function<void()> fatalMemory)
    : state_(state), fatalMemory_(std::move(fatalMemory)), gridFont_(face, kFontHeight), face_(face) {}

ResultScene::~ResultScene() {
  // The view goes in the body, before any member is destroyed, so its nodes leave display_ and its
  // surfaces stop using gridFont_ while both still exist.
  view_.reset();
}

void ResultScene::Attach(gfx::WindowPort& port) {
  // fatalMemory_ does not return, so the background colour is only set on a window object that did
  // attach.
  if (!display_.Attach(port)) fatalMemory_();
  display_.SetBackgroundColour(kPanelColour);
}

int ResultScene::Capacity() const {
  // The result holds main groups at indices 0 to Capacity() - 1 and Solo rows at Capacity() to 2 *
  // Capacity() - 1; clamping to kGroupStorage keeps both ranges inside the storage.
  return std::min(state_.groupCapacity, kGroupStorage);
}
int ResultScene::MainScrollReach() const {
  return MainScrollRange(layout_, state_.result.activeGroupCount);
}
int ResultScene::SoloScrollReach() const {
  return SoloScrollRange(layout_, Capacity());
}

std::unique_ptr<gfx::Surface> ResultScene::MakeSurface(int width, int height) {
  auto surface = std::make_unique<gfx::Surface>(32);
  // A pane squeezed to nothing still gets a pixel, so that only a real failure is fatal.
  if (!surface->Create(std::max(width, 1), std::max(height, 1))) fatalMemory_();
  return surface;
}

void ResultScene::Build(int clientWidth, int clientHeight) {
  // The layout comes first: the frame, the grids and the pointer nodes are all sized from it.
  // Build draws only the empty background, and Rebuild or DrawAllCells puts the members in.
  layout_ = ComputeResultLayout(clientWidth, clientHeight, state_.result.activeGroupCount, Capacity());
  view_ = std::make_unique<View>();
  BuildFrame();
  BuildGrids();
  BuildPointerNodes();
  DrawGridBackground(ScreenGrids());
}

void ResultScene::Rebuild(int clientWidth, int clientHeight) {
  // The old view goes before the new one is made, so its nodes leave the display before the new
  // nodes join it.
  view_.reset();
  Build(clientWidth, clientHeight);
  DrawAllCells();
}

void ResultScene::BuildFrame() {
  const ResultLayout& l = layout_;
  gfx::Surface& frame = *(view_->frame.surface = MakeSurface(l.paneWidth, l.paneHeight));
  frame.FillRect(nullptr, kPanelColour);
  // Two black boxes with a white inside a pixel in: the main frame at the top and the Solo frame
  // at soloFrameTop, each kFrameExtra taller than its pane. Z order 1 keeps the frame under the
  // grids (5), the highlight (15) and the dragged picture (30).
  frame.FillRectXYWH(0, 0, l.paneWidth, l.mainPaneHeight + kFrameExtra, kBlack);
  frame.FillRectXYWH(1, 1, l.paneWidth - 2, l.mainPaneHeight + kFrameExtra - 2, kWhite);
  frame.FillRectXYWH(0, l.soloFrameTop, l.paneWidth, l.soloPaneHeight + kFrameExtra, kBlack);
  frame.FillRectXYWH(1, l.soloFrameTop + 1, l.paneWidth - 2, l.soloPaneHeight + kFrameExtra - 2, kWhite);
  view_->frame.node = std::make_unique<gfx::ImageNode>(&display_, &frame);
  view_->frame.node->SetPosition(kFrameLeft, kFrameTop);
  view_->frame.node->SetZOrder(1);
}

void ResultScene::BuildGrids() {
  const ResultLayout& l = layout_;
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  // Each grid surface holds all Capacity() rows at once; its node stands at kGridLeft and shows
  // only the band that ShowMainRows or ShowSoloRows selects, so scrolling moves that band and
  // redraws nothing.
  auto makeGrid = [&](Shown& grid, int height, int top) {
    grid.surface = MakeSurface(l.gridWidth, height);
    grid.surface->SetFont(&gridFont_);
    grid.node = std::make_unique<gfx::ImageNode>(&display_, grid.surface.get());
    grid.node->SetPosition(kGridLeft, top);
    grid.node->SetZOrder(5);
    grid.node->SetBlitParams(&sourceAlpha, false);
  };
  makeGrid(view_->mainGrid, Capacity() * kMainRowPitch, kGridTop);
  // The Solo node stands as far below the top of its frame as the main node does below the top of
  // the main frame.
  makeGrid(view_->soloGrid, Capacity() * kSoloRowPitch + kSoloGridExtra, l.soloFrameTop + kGridTop);
  // A fresh layout starts both grids scrolled to the top.
  scroll_ = {};
  ShowMainRows();
  ShowSoloRows();
}

// The highlight is a picture of the cell under it, tinted at half strength with its label drawn
// again on top, so that the text keeps its own colour.
void ResultScene::BuildPointerNodes() {
  const ResultLayout& l = layout_;
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  view_->drag = MakeSurface(l.cellWidth, kCellHeight);
  view_->dragNode = std::make_unique<gfx::CursorImageNode>(&display_, view_->drag.get());
  view_->dragNode->SetZOrder(30);
  // The picture starts one cell height above the pointer's offset and hidden; MoveDragPicture sets
  // its offset and PickUp shows it.
  view_->dragNode->SetOffset(0, -kCellHeight);
  view_->dragNode->SetVisible(0);
  view_->dragNode->SetBlitParams(&sourceAlpha, false);

  view_->tint = MakeSurface(l.cellWidth, kCellHeight);
  Shown& highlight = view_->highlight;
  highlight.surface = MakeSurface(l.cellWidth, kCellHeight);
  highlight.surface->SetFont(&gridFont_);
  highlight.node = std::make_unique<gfx::ImageNode>(&display_, highlight.surface.get());
  highlight.node->SetZOrder(15);
  highlight.node->SetBlitParams(&sourceAlpha, false);
  highlight.node->SetVisible(0);
  // The new highlight node starts hidden, so no cell is recorded as highlighted.
  highlighted_.reset();
}

void ResultScene::ShowMainRows() {
  // The rectangle is left, top, right, bottom: it starts mainTop rows down and reaches
  // mainPaneHeight pixels further, so with mainTop 3 it starts at 3 * kMainRowPitch. A negative
  // pane height is taken as 0.
  gfx::Rect shown{0, kMainRowPitch * scroll_.mainTop, layout_.gridWidth,
                  kMainRowPitch * scroll_.mainTop + std::max(layout_.mainPaneHeight, 0)};
  view_->mainGrid.node->SetRect(&shown);
}

void ResultScene::ShowSoloRows() {
  gfx::Rect shown{0, kSoloRowPitch * scroll_.soloTop, layout_.gridWidth,
                  kSoloRowPitch * scroll_.soloTop + layout_.soloPaneHeight};
  view_->soloGrid.node->SetRect(&shown);
}

void ResultScene::DrawEmptyCell(gfx::Surface& cell) const {
  // The panel colour left round the white inside is the cell's one-pixel border.
  cell.FillRect(nullptr, kPanelColour);
  cell.FillRectXYWH(1, 1, cell.Width() - 2, kCellHeight - 2, kWhite);
}

namespace {

const ClassEntry* ClassOf(const State& state, const ResultSlot& slot) {
  // A negative or too large class index yields no entry, and the cell falls back to a white inside
  // and black text.
  if (slot.classIndex < 0 || slot.classIndex >= static_cast<int>(state.classes.size())) return nullptr;
  return &state.classes[static_cast<std::size_t>(slot.classIndex)];
}

}  // namespace

// The label is cut off at the cell's right border, which is drawn over it.
void ResultScene::DrawMemberCell(gfx::Surface& cell, const ResultSlot& slot, bool withText) const {
  const ClassEntry* entry = ClassOf(state_, slot);
  // The black fill is the border, the class colour fills inside it, and the right border is drawn
  // again after the label.
  cell.FillRect(nullptr, kBlack);
  cell.FillRectXYWH(1, 1, cell.Width() - 2, kCellHeight - 2, entry ? entry->cellColour.Opaque() : kWhite);
  if (withText) DrawLabel(cell, slot);
  cell.FillRectXYWH(cell.Width() - 1, 0, 1, kCellHeight, kBlack);
}

void ResultScene::DrawLabel(gfx::Surface& cell, const ResultSlot& slot) const {
  const ClassEntry* entry = ClassOf(state_, slot);
  gfx::BlitParams text = gfx::MaskedColourParams(entry ? entry->textColour.Opaque() : kBlack);
  // The text starts kCellTextInset pixels in from the top left and is drawn with its class's
  // opaque text colour through a mask.
  cell.DrawText(kCellTextInset, kCellTextInset, nullptr, slot.label.View(), &text);
}

void ResultScene::DrawCentredLabel(gfx::Surface& grid, const std::string& text, int y) {
  gfx::BlitParams black = gfx::MaskedColourParams(kBlack);
  gfx::Rect extent{};
  grid.MeasureText(text, &extent);
  // The text is centred in the label column: were kRowLabelWidth 40 and the text 14 wide, it would
  // start at x 13; vertically it stands kRowLabelTextTop below the row's top.
  grid.DrawText((kRowLabelWidth - (extent.right - extent.left)) / 2, y + kRowLabelTextTop, nullptr, text,
                &black);
}

RowMarks ResultScene::MarksOf(int row) const {
  RowMarks marks;
  // A level gap shows only while the lvlf setting is on and the group is flagged; Refresh runs
  // CheckLevelGaps before drawing, and that call sets these flags.
  marks.levelGap = state_.settings.lvlf && state_.result.groups[static_cast<std::size_t>(row)].levelGap;
  const auto& ruleSlots = state_.loadedRule.slots[static_cast<std::size_t>(row)];
  // The rule mark needs the user rule to be chosen, the row to be no further down than the loaded
  // rule's lastGroup, and at least one non-empty class code in that row of the rule.
  marks.rule = ChosenRule(state_).Kind() == RuleKind::kUserRule && row <= state_.loadedRule.lastGroup &&
               std::any_of(ruleSlots.begin(), ruleSlots.end(), [](const ClassCode& c) { return !c.Empty(); });
  return marks;
}

ResultScene::Grids ResultScene::ScreenGrids() const {
  Grids grids{*view_->mainGrid.surface, *view_->soloGrid.surface};
  grids.cellWidth = layout_.cellWidth;
  grids.mainRows = Capacity();
  // On screen both grids hold every row of the capacity, whatever the number of groups shown.
  grids.soloRows = Capacity();
  // The words are placed by the Solo rows the window shows, so they stand mid-pane at scroll top:
  // 5 rows put "Solo" in row 1 and "(Work)" in row 2, 2 rows put "Solo" in row 0 with no "(Work)",
  // and 1 row names neither.
  grids.soloWordRow = layout_.soloRows / 2 - 1;
  grids.workWordRow = layout_.soloRows > 2 ? layout_.soloRows / 2 : -1;
  return grids;
}

void ResultScene::DrawGridBackground(const Grids& grids) {
  const int rowWidth = RowWidth(grids.CellPitch());
  int soloHeight = grids.soloRows * kSoloRowPitch + 2;
  // Both grids are filled with 0 first, so everything outside the rows drawn below holds 0.
  grids.main.FillRect(nullptr, 0);
  grids.solo.FillRect(nullptr, 0);
  // The Solo grid's border is drawn once round all its rows, 2 pixels taller than the rows
  // themselves, and its column line runs the full height.
  grids.solo.FillRectXYWH(0, 0, rowWidth, soloHeight, kSoloBorder);
  grids.solo.FillRectXYWH(1, 1, rowWidth - 2, soloHeight - 2, kWhite);
  grids.solo.FillRectXYWH(kColumnLineX, 0, 1, soloHeight, kSoloBorder);
  // One empty cell is drawn here and blitted into every cell place of both grids.
  std::unique_ptr<gfx::Surface> emptyCell = MakeSurface(grids.cellWidth, kCellHeight);
  DrawEmptyCell(*emptyCell);
  for (int row = 0; row < std::max(grids.mainRows, grids.soloRows); ++row) {
    DrawRowBackground(grids, row, *emptyCell);
  }
}

void ResultScene::DrawRowBackground(const Grids& grids, int row, const gfx::Surface& emptyCell) {
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  const int pitch = grids.CellPitch();
  if (row < grids.mainRows) {
    gfx::Surface& main = grids.main;
    int y = kMainRowPitch * row;
    main.FillRectXYWH(0, y, RowWidth(pitch), kRowBandHeight, kMainRowBand);
    FillRowMarks(main, 1, y + 1, RowWidth(pitch) - 2, kRowBandHeight - 2, MarksOf(row));
    main.FillRectXYWH(kColumnLineX, y, 1, kRowBandHeight, kMainRowBand);
    // Row labels count from 1: row 0 is named "G1".
    DrawCentredLabel(main, std::string(1, 'G').append(std::to_string(row + 1)), y);
    for (int slot = 0; slot < kSlotsPerGroup; ++slot) {
      // Cells start at kCellsLeft, one pitch apart, kCellTopInRow below the top of their row.
      main.Blit(kCellsLeft + slot * pitch, y + kCellTopInRow, &emptyCell, nullptr, &sourceAlpha);
    }
  }
  if (row < grids.soloRows) {
    gfx::Surface& solo = grids.solo;
    int soloY = kSoloRowPitch * row;
    if (row == grids.soloWordRow) DrawCentredLabel(solo, "Solo", soloY);
    if (row == grids.workWordRow) DrawCentredLabel(solo, "(Work)", soloY);
    for (int slot = 0; slot < kSlotsPerGroup; ++slot) {
      solo.Blit(kCellsLeft + slot * pitch, soloY + kCellTopInRow, &emptyCell, nullptr, &sourceAlpha);
    }
  }
}

gfx::Surface& ResultScene::GridOf(Cell cell) const {
  // A group index below the capacity is a main group; the rest are Solo rows.
  return cell.group < Capacity() ? *view_->mainGrid.surface : *view_->soloGrid.surface;
}

Point ResultScene::CellOrigin(Cell cell, int cellPitch) const {
  int x = kCellsLeft + cell.slot * cellPitch;
  if (cell.group < Capacity()) return {x, kMainRowPitch * cell.group + kCellTopInRow};
  // A Solo row counts from the capacity: group Capacity() + 2 is Solo row 2, at y 2 *
  // kSoloRowPitch + kCellTopInRow.
  return {x, kSoloRowPitch * (cell.group - Capacity()) + kCellTopInRow};
}

void ResultScene::DrawCells(const Grids& grids) {
  // The background is drawn again first, so a cell that is empty now loses what it showed before.
  DrawGridBackground(grids);
  // Each drawing pass draws its cells through a surface and font of its own.
  gfx::Font cellFont(face_, kFontHeight);
  std::unique_ptr<gfx::Surface> cell = MakeSurface(grids.cellWidth, kCellHeight);
  cell->SetFont(&cellFont);
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  auto drawRows = [&](int first, int rows, gfx::Surface& grid) {
    for (int g = first; g < first + rows; ++g) {
      for (int s = 0; s < kSlotsPerGroup; ++s) {
        const ResultSlot& slot =
            state_.result.groups[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(s)];
        // A labelled main cell shows its member only when it has a class index of 0 or more; a
        // labelled Solo cell always shows it.
        bool member = !slot.label.Empty() && (g >= Capacity() || slot.classIndex >= 0);
        if (member) {
          DrawMemberCell(*cell, slot, true);
        } else {
          DrawEmptyCell(*cell);
        }
        Point origin = CellOrigin({g, s}, grids.CellPitch());
        grid.Blit(origin.x, origin.y, cell.get(), nullptr, &sourceAlpha);
      }
    }
  };
  drawRows(0, grids.mainRows, grids.main);
  // Solo rows are read from index Capacity() upward, while the same rows are drawn from the Solo
  // grid's top.
  drawRows(Capacity(), grids.soloRows, grids.solo);
}

void ResultScene::DrawAllCells() {
  DrawCells(ScreenGrids());
  // The highlight is a picture of its cell, so it is drawn again after the cells it copies.
  if (highlighted_) DrawHighlight(*highlighted_);
  view_->mainGrid.node->Invalidate(nullptr);
  view_->soloGrid.node->Invalidate(nullptr);
  Present();
}

void ResultScene::Present() {
  display_.Present(nullptr, 0);
}

ResultScene::Refreshed ResultScene::Refresh() {
  // Level gaps are checked first, since MarksOf reads their flags.
  CheckLevelGaps(state_);
  int shown = ShownMainGroups(state_);
  bool groupsChanged = shown != state_.result.activeGroupCount;
  state_.result.activeGroupCount = shown;
  // A change of the group count that the rows shown cannot follow lays the view out anew (the
  // unrounded capacity is compared, as it always has been); so does a regroup, which sets the count
  // itself, whenever the rows shown no longer fit it.
  bool capacityDiffers = std::min(layout_.rowCapacity, static_cast<double>(shown)) != layout_.mainRows;
  // With a row capacity of 7.5, 7 rows shown and 9 groups: min(7.5, 9) is 7.5, which differs from
  // 7 whatever the count, so a change in the number of groups lays the view out anew; rowsWanted
  // is min(7, 9), equal to 7, so a refresh with the same count just draws.
  int rowsWanted = std::min(static_cast<int>(layout_.rowCapacity), shown);
  if ((groupsChanged && capacityDiffers) || rowsWanted != layout_.mainRows) return Refreshed::kNeedsRelayout;
  int reach = MainScrollReach();
  // The scroll top is pulled back within the reach, or to 0 when nothing can scroll, before the
  // rows are shown again.
  scroll_.mainTop = reach < 1 ? 0 : std::min(scroll_.mainTop, reach);
  ShowMainRows();
  DrawAllCells();
  return Refreshed::kDrawn;
}

// The highlight keeps to its cell while the grid scrolls, and goes while the cell is out of sight.
void ResultScene::ScrollMainTo(int position) {
  scroll_.mainTop = position;
  ShowMainRows();
  view_->mainGrid.node->Invalidate(nullptr);
  // Showing the highlight again hides it while its cell is scrolled away and places it once the
  // cell is back.
  if (highlighted_) ShowHighlightAt(*highlighted_);
  Present();
}

void ResultScene::ScrollSoloTo(int position) {
  scroll_.soloTop = position;
  ShowSoloRows();
  view_->soloGrid.node->Invalidate(nullptr);
  if (highlighted_) ShowHighlightAt(*highlighted_);
  Present();
}

void ResultScene::MoveDragPicture(int x) {
  Point offset = DragOffset(layout_, x);
  view_->dragNode->SetOffset(offset.x, offset.y);
}

bool ResultScene::InSight(Cell cell) const {
  if (cell.group < Capacity()) {
    // With mainTop 2 and 5 rows shown, groups 2 to 6 are in sight.
    return cell.group >= scroll_.mainTop && cell.group < scroll_.mainTop + layout_.mainRows;
  }
  const int row = cell.group - Capacity();
  return row >= scroll_.soloTop && row < scroll_.soloTop + layout_.soloRows;
}

// What the grid shows in a cell: a picked-up member's cell shows empty until the drop.
bool ResultScene::ShowsMember(Cell cell) const {
  const ResultSlot& slot =
      state_.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
  // The cell picked up for a drag shows empty; otherwise this applies the same member test as
  // DrawCells.
  if (slot.label.Empty() || (dragSource_ && *dragSource_ == cell)) return false;
  return cell.group >= Capacity() || slot.classIndex >= 0;
}

// Yellow over the cell under the mouse or the keyboard's cursor, pink while a member is carried.
void ResultScene::DrawHighlight(Cell cell) {
  gfx::Surface& highlight = *view_->highlight.surface;
  const ResultSlot& slot =
      state_.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
  const bool member = ShowsMember(cell);
  if (member) {
    DrawMemberCell(highlight, slot, false);
  } else {
    DrawEmptyCell(highlight);
  }
  // The tint surface is filled anew on each draw, so its colour follows whether a drag is on.
  view_->tint->FillRect(nullptr, Dragging() ? kDragHover : kHover);
  gfx::BlitParams halfStrength = gfx::SourceAlphaParams(kHighlightStrength);
  // The tint lies over the whole cell, its border included; the label drawn after it keeps its own
  // colour.
  highlight.Blit(0, 0, view_->tint.get(), nullptr, &halfStrength);
  if (member) {
    DrawLabel(highlight, slot);
    // A label too long for the cell runs under its right border, as in the grid.
    gfx::Rect borderTint{0, 0, 1, kCellHeight};
    // The right border is blackened again over the label, then tinted with the tint's first column
    // so that it matches the tinted border on the other sides.
    highlight.FillRectXYWH(highlight.Width() - 1, 0, 1, kCellHeight, kBlack);
    highlight.Blit(highlight.Width() - 1, 0, view_->tint.get(), &borderTint, &halfStrength);
  }
  view_->highlight.node->Invalidate(nullptr);
}

void ResultScene::ShowHighlightAt(Cell cell) {
  // The cell is recorded even when out of sight, so a later scroll can bring the highlight back.
  highlighted_ = cell;
  if (!InSight(cell)) {
    view_->highlight.node->SetVisible(0);
    return;
  }
  DrawHighlight(cell);
  // HighlightPosition turns the cell and the scroll positions into the highlight's place in the
  // window.
  Point at = HighlightPosition(layout_, scroll_, Capacity(), cell);
  view_->highlight.node->SetPosition(at.x, at.y);
  view_->highlight.node->SetVisible(1);
}

void ResultScene::HideHighlight() {
  highlighted_.reset();
  view_->highlight.node->SetVisible(0);
}

void ResultScene::Hover(int x, int y) {
  // The hit test is told whether a drag is on; whatever it finds becomes the keyboard's cursor,
  // and a miss clears that cursor.
  std::optional<Cell> hit = HitTest(layout_, scroll_, state_, Dragging(), x, y);
  cursor_ = hit;
  if (hit) {
    ShowHighlightAt(*hit);
  } else {
    HideHighlight();
  }
  // The dragged picture follows the mouse even when it is over no cell.
  if (Dragging()) MoveDragPicture(x);
  Present();
}

void ResultScene::Leave() {
  // No view exists before Build, and during a drag the highlight stays where it is.
  if (Dragging() || !view_) return;
  cursor_.reset();
  HideHighlight();
  Present();
}

// The result itself does not change until the drop: the picture travels, an empty cell stays.
bool ResultScene::PickUp(int x, int y) {
  if (Dragging()) return false;
  // A pick-up always hit-tests as though no drag were on, since none is.
  std::optional<Cell> hit = HitTest(layout_, scroll_, state_, false, x, y);
  if (!hit) return false;
  MoveDragPicture(x);
  PickUpCell(*hit);
  view_->dragNode->SetVisible(1);
  Present();
  return true;
}

void ResultScene::PickUpCell(Cell cell) {
  dragSource_ = cell;
  // The picture is taken at the screen's cell pitch and copied without blending, then the grid's
  // cell is overwritten with an empty one; the result itself is untouched.
  Point origin = CellOrigin(cell, layout_.cellPitch);
  gfx::Rect picture{origin.x, origin.y, origin.x + layout_.cellWidth, origin.y + kCellHeight};
  gfx::Rect whole = view_->drag->Bounds();
  gfx::BlitParams copy = gfx::CopyParams();
  view_->drag->BlitRect(&whole, &GridOf(cell), &picture, &copy);
  std::unique_ptr<gfx::Surface> empty = MakeSurface(layout_.cellWidth, kCellHeight);
  DrawEmptyCell(*empty);
  GridOf(cell).Blit(origin.x, origin.y, empty.get(), nullptr, &copy);

  // The highlight, where the mouse or a key showed it, moves onto the picked-up cell and turns pink.
  if (highlighted_) ShowHighlightAt(cell);
  view_->mainGrid.node->Invalidate(nullptr);
  view_->soloGrid.node->Invalidate(nullptr);
}

bool ResultScene::Drop(int x, int y) {
  if (!Dragging()) return false;
  // A drop outside both grids passes no target on to DropAt; the call still counts as a drop
  // ended.
  DropAt(HitTest(layout_, scroll_, state_, true, x, y));
  return true;
}

void ResultScene::DropAt(std::optional<Cell> target) {
  Cell source = *dragSource_;
  // The source is cleared before the edit and before the highlight is redrawn, so the highlight no
  // longer takes the drag's colour and the source cell counts again as the member's. The grids
  // themselves are drawn again when the caller refreshes.
  dragSource_.reset();
  Edit([&] { return DropMember(state_, source, target); });
  if (highlighted_) ShowHighlightAt(*highlighted_);
  view_->dragNode->SetVisible(0);
}

// The main groups shown, then every Solo row, top to bottom.
std::vector<int> ResultScene::CursorRows() const {
  std::vector<int> rows;
  // With a capacity of 10 and 3 groups shown, the rows are 0, 1, 2 and then 10 to 19.
  const int shown = std::clamp(static_cast<int>(state_.result.activeGroupCount), 0, Capacity());
  for (int g = 0; g < shown; ++g) rows.push_back(g);
  for (int g = Capacity(); g < 2 * Capacity(); ++g) rows.push_back(g);
  return rows;
}

void ResultScene::MoveCursor(Step step) {
  std::vector<int> rows = CursorRows();
  if (rows.empty()) return;
  auto row = cursor_ ? std::find(rows.begin(), rows.end(), cursor_->group) : rows.end();
  // With no cursor, or with one on a row no longer in the list, any step puts the cursor on the
  // first row's first cell.
  if (row == rows.end()) {
    cursor_ = Cell{rows.front(), 0};
  } else if (step == Step::kUp || step == Step::kDown) {
    if (step == Step::kUp && row != rows.begin()) --row;
    // Up and down stop at the list's ends, and down from the last main group shown goes on to the
    // first Solo row.
    if (step == Step::kDown && row + 1 != rows.end()) ++row;
    cursor_->group = *row;
  } else {
    // Left and right stay within the row's slots: left from slot 0 stays at 0.
    cursor_->slot = std::clamp(cursor_->slot + (step == Step::kLeft ? -1 : 1), 0, kSlotsPerGroup - 1);
  }
  KeepCursorInSight();
  ShowHighlightAt(*cursor_);
  Present();
}

void ResultScene::KeepCursorInSight() {
  const int group = cursor_->group;
  if (group < Capacity()) {
    // The top is clamped so that the row lies between top and top + rows - 1: with 5 rows shown,
    // top 0 and group 7, the clamp gives 3, and the grid scrolls there.
    int top = std::clamp(scroll_.mainTop, group - layout_.mainRows + 1, group);
    if (top != scroll_.mainTop) ScrollMainTo(top);
    return;
  }
  const int row = group - Capacity();
  int top = std::clamp(scroll_.soloTop, row - layout_.soloRows + 1, row);
  if (top != scroll_.soloTop) ScrollSoloTo(top);
}

bool ResultScene::PickUpOrDropAtCursor() {
  if (!cursor_) return false;
  if (Dragging()) {
    DropAt(cursor_);
    // The highlight is shown again on the cursor's cell once the drop has cleared the drag.
    ShowHighlightAt(*cursor_);
    return true;
  }
  const ResultSlot& slot = state_.result.groups[static_cast<std::size_t>(cursor_->group)]
                               .slots[static_cast<std::size_t>(cursor_->slot)];
  // Only a labelled cell can be picked up. A pick-up returns false because the result stays as it
  // was until the drop.
  if (slot.label.Empty()) return false;
  PickUpCell(*cursor_);
  Present();
  return false;
}

bool ResultScene::SendCursorMemberToSolo() {
  // Only a main group's member can be sent, and not during a drag.
  if (!cursor_ || Dragging() || cursor_->group >= Capacity()) return false;
  for (int g = Capacity(); g < 2 * Capacity(); ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      // Solo cells are tried row by row and slot by slot, so the first empty one in that order
      // takes the member; when none is empty nothing changes.
      if (!state_.result.groups[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(s)].label.Empty())
        continue;
      Cell source = *cursor_;
      return Edit([&] { return DropMember(state_, source, Cell{g, s}); });
    }
  }
  return false;
}

bool ResultScene::Undo() {
  // Undo and redo wait for the drop, since the picked-up cell and the grids' pictures belong to
  // the result as it is.
  return !Dragging() && history_.Undo(state_.result);
}
bool ResultScene::Redo() {
  return !Dragging() && history_.Redo(state_.result);
}

int ResultScene::SoloRowsHoldingMembers() const {
  // The scan runs from the last Solo row upward and returns the number of rows down to the last
  // labelled one: with a capacity of 10 and only Solo row 3 labelled, it returns 4; with no
  // labels, 0.
  for (int row = Capacity(); row > 0; --row) {
    const ResultGroup& group = state_.result.groups[static_cast<std::size_t>(Capacity() + row - 1)];
    if (std::any_of(group.slots.begin(), group.slots.end(),
                    [](const ResultSlot& s) { return !s.label.Empty(); })) {
      return row;
    }
  }
  return 0;
}

int ResultScene::CellWidthHolding(std::string_view label) {
  // The measuring surface is made on first use and kept with the grid's font, so widths match what
  // the grid draws.
  if (!measure_) {
    measure_ = MakeSurface(1, 1);
    measure_->SetFont(&gridFont_);
  }
  gfx::Rect extent{};
  measure_->MeasureText(label, &extent);
  // The text starts 2 pixels in and the cell's right border takes its last pixel.
  return extent.right - extent.left + kCellTextInset + 1;
}

int ResultScene::PictureCellWidth() {
  // The width reads the labels only, never the window, so the picture's cells are the same at any
  // window size.
  const int groups = std::clamp(static_cast<int>(state_.result.activeGroupCount), 0, Capacity());
  int width = kNarrowestCell;
  auto widen = [&](int first, int rows) {
    for (int g = first; g < first + rows; ++g) {
      for (const ResultSlot& slot : state_.result.groups[static_cast<std::size_t>(g)].slots) {
        if (!slot.label.Empty()) width = std::max(width, CellWidthHolding(slot.label.View()));
      }
    }
  };
  widen(0, groups);
  widen(Capacity(), SoloRowsHoldingMembers());
  return width;
}

// The grids are drawn anew at the picture's cell width, down to the last row it shows; the Solo
// grid is named once in its left column, as the word's place on screen depends on the rows the
// window shows.
std::unique_ptr<gfx::Surface> ResultScene::RenderWholeGrid() {
  const int groups = std::clamp(static_cast<int>(state_.result.activeGroupCount), 0, Capacity());
  const int soloRows = SoloRowsHoldingMembers();
  // Each frame exists only when it has rows. The Solo frame is its grid's bordered height plus
  // kFrameExtra, and the gap between frames appears only when both are there.
  const int mainHeight = groups > 0 ? kMainRowPitch * groups - 6 + kFrameExtra : 0;
  const int soloHeight = soloRows > 0 ? kSoloRowPitch * soloRows + 2 + kFrameExtra : 0;
  const int soloTop = groups > 0 && soloRows > 0 ? mainHeight + kFrameGap : mainHeight;
  if (mainHeight + soloHeight == 0) return nullptr;

  const int cellWidth = PictureCellWidth();
  const int gridWidth = GridWidth(cellWidth);
  // Each grid surface is at least one row tall, so that it can be made even when its frame is left
  // out.
  std::unique_ptr<gfx::Surface> mainGrid = MakeSurface(gridWidth, kMainRowPitch * std::max(groups, 1));
  std::unique_ptr<gfx::Surface> soloGrid = MakeSurface(gridWidth, kSoloRowPitch * std::max(soloRows, 1) + 2);
  mainGrid->SetFont(&gridFont_);
  soloGrid->SetFont(&gridFont_);
  Grids grids{*mainGrid, *soloGrid};
  grids.cellWidth = cellWidth;
  grids.mainRows = groups;
  grids.soloRows = soloRows;
  // Clamped to row 0, a single Solo row still shows "Solo", while workWordRow keeps -1, so the
  // picture names the Solo grid once.
  grids.soloWordRow = std::max(soloRows / 2 - 1, 0);
  DrawCells(grids);

  // The grid stands kGridInFrame in from each side of its frame.
  const int width = gridWidth + 2 * kGridInFrame;
  std::unique_ptr<gfx::Surface> picture = MakeSurface(width, soloTop + soloHeight);
  picture->FillRect(nullptr, kPanelColour);
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  auto frame = [&](int top, int height) {
    picture->FillRectXYWH(0, top, width, height, kBlack);
    picture->FillRectXYWH(1, top + 1, width - 2, height - 2, kWhite);
  };
  if (groups > 0) {
    frame(0, mainHeight);
    // Only the frame's height less kFrameExtra is taken from the main grid: with 3 groups that is
    // 3 * kMainRowPitch - 6 pixels.
    gfx::Rect rows{0, 0, gridWidth, mainHeight - kFrameExtra};
    picture->Blit(kGridInFrame, kGridInFrame, mainGrid.get(), &rows, &sourceAlpha);
  }
  if (soloRows > 0) {
    frame(soloTop, soloHeight);
    // The whole Solo grid is blitted; its surface is exactly the rows with members plus their
    // border.
    picture->Blit(kGridInFrame, soloTop + kGridInFrame, soloGrid.get(), nullptr, &sourceAlpha);
  }
  return picture;
}

std::optional<std::string> ResultScene::CutLabelAt(int x, int y) {
  std::optional<Cell> hit = HitTest(layout_, scroll_, state_, Dragging(), x, y);
  if (!hit) return std::nullopt;
  const ResultSlot& slot =
      state_.result.groups[static_cast<std::size_t>(hit->group)].slots[static_cast<std::size_t>(hit->slot)];
  // A label is returned only when it needs a wider cell than the screen's; a label that fits, or a
  // miss, gives nothing.
  if (CellWidthHolding(slot.label.View()) <= layout_.cellWidth) return std::nullopt;
  return std::string(slot.label.View());
}

}  // namespace tarvo
