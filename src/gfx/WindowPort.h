// The window the drawing tree is shown in, as the framework sees it: its client size, the copy of a
// rendered band rectangle to the screen, the mouse cursor and the display mode. The platform layer
// implements it for real windows; MemoryWindowPort keeps a screen in memory for tests.
//
// A port forwards the few window events the framework watches to the window that subscribed
// (FrameWindow::HandleMessage) and never lets the framework change an event's outcome. A window may
// unsubscribe while it handles an event (it does so on kNcDestroy), so a port reads what it needs
// before forwarding.
#pragma once

#include <cstdint>

#include "gfx/Rect.h"

namespace tarvo::gfx {

class FrameWindow;
class Surface;

// The window events the framework watches. kSize carries the client width in the low 16 bits of
// lParam and the height in the next 16 (PackSize); kActivateApp carries the activation flag in wParam
// and the other application's thread id in lParam; kMouseMove carries the client point as kSize does.
enum class WindowMessage { kSize, kNcDestroy, kActivateApp, kSysCommand, kMouseMove };

constexpr std::intptr_t PackSize(std::int32_t width, std::int32_t height) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(width) & 0xFFFFu) |
                                    ((static_cast<std::uint32_t>(height) & 0xFFFFu) << 16));
}
constexpr std::int32_t LowWord(std::intptr_t value) {
  return static_cast<std::int32_t>(value & 0xFFFF);
}
constexpr std::int32_t HighWord(std::intptr_t value) {
  return static_cast<std::int32_t>((value >> 16) & 0xFFFF);
}

// Where rendered pixels go: the window's client area, for the time of one presentation.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // Copies width x height pixels of the band starting at (bandX, bandY) to the client area at
  // (windowRect.left, windowRect.top); windowRect's size is the size copied.
  virtual void CopyFromBand(const Rect& windowRect, const Surface& band, std::int32_t bandX,
                            std::int32_t bandY) = 0;
};

// What a full-screen switch must be able to restore.
struct WindowPlacement {
  Rect normalPosition{};
  std::uint32_t style = 0;
  std::uint32_t extendedStyle = 0;
};

enum class DisplayChange { kTest, kFullScreen };

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // The window's events go to window from now on; false when another window already listens.
  virtual bool Subscribe(FrameWindow& window) = 0;
  virtual void Unsubscribe(FrameWindow& window) = 0;

  virtual std::int32_t ClientWidth() const = 0;
  virtual std::int32_t ClientHeight() const = 0;
  // Resizes the window so that its client area is width x height; false when it cannot.
  virtual bool SetClientSize(std::int32_t width, std::int32_t height) = 0;

  // The client area as a paint target, until EndPaint; none when it is not available.
  virtual PaintTarget* BeginPaint() = 0;
  virtual void EndPaint(PaintTarget& target) = 0;

  // The mouse cursor in client coordinates; false when the port cannot read or move it.
  virtual bool CursorPosition(std::int32_t& x, std::int32_t& y) const = 0;
  virtual bool SetCursorPosition(std::int32_t x, std::int32_t y) = 0;

  // Display modes. A port that cannot switch modes refuses every DisplayChange.
  virtual int DisplayBitsPerPixel() const = 0;
  virtual bool ChangeDisplay(std::int32_t width, std::int32_t height, DisplayChange change) = 0;
  virtual void RestoreDisplay() = 0;
  virtual WindowPlacement Placement() const = 0;
  // A borderless topmost window over the whole display of width x height, the cursor in its middle.
  virtual bool MakeFullScreenWindow(std::int32_t width, std::int32_t height) = 0;
  // Puts back the style and the normal position; true when the window that was in front is again.
  virtual bool RestoreWindow(const WindowPlacement& placement) = 0;
};

}  // namespace tarvo::gfx
