// The result window.
#include "result/ResultWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

#include "Messages.h"
#include "grouping/GroupingEngine.h"
#include "grouping/RuleChoice.h"
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/QtGlyphRasterizer.h"
#include "platform/QtWindowPort.h"
#include "result/ResultText.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

using platform::WithControlId;

constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 360;
// The buttons stand right-aligned in the top row, 8 pixels apart; the scroll bars are 16 wide and
// stand 8 pixels into the right edge of their frames.
constexpr int kButtonMargin = 12;
constexpr int kButtonGap = 8;
constexpr int kScrollBarWidth = 16;
constexpr int kScrollBarInset = 8;

}  // namespace

ResultWindow::ResultWindow(State& state, SeedSource& seeds, FatalStop& fatal,
                           std::function<void()> fatalMemory, QScreen* screen)
    : QDialog(nullptr),
      state_(state),
      seeds_(seeds),
      fatal_(fatal),
      scene_(std::make_unique<ResultScene>(state, platform::kGridFaceCp932, std::move(fatalMemory))) {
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
  for (QPushButton* button : {regroupButton_, allSoloButton_, copyButton_, closeButton_})
    button->adjustSize();
  mainBar_ = new QScrollBar(Qt::Vertical, port_);
  soloBar_ = new QScrollBar(Qt::Vertical, port_);

  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
  connect(copyButton_, &QPushButton::clicked, this, &ResultWindow::CopyResultToClipboard);
  connect(regroupButton_, &QPushButton::clicked, this, &ResultWindow::Regroup);
  connect(allSoloButton_, &QPushButton::clicked, this, &ResultWindow::PlaceAllInSolo);
  BuildMenu();
  connect(mainBar_, &QScrollBar::valueChanged, this,
          [this](int position) { scene_->ScrollMainTo(position); });
  connect(soloBar_, &QScrollBar::valueChanged, this,
          [this](int position) { scene_->ScrollSoloTo(position); });
  port_->setFocusPolicy(Qt::ClickFocus);
  port_->installEventFilter(this);
  for (QPushButton* button : {regroupButton_, allSoloButton_, copyButton_, closeButton_})
    button->installEventFilter(this);
  port_->onMouseMove = [this](int x, int y) { OnMouseMove(x, y); };
  port_->onLeftButtonDown = [this](int x, int y) { OnLeftButtonDown(x, y); };
  port_->onLeftButtonUp = [this](int x, int y) { OnLeftButtonUp(x, y); };

  PlaceWindow(screen ? screen : QGuiApplication::primaryScreen());
  scene_->Attach(*port_);
  BuildView();
  scene_->DrawAllCells();
  port_->onResized = [this] {
    if (port_->width() != Layout().clientWidth || port_->height() != Layout().clientHeight) Relayout();
  };
  opening_ = false;
}

// The scene's window object lets go of the grid area before the widgets go.
ResultWindow::~ResultWindow() {
  port_->onResized = nullptr;
  scene_.reset();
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

void ResultWindow::PlaceButtons() {
  menuButton_->move(kButtonMargin, kButtonMargin);
  int right = port_->width() - kButtonMargin;
  for (QPushButton* button : {closeButton_, copyButton_, allSoloButton_, regroupButton_}) {
    button->move(right - button->width(), kButtonMargin);
    right -= button->width() + kButtonGap;
  }
}

// Both grids start at the top of their scroll bars.
void ResultWindow::PlaceScrollBars() {
  const ResultLayout& l = Layout();
  int x = l.paneWidth - kScrollBarInset;
  mainBar_->setGeometry(x, kGridTop, kScrollBarWidth, std::max(l.mainPaneHeight, 0));
  soloBar_->setGeometry(x, l.soloFrameTop + kGridTop, kScrollBarWidth, std::max(l.soloPaneHeight, 0));
  for (auto [bar, reach] :
       {std::pair{mainBar_, scene_->MainScrollReach()}, {soloBar_, scene_->SoloScrollReach()}}) {
    QSignalBlocker quiet(bar);
    bar->setRange(0, std::max(reach, 0));
    bar->setValue(0);
    bar->setEnabled(reach > 0);
  }
  mainBar_->setPageStep(std::max(1, l.mainRows / 2));
  soloBar_->setPageStep(std::max(1, l.soloRows / 2));
}

void ResultWindow::BuildView() {
  PlaceButtons();
  scene_->Build(port_->width(), port_->height());
  PlaceScrollBars();
}

void ResultWindow::Relayout() {
  PlaceButtons();
  scene_->Rebuild(port_->width(), port_->height());
  PlaceScrollBars();
  KeepNormalSize();
}

// The main bar follows the number of groups shown, keeping its position where it can.
void ResultWindow::ShowMainReach() {
  int reach = scene_->MainScrollReach();
  QSignalBlocker quiet(mainBar_);
  if (reach < 1) {
    mainBar_->setEnabled(false);
    return;
  }
  mainBar_->setRange(0, reach);
  mainBar_->setValue(Scroll().mainTop);
  mainBar_->setEnabled(true);
}

void ResultWindow::RefreshResultView() {
  if (!state_.resultWindowOpen || closed_) return;
  if (scene_->Refresh() == ResultScene::Refreshed::kNeedsRelayout) {
    Relayout();
  } else {
    ShowMainReach();
  }
}

void ResultWindow::OnMouseMove(int x, int y) {
  if (closed_) return;
  scene_->Hover(x, y);
  // A label too long for its cell is cut off there; hovering the cell shows it whole.
  std::optional<std::string> cut = scene_->CutLabelAt(x, y);
  QString tip = cut ? QString::fromStdString(Cp932ToUtf8Lossy(*cut)) : QString();
  if (port_->toolTip() != tip) port_->setToolTip(tip);
}

void ResultWindow::OnLeftButtonDown(int x, int y) {
  if (closed_) return;
  // The mouse stays with the window while dragging; the drop is right wherever it is released.
  if (scene_->PickUp(x, y)) port_->grabMouse();
}

void ResultWindow::OnLeftButtonUp(int x, int y) {
  if (closed_ || !scene_->Drop(x, y)) return;
  port_->releaseMouse();
  RefreshResultView();
}

void ResultWindow::Regroup() {
  platform::QtReporter reporter(this);
  bool grouped = false;
  std::vector<Member> roster = state_.members;
  scene_->Edit([&] { return grouped = RunChosenGrouping(state_, reporter, seeds_, fatal_); });
  if (!grouped) {
    close();
    return;
  }
  // The engine sorts the roster by class; steps kept from before would point at other members.
  auto sameMember = [](const Member& a, const Member& b) {
    return a.name == b.name && a.classCode == b.classCode;
  };
  if (!std::equal(roster.begin(), roster.end(), state_.members.begin(), state_.members.end(), sameMember)) {
    ForgetHistory();
  }
  if (state_.participatingCount <= 0) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kNoParticipatingMembers);
    close();
    return;
  }
  RefreshResultView();
}

void ResultWindow::CopyResultToClipboard() {
  std::string text = JoinResultText(BuildResultText(state_, ChosenResultTextFormat(state_)));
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
void ResultWindow::reject() {
  close();
}

void ResultWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    if (Dragging()) port_->releaseMouse();
    scene_->AbandonDrag();
    KeepNormalSize();
    state_.resultWindowOpen = false;
    if (onClosed) onClosed();
  }
  event->accept();
}

}  // namespace tarvo
