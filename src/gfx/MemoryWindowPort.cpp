// A window port with a screen in memory, for tests and benchmarks.
#include "gfx/MemoryWindowPort.h"

#include <algorithm>

#include "gfx/FrameWindow.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {

MemoryWindowPort::MemoryWindowPort(std::int32_t width, std::int32_t height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      screen_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {
  // The restorable placement starts as the whole client area at the origin.
  placement_.normalPosition = Rect{0, 0, width_, height_};
}

bool MemoryWindowPort::Subscribe(FrameWindow& window) {
  // One listener at a time: a second window is refused until the first unsubscribes.
  if (listener_ != nullptr) return false;
  listener_ = &window;
  return true;
}

void MemoryWindowPort::Unsubscribe(FrameWindow& window) {
  // A window that is not the listener is ignored.
  if (listener_ == &window) listener_ = nullptr;
}

bool MemoryWindowPort::SetClientSize(std::int32_t width, std::int32_t height) {
  ++clientSizeRequests_;
  // Counted, then handled like a user resize: the screen is cleared and kSize reaches the
  // listener.
  Resize(width, height);
  return true;
}

PaintTarget* MemoryWindowPort::BeginPaint() {
  // A refused paint is not counted; otherwise the port itself is the target, and the two counters
  // let a test check that each begin was ended.
  if (refusePaint_) return nullptr;
  ++paintsBegun_;
  return this;
}

void MemoryWindowPort::EndPaint(PaintTarget&) {
  ++paintsEnded_;
}

bool MemoryWindowPort::CursorPosition(std::int32_t& x, std::int32_t& y) const {
  if (!cursorAvailable_) return false;
  x = cursorX_;
  y = cursorY_;
  return true;
}

bool MemoryWindowPort::SetCursorPosition(std::int32_t x, std::int32_t y) {
  if (!cursorAvailable_) return false;
  MoveMouse(x, y);
  return true;
}

bool MemoryWindowPort::ChangeDisplay(std::int32_t, std::int32_t, DisplayChange change) {
  // With mode switching on, only kFullScreen sets the flag; other changes succeed and leave it as
  // it was.
  if (!canSwitchModes_) return false;
  if (change == DisplayChange::kFullScreen) fullScreenMode_ = true;
  return true;
}

void MemoryWindowPort::RestoreDisplay() {
  fullScreenMode_ = false;
}

bool MemoryWindowPort::MakeFullScreenWindow(std::int32_t width, std::int32_t height) {
  placement_.style = 0x80080000u;  // a borderless pop-up with a system menu
  // The cursor goes to the centre of the given size; for example, 640 by 480 puts it at (320,
  // 240).
  MoveMouse(width / 2, height / 2);
  return true;
}

bool MemoryWindowPort::RestoreWindow(const WindowPlacement& placement) {
  placement_ = placement;
  return true;
}

void MemoryWindowPort::CopyFromBand(const Rect& windowRect, const Surface& band, std::int32_t bandX,
                                    std::int32_t bandY) {
  copies_.push_back(windowRect);
  const Rect onScreen = Intersect(windowRect, Rect{0, 0, width_, height_});
  if (onScreen.IsEmpty()) return;
  for (std::int32_t y = onScreen.top; y < onScreen.bottom; ++y) {
    // The band is read at the same offset as the window rect: with windowRect.left at -10 and
    // bandX at 0, screen column 0 takes band column 10.
    const std::uint32_t* source =
        band.Row32(bandY + y - windowRect.top) + bandX + onScreen.left - windowRect.left;
    std::copy_n(source, onScreen.Width(), screen_.begin() + ScreenIndex(onScreen.left, y));
  }
}

void MemoryWindowPort::Send(WindowMessage message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (listener_ != nullptr) listener_->HandleMessage(message, wParam, lParam);
}

void MemoryWindowPort::Resize(std::int32_t width, std::int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  screen_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
  Send(WindowMessage::kSize, 0, PackSize(width_, height_));
}

void MemoryWindowPort::MoveMouse(std::int32_t x, std::int32_t y) {
  cursorX_ = x;
  cursorY_ = y;
}

std::uint32_t MemoryWindowPort::ScreenPixel(std::int32_t x, std::int32_t y) const {
  return screen_[static_cast<size_t>(ScreenIndex(x, y))];
}

void MemoryWindowPort::FillScreen(std::uint32_t colour) {
  std::fill(screen_.begin(), screen_.end(), colour);
}

}  // namespace tarvo::gfx
