// The result window.
#include "result/ResultWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "Messages.h"
#include "grouping/GroupingEngine.h"
#include "grouping/ResultPlacement.h"
#include "grouping/RuleChoice.h"
#include "platform/BringForward.h"
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/QtGlyphRasterizer.h"
#include "platform/QtWindowPort.h"
#include "platform/ShownText.h"
#include "result/ResultLegend.h"
#include "result/ResultText.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

using platform::Shown;
using platform::WithControlId;

constexpr int kMinimumWidth = kMinimumClientWidth;
constexpr int kMinimumHeight = kMinimumClientHeight;
// The buttons stand right-aligned in the top row, 8 pixels apart; the scroll bars are 16 wide and
// stand 8 pixels into the right edge of their frames.
constexpr int kButtonMargin = 12;
constexpr int kButtonGap = 8;
constexpr int kScrollBarWidth = 16;
constexpr int kScrollBarInset = 8;
// A status stays a while, then fades away.
constexpr int kStatusHoldMs = 2500;
constexpr int kStatusFadeMs = 800;
// The edge of a pane that scrolls it while a member is carried, and how often it scrolls a row.
constexpr int kEdgeZone = 8;
constexpr int kEdgeScrollMs = 90;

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
  regroupButton_ = WithControlId(new QPushButton(Shown(msg::kRegroupButton), port_), 1013);
  allSoloButton_ = WithControlId(new QPushButton(Shown(msg::kAllToSoloButton), port_), 1014);
  copyButton_ = WithControlId(new QPushButton(Shown(msg::kCopyToClipboardButton), port_), 1012);
  closeButton_ = WithControlId(new QPushButton(Shown(msg::kCloseButton), port_), 2);
  regroupButton_->setDefault(true);
  for (QPushButton* button : {regroupButton_, allSoloButton_, copyButton_, closeButton_})
    button->adjustSize();
  mainBar_ = new QScrollBar(Qt::Vertical, port_);
  soloBar_ = new QScrollBar(Qt::Vertical, port_);
  legend_ = new ResultLegend(port_);
  status_ = new QLabel(port_);
  status_->setObjectName("resultStatus");
  status_->setAttribute(Qt::WA_TransparentForMouseEvents);
  status_->hide();
  statusOpacity_ = new QGraphicsOpacityEffect(status_);
  status_->setGraphicsEffect(statusOpacity_);
  statusHold_ = new QTimer(this);
  statusHold_->setSingleShot(true);
  statusHold_->setInterval(kStatusHoldMs);
  statusFade_ = new QPropertyAnimation(statusOpacity_, "opacity", this);
  statusFade_->setDuration(kStatusFadeMs);
  statusFade_->setStartValue(1.0);
  statusFade_->setEndValue(0.0);
  connect(statusHold_, &QTimer::timeout, statusFade_, [this] { statusFade_->start(); });
  connect(statusFade_, &QPropertyAnimation::finished, this, [this] {
    status_->hide();
    PlaceNotes();
  });
  edgeTimer_ = new QTimer(this);
  edgeTimer_->setInterval(kEdgeScrollMs);
  connect(edgeTimer_, &QTimer::timeout, this, &ResultWindow::EdgeScrollTick);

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
  for (QWidget* child : std::initializer_list<QWidget*>{regroupButton_, allSoloButton_, copyButton_,
                                                        closeButton_, menuButton_, mainBar_, soloBar_})
    child->installEventFilter(this);
  port_->onMouseMove = [this](int x, int y) { OnMouseMove(x, y); };
  port_->onMouseLeave = [this] { OnMouseLeave(); };
  port_->onWheel = [this](int x, int y, int notches) { OnWheel(x, y, notches); };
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
// returns to it and an unchanged window changes no setting. Until the officer has chosen a size, the
// window opens as wide as its cells need to hold the roster's longest label (within the screen);
// that width is not stored, so it follows the roster the next time.
void ResultWindow::PlaceWindow(QScreen* screen) {
  QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const bool chosen = SizeChosenByOfficer();
  int width = std::max(state_.settings.lszw, kMinimumWidth);
  int height = std::max(state_.settings.lszh, kMinimumHeight);
  if (width != state_.settings.lszw || height != state_.settings.lszh) {
    state_.settings.lszw = width;
    state_.settings.lszh = height;
    state_.settingsChanged = true;
  }
  if (!chosen) {
    int fitting = std::min(WidthHoldingLongestLabel(), area.width());
    if (fitting > width) {
      width = fitting;
      fittedSize_ = QSize(width, height);
    }
  }
  resize(width, height);
  move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
  port_->setGeometry(rect());
}

// The shipped size counts as none chosen: the officer chooses one by resizing the window.
bool ResultWindow::SizeChosenByOfficer() const {
  const Settings shipped;
  return state_.settings.lszw != shipped.lszw || state_.settings.lszh != shipped.lszh;
}

int ResultWindow::WidthHoldingLongestLabel() {
  int cellWidth = 0;
  for (const Member& member : state_.members) {
    cellWidth = std::max(cellWidth, scene_->CellWidthHolding(MemberLabel(member)));
  }
  return ClientWidthForCells(cellWidth);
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
  if (fittedSize_ && size() == *fittedSize_) return;
  fittedSize_.reset();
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
  PlaceNotes();
}

// The legend and the status line share the strip between the buttons and the grid's frame: the
// legend at the left, the status at the right. In a window too narrow for both the status stands
// alone until it has faded.
void ResultWindow::PlaceNotes() {
  const int top = regroupButton_->geometry().bottom() + 1;
  const int height = std::max(kFrameTop - top, 1);
  const int room = std::max(port_->width() - 2 * kButtonMargin, 1);
  legend_->setGeometry(kButtonMargin, top, legend_->sizeHint().width(), height);
  status_->setText(status_->fontMetrics().elidedText(statusText_, Qt::ElideMiddle, room));
  const int width = std::min(status_->sizeHint().width(), room);
  status_->setGeometry(port_->width() - kButtonMargin - width, top, width, height);
  const bool crowded =
      status_->isVisible() && status_->geometry().left() < legend_->geometry().right() + kButtonGap;
  legend_->setVisible(!crowded);
}

void ResultWindow::ShowStatus(const QString& text) {
  statusHold_->stop();
  statusFade_->stop();
  statusOpacity_->setOpacity(1.0);
  statusText_ = text;
  status_->show();
  PlaceNotes();
  status_->raise();
  statusHold_->start();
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
  pointer_ = QPoint(x, y);
  scene_->Hover(x, y);
  FollowEdge(x, y);
  // A label too long for its cell is cut off there; hovering the cell shows it whole.
  std::optional<std::string> cut = scene_->CutLabelAt(x, y);
  QString tip = cut ? QString::fromStdString(Cp932ToUtf8Lossy(*cut)) : QString();
  if (port_->toolTip() != tip) port_->setToolTip(tip);
}

void ResultWindow::OnMouseLeave() {
  if (closed_) return;
  scene_->Leave();
  if (!port_->toolTip().isEmpty()) port_->setToolTip(QString());
}

// The wheel scrolls the pane under the pointer, also while a member is carried.
void ResultWindow::OnWheel(int x, int y, int notches) {
  if (closed_) return;
  const ResultLayout& l = Layout();
  const int between = (kGridTop + l.mainPaneHeight + l.soloFrameTop + kGridTop) / 2;
  QScrollBar* bar = y < between ? mainBar_ : soloBar_;
  bar->setValue(bar->value() - notches * QApplication::wheelScrollLines());
  pointer_ = QPoint(x, y);
  scene_->Hover(x, y);
}

ResultWindow::EdgeScroll ResultWindow::EdgeScrollAt(int y) const {
  const ResultLayout& l = Layout();
  const int mainTop = kGridTop;
  const int mainBottom = kGridTop + l.mainPaneHeight;
  const int soloTop = l.soloFrameTop + kGridTop;
  const int soloBottom = soloTop + l.soloPaneHeight;
  const int between = (mainBottom + soloTop) / 2;
  if (y < mainTop + kEdgeZone) return {mainBar_, -1};
  if (y < between) return y >= mainBottom - kEdgeZone ? EdgeScroll{mainBar_, 1} : EdgeScroll{};
  if (y < soloTop + kEdgeZone) return {soloBar_, -1};
  if (y >= soloBottom - kEdgeZone) return {soloBar_, 1};
  return {};
}

void ResultWindow::FollowEdge(int, int y) {
  edge_ = Dragging() ? EdgeScrollAt(y) : EdgeScroll{};
  if (edge_.bar == nullptr) {
    edgeTimer_->stop();
  } else if (!edgeTimer_->isActive()) {
    edgeTimer_->start();
  }
}

void ResultWindow::EdgeScrollTick() {
  if (closed_ || !Dragging() || edge_.bar == nullptr) {
    edgeTimer_->stop();
    return;
  }
  edge_.bar->setValue(edge_.bar->value() + edge_.step);
  scene_->Hover(pointer_.x(), pointer_.y());
}

void ResultWindow::OnLeftButtonDown(int x, int y) {
  if (closed_) return;
  // The mouse stays with the window while dragging; the drop is right wherever it is released.
  if (scene_->PickUp(x, y)) port_->grabMouse();
}

void ResultWindow::OnLeftButtonUp(int x, int y) {
  if (closed_ || !scene_->Drop(x, y)) return;
  edgeTimer_->stop();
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
    return;
  }
  ShowStatus(Shown(msg::kTextCopied));
}

void ResultWindow::BringForward() {
  platform::BringForward(*this);
}

// Escape reaches a dialog as reject(), which would only hide it; it closes the window instead.
void ResultWindow::reject() {
  close();
}

void ResultWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    edgeTimer_->stop();
    statusHold_->stop();
    if (Dragging()) port_->releaseMouse();
    scene_->AbandonDrag();
    KeepNormalSize();
    state_.resultWindowOpen = false;
    if (onClosed) onClosed();
  }
  event->accept();
}

}  // namespace tarvo
