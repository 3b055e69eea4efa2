// The result window.
#include "result/ResultWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

#include "Messages.h"
#include "gfx/BlitParams.h"
#include "gfx/CursorImageNode.h"
#include "gfx/DisplayWindow.h"
#include "gfx/ImageNode.h"
#include "grouping/GroupingEngine.h"
#include "grouping/ResultPlacement.h"
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/QtGlyphRasterizer.h"
#include "platform/QtWindowPort.h"
#include "result/ResultEdits.h"
#include "result/ResultText.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

using platform::WithControlId;

constexpr std::uint32_t kPanelColour = 0xFFD3D3D3;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kMainRowBand = 0xFF0000FF;
constexpr std::uint32_t kSoloBorder = 0xFFFF0000;
constexpr std::uint32_t kLevelGapRow = 0xFFFFB6C1;
constexpr std::uint32_t kRuleRow = 0xFFAFEEEE;
constexpr std::uint32_t kHover = 0xFFFFFF00;
constexpr std::uint32_t kDragHover = 0xFFFFC0CB;
constexpr std::int32_t kFontHeight = -12;
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 360;

gfx::Rect XYWH(int x, int y, int width, int height) { return gfx::Rect{x, y, x + width, y + height}; }

}  // namespace

ResultWindow::ResultWindow(State& state, SeedSource& seeds, FatalStop& fatal, std::function<void()> fatalMemory,
                           QScreen* screen)
    : QDialog(nullptr),
      state_(state),
      seeds_(seeds),
      fatal_(fatal),
      fatalMemory_(std::move(fatalMemory)),
      gridFont_(platform::kGridFaceCp932, kFontHeight) {
  setWindowTitle(kResultWindowCaption);
  setWindowIcon(QIcon(":/tarvo/tarvo.png"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  port_ = new platform::QtWindowPort(this);
  regroupButton_ = WithControlId(new QPushButton("グループ再作成", port_), 1013);
  allSoloButton_ = WithControlId(new QPushButton("全員Soloへ", port_), 1014);
  copyButton_ = WithControlId(new QPushButton("クリップボードへコピー", port_), 1012);
  closeButton_ = WithControlId(new QPushButton("閉じる", port_), 2);
  regroupButton_->setDefault(true);
  for (QPushButton* button : {regroupButton_, allSoloButton_, copyButton_, closeButton_}) button->adjustSize();
  mainBar_ = new QScrollBar(Qt::Vertical, port_);
  soloBar_ = new QScrollBar(Qt::Vertical, port_);

  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
  connect(copyButton_, &QPushButton::clicked, this, &ResultWindow::CopyResultToClipboard);
  connect(regroupButton_, &QPushButton::clicked, this, &ResultWindow::Regroup);
  connect(allSoloButton_, &QPushButton::clicked, this, [this] {
    platform::QtReporter reporter(this);
    if (PlaceAllInSolo(state_, reporter)) RefreshResultView();
  });
  connect(mainBar_, &QScrollBar::valueChanged, this, [this](int position) { OnScroll(true, position); });
  connect(soloBar_, &QScrollBar::valueChanged, this, [this](int position) { OnScroll(false, position); });
  port_->onMouseMove = [this](int x, int y) { OnMouseMove(x, y); };
  port_->onLeftButtonDown = [this](int x, int y) { OnLeftButtonDown(x, y); };
  port_->onLeftButtonUp = [this](int x, int y) { OnLeftButtonUp(x, y); };

  display_ = std::make_unique<gfx::DisplayWindow>();
  PlaceWindow(screen ? screen : QGuiApplication::primaryScreen());
  if (!display_->Attach(*port_)) fatalMemory_();
  display_->SetBackgroundColour(kPanelColour);
  BuildResultView();
  DrawAllCells();
  port_->onResized = [this] {
    if (port_->width() != layout_.clientWidth || port_->height() != layout_.clientHeight) Relayout();
  };
  opening_ = false;
}

ResultWindow::~ResultWindow() {
  port_->onResized = nullptr;
  DestroyResultView();
  display_.reset();
}

// Opens at the stored normal size (at least 480 x 360), centred in the free area of the screen. The
// stored size stays the normal size when the window opens maximised, so that un-maximising later
// returns to it and an unchanged window changes no setting.
void ResultWindow::PlaceWindow(QScreen* screen) {
  QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  int width = std::max(state_.settings.lszw, kMinimumWidth);
  int height = std::max(state_.settings.lszh, kMinimumHeight);
  if (width != state_.settings.lszw || height != state_.settings.lszh) {
    state_.settings.lszw = width;
    state_.settings.lszh = height;
    state_.settingsChanged = true;
  }
  resize(width, height);
  move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
  port_->setGeometry(rect());
}

void ResultWindow::Open() {
  if (state_.settings.lsmf) {
    showMaximized();
  } else {
    show();
  }
  raise();
  activateWindow();
}

// The stored size follows the window only while it is neither maximised nor minimised.
void ResultWindow::KeepNormalSize() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  if (width() == state_.settings.lszw && height() == state_.settings.lszh) return;
  state_.settings.lszw = width();
  state_.settings.lszh = height();
  state_.settingsChanged = true;
}

void ResultWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  port_->setGeometry(rect());
}

void ResultWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || opening_) return;
  bool maximised = isMaximized();
  if (maximised != (state_.settings.lsmf != 0)) {
    state_.settings.lsmf = maximised ? 1 : 0;
    state_.settingsChanged = true;
  }
}

std::unique_ptr<gfx::Surface> ResultWindow::MakeSurface(int width, int height) {
  auto surface = std::make_unique<gfx::Surface>(32);
  // A pane squeezed to nothing still gets a pixel, so that only a real failure is fatal.
  if (!surface->Create(std::max(width, 1), std::max(height, 1))) fatalMemory_();
  return surface;
}

void ResultWindow::PlaceButtons() {
  int right = port_->width() - 12;
  for (QPushButton* button : {closeButton_, copyButton_, allSoloButton_, regroupButton_}) {
    button->move(right - button->width(), 12);
    right -= button->width() + 8;
  }
}

void ResultWindow::BuildResultView() {
  PlaceButtons();
  int capacity = std::min(state_.groupCapacity, kGroupStorage);
  layout_ = ComputeResultLayout(port_->width(), port_->height(), state_.result.activeGroupCount, capacity);
  const ResultLayout& l = layout_;

  frame_ = MakeSurface(l.paneWidth, l.paneHeight);
  frame_->FillRect(nullptr, kPanelColour);
  frame_->FillRectXYWH(0, 0, l.paneWidth, l.mainPaneHeight + 8, kBlack);
  frame_->FillRectXYWH(1, 1, l.paneWidth - 2, l.mainPaneHeight + 6, kWhite);
  frame_->FillRectXYWH(0, l.soloFrameTop, l.paneWidth, l.soloPaneHeight + 8, kBlack);
  frame_->FillRectXYWH(1, l.soloFrameTop + 1, l.paneWidth - 2, l.soloPaneHeight + 6, kWhite);
  frameNode_ = new gfx::ImageNode(display_.get(), frame_.get());
  frameNode_->SetPosition(kFrameLeft, kFrameTop);
  frameNode_->SetZOrder(1);

  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  mainGrid_ = MakeSurface(l.gridWidth, capacity * kMainRowPitch);
  mainNode_ = new gfx::ImageNode(display_.get(), mainGrid_.get());
  mainNode_->SetPosition(kGridLeft, kGridTop);
  mainNode_->SetZOrder(5);
  mainNode_->SetBlitParams(&sourceAlpha, false);
  soloGrid_ = MakeSurface(l.gridWidth, capacity * kSoloRowPitch + 4);
  soloNode_ = new gfx::ImageNode(display_.get(), soloGrid_.get());
  soloNode_->SetPosition(kGridLeft, l.soloFrameTop + kGridTop);
  soloNode_->SetZOrder(5);
  soloNode_->SetBlitParams(&sourceAlpha, false);
  scroll_ = {};
  ShowMainRows();
  ShowSoloRows();

  drag_ = MakeSurface(l.cellWidth, kCellHeight);
  dragNode_ = new gfx::CursorImageNode(display_.get(), drag_.get());
  dragNode_->SetZOrder(30);
  dragNode_->SetOffset(0, -kCellHeight);
  dragNode_->SetVisible(0);
  dragNode_->SetBlitParams(&sourceAlpha, false);
  highlight_ = MakeSurface(l.cellWidth, kCellHeight);
  highlight_->FillRect(nullptr, kHover);
  highlightNode_ = new gfx::ImageNode(display_.get(), highlight_.get());
  highlightNode_->SetZOrder(15);
  gfx::BlitParams halfStrength = gfx::SourceAlphaParams(128);
  highlightNode_->SetBlitParams(&halfStrength, false);
  highlightNode_->SetVisible(0);
  mainGrid_->SetFont(&gridFont_);
  soloGrid_->SetFont(&gridFont_);

  DrawGridBackground();
  SetUpScrollBar(mainBar_, MainScrollRange(l, state_.result.activeGroupCount), l.paneWidth - 8, kGridTop,
                 l.mainPaneHeight);
  SetUpScrollBar(soloBar_, SoloScrollRange(l, capacity), l.paneWidth - 8, l.mainPaneHeight + 78, l.soloPaneHeight);
  mainBar_->setPageStep(std::max(1, l.mainRows / 2));
  soloBar_->setPageStep(std::max(1, l.soloRows / 2));
}

void ResultWindow::SetUpScrollBar(QScrollBar* bar, int range, int x, int y, int height) {
  bar->setGeometry(x, y, 16, std::max(height, 0));
  QSignalBlocker quiet(bar);
  bar->setRange(0, std::max(range, 0));
  bar->setValue(0);
  bar->setEnabled(range > 0);
}

void ResultWindow::DestroyResultView() {
  delete highlightNode_;
  delete dragNode_;
  highlightNode_ = nullptr;
  dragNode_ = nullptr;
  highlight_.reset();
  drag_.reset();
  delete soloNode_;
  delete mainNode_;
  delete frameNode_;
  soloNode_ = mainNode_ = frameNode_ = nullptr;
  soloGrid_.reset();
  mainGrid_.reset();
  frame_.reset();
}

void ResultWindow::Relayout() {
  DestroyResultView();
  BuildResultView();
  DrawAllCells();
  KeepNormalSize();
}

void ResultWindow::ShowMainRows() {
  gfx::Rect shown{0, kMainRowPitch * scroll_.mainTop, layout_.gridWidth,
                  kMainRowPitch * scroll_.mainTop + std::max(layout_.mainPaneHeight, 0)};
  mainNode_->SetRect(&shown);
}

void ResultWindow::ShowSoloRows() {
  gfx::Rect shown{0, kSoloRowPitch * scroll_.soloTop, layout_.gridWidth,
                  kSoloRowPitch * scroll_.soloTop + layout_.soloPaneHeight};
  soloNode_->SetRect(&shown);
}

void ResultWindow::DrawEmptyCell(gfx::Surface& cell) {
  cell.FillRect(nullptr, kPanelColour);
  cell.FillRectXYWH(1, 1, layout_.cellWidth - 2, kCellHeight - 2, kWhite);
}

void ResultWindow::DrawMemberCell(gfx::Surface& cell, const ResultSlot& slot) {
  const ClassEntry* entry = nullptr;
  if (slot.classIndex >= 0 && slot.classIndex < static_cast<int>(state_.classes.size())) {
    entry = &state_.classes[static_cast<std::size_t>(slot.classIndex)];
  }
  cell.FillRect(nullptr, kBlack);
  cell.FillRectXYWH(1, 1, layout_.cellWidth - 2, kCellHeight - 2, entry ? entry->cellColour.Opaque() : kWhite);
  gfx::BlitParams text = gfx::MaskedColourParams(entry ? entry->textColour.Opaque() : kBlack);
  cell.DrawText(2, 2, nullptr, slot.label.View(), &text);
  cell.FillRectXYWH(layout_.cellWidth - 1, 0, layout_.cellWidth, kCellHeight, kBlack);
}

void ResultWindow::DrawGridBackground() {
  const ResultLayout& l = layout_;
  int capacity = std::min(state_.groupCapacity, kGroupStorage);
  int rowWidth = kSlotsPerGroup * l.cellPitch + 43;
  std::unique_ptr<gfx::Surface> cell = MakeSurface(l.cellWidth, kCellHeight);
  DrawEmptyCell(*cell);
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  gfx::BlitParams black = gfx::MaskedColourParams(kBlack);
  auto centredLabel = [&](gfx::Surface& grid, const std::string& text, int y) {
    gfx::Rect extent{};
    grid.MeasureText(text, &extent);
    grid.DrawText((kRowLabelWidth - (extent.right - extent.left)) / 2, y + 4, nullptr, text, &black);
  };

  mainGrid_->FillRect(nullptr, 0);
  soloGrid_->FillRect(nullptr, 0);
  soloGrid_->FillRectXYWH(0, 0, rowWidth, capacity * kSoloRowPitch + 2, kSoloBorder);
  soloGrid_->FillRectXYWH(1, 1, rowWidth - 2, capacity * kSoloRowPitch, kWhite);
  soloGrid_->FillRectXYWH(39, 0, 1, capacity * kSoloRowPitch + 2, kSoloBorder);
  bool ruleSelected = state_.selectedRuleIndex >= 2;
  for (int i = 0; i < capacity; ++i) {
    const auto& ruleSlots = state_.loadedRule.slots[static_cast<std::size_t>(i)];
    bool ruleRow = ruleSelected && i <= state_.loadedRule.lastGroup &&
                   std::any_of(ruleSlots.begin(), ruleSlots.end(), [](const ClassCode& c) { return !c.Empty(); });
    std::uint32_t rowColour = kWhite;
    if (state_.settings.lvlf && state_.result.groups[static_cast<std::size_t>(i)].levelGap) {
      rowColour = kLevelGapRow;
    } else if (ruleRow) {
      rowColour = kRuleRow;
    }
    int y = kMainRowPitch * i;
    mainGrid_->FillRectXYWH(0, y, rowWidth, 20, kMainRowBand);
    mainGrid_->FillRectXYWH(1, y + 1, rowWidth - 2, 18, rowColour);
    mainGrid_->FillRectXYWH(39, y, 1, 20, kMainRowBand);
    centredLabel(*mainGrid_, std::string(1, 'G').append(std::to_string(i + 1)), y);

    int soloY = kSoloRowPitch * i;
    if (i == l.soloRows / 2 - 1) centredLabel(*soloGrid_, "Solo", soloY);
    if (l.soloRows > 2 && i == l.soloRows / 2) centredLabel(*soloGrid_, "(Work)", soloY);
    for (int j = 0; j < kSlotsPerGroup; ++j) {
      mainGrid_->Blit(kCellsLeft + j * l.cellPitch, y + 2, cell.get(), nullptr, &sourceAlpha);
      soloGrid_->Blit(kCellsLeft + j * l.cellPitch, soloY + 2, cell.get(), nullptr, &sourceAlpha);
    }
  }
}

gfx::Surface& ResultWindow::GridOf(Cell cell) const {
  return cell.group < std::min(state_.groupCapacity, kGroupStorage) ? *mainGrid_ : *soloGrid_;
}

Point ResultWindow::CellOrigin(Cell cell) const {
  int capacity = std::min(state_.groupCapacity, kGroupStorage);
  int x = kCellsLeft + cell.slot * layout_.cellPitch;
  if (cell.group < capacity) return {x, kMainRowPitch * cell.group + 2};
  return {x, kSoloRowPitch * (cell.group - capacity) + 2};
}

void ResultWindow::DrawAllCells() {
  DrawGridBackground();
  int capacity = std::min(state_.groupCapacity, kGroupStorage);
  gfx::Font cellFont(platform::kGridFaceCp932, kFontHeight);
  std::unique_ptr<gfx::Surface> cell = MakeSurface(layout_.cellWidth, kCellHeight);
  cell->SetFont(&cellFont);
  gfx::BlitParams sourceAlpha = gfx::SourceAlphaParams();
  for (int g = 0; g < 2 * capacity; ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      const ResultSlot& slot = state_.result.groups[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(s)];
      bool member = !slot.label.Empty() && (g >= capacity || slot.classIndex >= 0);
      if (member) {
        DrawMemberCell(*cell, slot);
      } else {
        DrawEmptyCell(*cell);
      }
      Point origin = CellOrigin({g, s});
      GridOf({g, s}).Blit(origin.x, origin.y, cell.get(), nullptr, &sourceAlpha);
    }
  }
  mainNode_->Invalidate(nullptr);
  soloNode_->Invalidate(nullptr);
  Present();
}

void ResultWindow::Present() { display_->Present(nullptr, 0); }

void ResultWindow::OnScroll(bool mainBar, int position) {
  if (mainBar) {
    scroll_.mainTop = position;
    ShowMainRows();
    mainNode_->Invalidate(nullptr);
  } else {
    scroll_.soloTop = position;
    ShowSoloRows();
    soloNode_->Invalidate(nullptr);
  }
  Present();
}

void ResultWindow::RefreshResultView() {
  if (!state_.resultWindowOpen || closed_) return;
  CheckLevelGaps(state_);
  int shown = ShownMainGroups(state_);
  bool groupsChanged = shown != state_.result.activeGroupCount;
  state_.result.activeGroupCount = shown;
  // A change of the group count that the rows shown cannot follow lays the view out anew (the
  // unrounded capacity is compared, as it always has been); so does a regroup, which sets the count
  // itself, whenever the rows shown no longer fit it.
  bool capacityDiffers = std::min(layout_.rowCapacity, static_cast<double>(shown)) != layout_.mainRows;
  int rowsWanted = std::min(static_cast<int>(layout_.rowCapacity), shown);
  if ((groupsChanged && capacityDiffers) || rowsWanted != layout_.mainRows) {
    Relayout();
    return;
  }
  int range = MainScrollRange(layout_, shown);
  QSignalBlocker quiet(mainBar_);
  if (range < 1) {
    scroll_.mainTop = 0;
    mainBar_->setEnabled(false);
  } else {
    scroll_.mainTop = std::min(scroll_.mainTop, range);
    mainBar_->setRange(0, range);
    mainBar_->setValue(scroll_.mainTop);
    mainBar_->setEnabled(true);
  }
  ShowMainRows();
  DrawAllCells();
}

void ResultWindow::OnMouseMove(int x, int y) {
  if (closed_) return;
  std::optional<Cell> hit = HitTest(layout_, scroll_, state_, Dragging(), x, y);
  if (hit) {
    Point at = HighlightPosition(layout_, scroll_, std::min(state_.groupCapacity, kGroupStorage), *hit);
    highlightNode_->SetPosition(at.x, at.y);
    highlightNode_->SetVisible(1);
  } else {
    highlightNode_->SetVisible(0);
  }
  ShowCutLabel(hit);
  if (Dragging()) {
    Point offset = DragOffset(layout_, x);
    dragNode_->SetOffset(offset.x, offset.y);
  }
  Present();
}

// A label too long for its cell is cut off there; hovering the cell shows it whole.
void ResultWindow::ShowCutLabel(std::optional<Cell> hit) {
  QString tip;
  if (hit) {
    const ResultSlot& slot = state_.result.groups[static_cast<std::size_t>(hit->group)]
                                 .slots[static_cast<std::size_t>(hit->slot)];
    gfx::Rect extent{};
    if (!slot.label.Empty()) mainGrid_->MeasureText(slot.label.View(), &extent);
    // The text starts 2 pixels in and the cell's right border takes its last pixel.
    if (extent.right - extent.left > layout_.cellWidth - 3) tip = QString::fromStdString(Cp932ToUtf8Lossy(slot.label.View()));
  }
  if (port_->toolTip() != tip) port_->setToolTip(tip);
}

void ResultWindow::OnLeftButtonDown(int x, int y) {
  if (closed_ || Dragging()) return;
  std::optional<Cell> hit = HitTest(layout_, scroll_, state_, false, x, y);
  if (!hit) return;
  Point offset = DragOffset(layout_, x);
  dragNode_->SetOffset(offset.x, offset.y);
  dragSource_ = hit;
  Point origin = CellOrigin(*hit);
  gfx::Rect picture = XYWH(origin.x, origin.y, layout_.cellWidth, kCellHeight);
  gfx::Rect whole = drag_->Bounds();
  gfx::BlitParams copy = gfx::CopyParams();
  drag_->BlitRect(&whole, &GridOf(*hit), &picture, &copy);
  std::unique_ptr<gfx::Surface> empty = MakeSurface(layout_.cellWidth, kCellHeight);
  DrawEmptyCell(*empty);
  GridOf(*hit).Blit(origin.x, origin.y, empty.get(), nullptr, &copy);
  dragNode_->SetVisible(1);
  // The mouse stays with the window while dragging; the drop is right wherever it is released.
  port_->grabMouse();
  Point at = HighlightPosition(layout_, scroll_, std::min(state_.groupCapacity, kGroupStorage), *hit);
  highlightNode_->SetPosition(at.x, at.y);
  highlight_->FillRect(nullptr, kDragHover);
  highlightNode_->Invalidate(nullptr);
  mainNode_->Invalidate(nullptr);
  soloNode_->Invalidate(nullptr);
  Present();
}

void ResultWindow::OnLeftButtonUp(int x, int y) {
  if (closed_ || !Dragging()) return;
  Cell source = *dragSource_;
  dragSource_.reset();
  DropMember(state_, source, HitTest(layout_, scroll_, state_, true, x, y));
  highlight_->FillRect(nullptr, kHover);
  highlightNode_->Invalidate(nullptr);
  dragNode_->SetVisible(0);
  port_->releaseMouse();
  RefreshResultView();
}

void ResultWindow::Regroup() {
  platform::QtReporter reporter(this);
  bool done = state_.selectedRuleIndex == 1 ? PlaceAllInSolo(state_, reporter)
                                            : RunGrouping(state_, reporter, seeds_, fatal_);
  if (!done) {
    close();
    return;
  }
  if (state_.participatingCount <= 0) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kNoParticipatingMembers);
    close();
    return;
  }
  RefreshResultView();
}

void ResultWindow::CopyResultToClipboard() {
  std::string text = JoinResultText(BuildResultText(state_, ResultTextFormatOf(state_.settings)));
  if (!platform::SetClipboardText(Cp932ToUtf8Lossy(text))) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kClipboardWriteFailed);
  }
}

void ResultWindow::BringForward() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

// Escape reaches a dialog as reject(), which would only hide it; it closes the window instead.
void ResultWindow::reject() { close(); }

void ResultWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    if (Dragging()) port_->releaseMouse();
    dragSource_.reset();
    KeepNormalSize();
    state_.resultWindowOpen = false;
    if (onClosed) onClosed();
  }
  event->accept();
}

}  // namespace tarvo
