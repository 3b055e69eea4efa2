// The attendance window.
#include "pages/AttendanceWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "Messages.h"
#include "pages/AttendanceTableModel.h"
#include "pages/AttendanceTableView.h"
#include "platform/BringForward.h"
#include "platform/Controls.h"
#include "platform/ShownText.h"

namespace tarvo {
namespace {

using platform::WithControlId;

constexpr int kMinimumWidth = 360;
constexpr int kMinimumHeight = 240;

}  // namespace

AttendanceWindow::AttendanceWindow(State& state, AttendanceTableModel* model)
    : QDialog(nullptr), state_(state) {
  platform::AsControlScope(this, 142);
  setWindowTitle(platform::Shown(msg::kAttendanceWindowCaption));
  setWindowIcon(QIcon(":/tarvo/tarvo.png"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  table_ = WithControlId(new AttendanceTableView(model, this), 1050);
  closeButton_ = WithControlId(new QPushButton(platform::Shown(msg::kAttendanceWindowClose), this), 2);
  closeButton_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
}

// The whole table with its scroll bars' room, within nine tenths of the screen and never below the
// smallest size.
QSize AttendanceWindow::FittingSize(const QRect& area) const {
  const QMargins margins = layout()->contentsMargins();
  const int frame = 2 * table_->frameWidth();
  const int width = margins.left() + margins.right() + frame + table_->horizontalHeader()->length() +
                    table_->verticalScrollBar()->sizeHint().width();
  const int height = margins.top() + margins.bottom() + frame +
                     table_->horizontalHeader()->sizeHint().height() + table_->verticalHeader()->length() +
                     table_->horizontalScrollBar()->sizeHint().height() + layout()->spacing() +
                     closeButton_->sizeHint().height();
  return {std::clamp(width, kMinimumWidth, std::max(kMinimumWidth, area.width() * 9 / 10)),
          std::clamp(height, kMinimumHeight, std::max(kMinimumHeight, area.height() * 9 / 10))};
}

// A size kept from before is used as it is, only cut down to the screen it opens on; the setting
// changes only when the officer resizes or maximises the window.
void AttendanceWindow::Open(QScreen* screen) {
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const OwnSettings& own = state_.ownSettings;
  QSize size = FittingSize(area);
  if (own.attendanceWindowWidth > 0 && own.attendanceWindowHeight > 0) {
    size = QSize(
        std::clamp(own.attendanceWindowWidth, kMinimumWidth, std::max(kMinimumWidth, area.width())),
        std::clamp(own.attendanceWindowHeight, kMinimumHeight, std::max(kMinimumHeight, area.height())));
  }
  normal_ = size;
  resize(size);
  move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
  if (own.attendanceWindowMaximized) {
    showMaximized();
  } else {
    show();
  }
  opening_ = false;
  raise();
  activateWindow();
}

void AttendanceWindow::BringForward() {
  platform::BringForward(*this);
}

// The kept size follows the window only while it is neither maximised nor minimised, and only once it
// left the size it was placed at: the window system's own answers to the opening change nothing.
void AttendanceWindow::KeepNormalSize() {
  if (opening_ || !isVisible()) return;
  constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
  if ((windowState() & kNotNormal) || (windowHandle() && (windowHandle()->windowStates() & kNotNormal)))
    return;
  if (size() == normal_) return;
  previousNormal_ = normal_;
  normal_ = size();
  KeepSize(normal_);
}

void AttendanceWindow::KeepSize(QSize size) {
  OwnSettings& own = state_.ownSettings;
  const int width = std::min(size.width(), kMaxWindowSide);
  const int height = std::min(size.height(), kMaxWindowSide);
  if (width == own.attendanceWindowWidth && height == own.attendanceWindowHeight) return;
  own.attendanceWindowWidth = width;
  own.attendanceWindowHeight = height;
  state_.ownSettingsChanged = true;
}

void AttendanceWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  KeepNormalSize();
}

void AttendanceWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const bool maximised = isMaximized();
  if (!opening_) {
    if (maximised != state_.ownSettings.attendanceWindowMaximized) {
      state_.ownSettings.attendanceWindowMaximized = maximised;
      state_.ownSettingsChanged = true;
    }
    if (maximised && !wasMaximised_ && size() == normal_ && previousNormal_.isValid()) {
      // The window system handed over the maximised size before it said the window is maximised: the
      // normal size is the one before.
      normal_ = previousNormal_;
      KeepSize(normal_);
    } else if (!maximised && wasMaximised_ && !isMinimized() && size() != normal_) {
      // Back from maximised, also when the window opened maximised: at the normal size.
      resize(normal_);
    }
  }
  wasMaximised_ = maximised;
}

void AttendanceWindow::reject() {
  close();
}

void AttendanceWindow::closeEvent(QCloseEvent* event) {
  KeepNormalSize();
  event->accept();
}

}  // namespace tarvo
