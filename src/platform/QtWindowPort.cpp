// A widget whose client area the drawing framework presents into.
#include "platform/QtWindowPort.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

#include "gfx/FrameWindow.h"
#include "gfx/Surface.h"

namespace tarvo::platform {

// Mouse tracking makes mouseMoveEvent arrive with no button held, so onMouseMove and lastMouse_
// follow the pointer at all times. The opaque-paint flag tells Qt not to clear the background
// first, since paintEvent fills every asked-for pixel from image_.
QtWindowPort::QtWindowPort(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QtWindowPort::~QtWindowPort() {
  // Only an attached frame window hears kNcDestroy, with both parameters zero.
  if (gfx::FrameWindow* window = window_) window->HandleMessage(gfx::WindowMessage::kNcDestroy, 0, 0);
}

bool QtWindowPort::Subscribe(gfx::FrameWindow& window) {
  // One frame window at a time: subscribing the same window again succeeds, and another one is
  // refused until the first unsubscribes.
  if (window_ != nullptr && window_ != &window) return false;
  window_ = &window;
  return true;
}

void QtWindowPort::Unsubscribe(gfx::FrameWindow& window) {
  // Unsubscribing a window that is not the attached one leaves the attachment as it is.
  if (window_ == &window) window_ = nullptr;
}

bool QtWindowPort::SetClientSize(std::int32_t width, std::int32_t height) {
  // Always reports success; the frame window learns the new size through resizeEvent.
  resize(width, height);
  return true;
}

bool QtWindowPort::CursorPosition(std::int32_t& x, std::int32_t& y) const {
  // Before any mouse event has been seen, this falls back to the system cursor mapped into client
  // coordinates; value_or evaluates that fallback even when it is not used.
  QPoint point = lastMouse_.value_or(mapFromGlobal(QCursor::pos()));
  x = point.x();
  y = point.y();
  return true;
}

bool QtWindowPort::SetCursorPosition(std::int32_t x, std::int32_t y) {
  // Recorded before the move, so CursorPosition returns the asked-for point even before any
  // resulting mouse event arrives.
  lastMouse_ = QPoint(x, y);
  QCursor::setPos(mapToGlobal(QPoint(x, y)));
  return true;
}

gfx::WindowPlacement QtWindowPort::Placement() const {
  // QRect's right() and bottom() are inclusive, hence the +1: left 100 and width 640 give right()
  // 739 and an exclusive right edge of 740.
  QRect frame = window()->geometry();
  return {gfx::Rect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}, 0, 0};
}

void QtWindowPort::CopyFromBand(const gfx::Rect& windowRect, const gfx::Surface& band, std::int32_t bandX,
                                std::int32_t bandY) {
  // Resizes the image first, so the clipping below uses the widget's current size.
  FitImage();
  // gfx::Rect has exclusive right and bottom edges. For example, windowRect {-10, 0, 50, 20} on a
  // 640×480 image gives a 60×20 rect clipped to x 0..49, width 50.
  QRect target = QRect(windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                       windowRect.bottom - windowRect.top)
                     .intersected(image_.rect());
  // Bands that are not 32 bits deep are ignored.
  if (target.isEmpty() || band.Depth() != 32) return;
  // Skips the band pixels that clipping cut away: in the example above, fromX is bandX + 10.
  int fromX = bandX + (target.left() - windowRect.left);
  int fromY = bandY + (target.top() - windowRect.top);
  for (int row = 0; row < target.height(); ++row) {
    const std::uint32_t* source = band.Row32(fromY + row) + fromX;
    // Format_RGB32 scanlines hold one 32-bit word per pixel, so each band row is copied in as it
    // is.
    auto* destination = reinterpret_cast<std::uint32_t*>(image_.scanLine(target.top() + row)) + target.left();
    std::memcpy(destination, source, static_cast<std::size_t>(target.width()) * sizeof(std::uint32_t));
  }
  // Only schedules a repaint of the copied rectangle; the drawing happens later in paintEvent.
  update(target);
}

void QtWindowPort::paintEvent(QPaintEvent* event) {
  FitImage();
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

// The image follows the widget's size, keeping what was presented where it still fits.
void QtWindowPort::FitImage() {
  // The image is rebuilt only when the size differs.
  if (image_.size() == size()) return;
  QImage resized(size(), QImage::Format_RGB32);
  // The old picture is drawn at the origin, so its top-left part is kept and anything beyond the
  // new size is cropped; newly exposed area stays light grey.
  resized.fill(Qt::lightGray);
  if (!image_.isNull()) QPainter(&resized).drawImage(0, 0, image_);
  image_ = std::move(resized);
}

void QtWindowPort::resizeEvent(QResizeEvent*) {
  // The frame window is told before onResized runs, which is the order the header promises.
  FitImage();
  if (window_ != nullptr)
    window_->HandleMessage(gfx::WindowMessage::kSize, 0, gfx::PackSize(width(), height()));
  if (onResized) onResized();
}

void QtWindowPort::mouseMoveEvent(QMouseEvent* event) {
  // Every mouse event updates lastMouse_ before any handler runs.
  lastMouse_ = event->position().toPoint();
  if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void QtWindowPort::mousePressEvent(QMouseEvent* event) {
  lastMouse_ = event->position().toPoint();
  // Only the left button reaches the callbacks; other buttons just update lastMouse_.
  if (event->button() == Qt::LeftButton && onLeftButtonDown) {
    onLeftButtonDown(event->position().toPoint().x(), event->position().toPoint().y());
  }
}

void QtWindowPort::mouseReleaseEvent(QMouseEvent* event) {
  lastMouse_ = event->position().toPoint();
  if (event->button() == Qt::LeftButton && onLeftButtonUp) {
    onLeftButtonUp(event->position().toPoint().x(), event->position().toPoint().y());
  }
}

void QtWindowPort::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Leaving keeps lastMouse_ as it was.
  if (onMouseLeave) onMouseLeave();
}

void QtWindowPort::wheelEvent(QWheelEvent* event) {
  // Ignored, the event goes on to the parent widget.
  if (!onWheel) {
    event->ignore();
    return;
  }
  // angleDelta counts 120 per standard notch, and partial turns accumulate: three deltas of 40
  // give one notch on the third. Division truncates toward zero, so the rest keeps its sign: -50
  // leaves rest -50 and no notch.
  constexpr int kNotch = 120;
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / kNotch;
  wheelRest_ -= notches * kNotch;
  if (notches != 0) onWheel(event->position().toPoint().x(), event->position().toPoint().y(), notches);
  event->accept();
}

}  // namespace tarvo::platform
