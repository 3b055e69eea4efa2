// A window port whose "screen" is a 32-bit pixel buffer in memory. It records every rectangle copied
// to it and lets a test play the window's part: resize it, destroy it, move the mouse, refuse paints.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/WindowPort.h"

namespace tarvo::gfx {

class MemoryWindowPort : public WindowPort, public PaintTarget {
 public:
  MemoryWindowPort(std::int32_t width, std::int32_t height);

  bool Subscribe(FrameWindow& window) override;
  void Unsubscribe(FrameWindow& window) override;
  std::int32_t ClientWidth() const override { return width_; }
  std::int32_t ClientHeight() const override { return height_; }
  bool SetClientSize(std::int32_t width, std::int32_t height) override;
  PaintTarget* BeginPaint() override;
  void EndPaint(PaintTarget& target) override;
  bool CursorPosition(std::int32_t& x, std::int32_t& y) const override;
  bool SetCursorPosition(std::int32_t x, std::int32_t y) override;
  int DisplayBitsPerPixel() const override { return displayBits_; }
  bool ChangeDisplay(std::int32_t width, std::int32_t height, DisplayChange change) override;
  void RestoreDisplay() override;
  WindowPlacement Placement() const override { return placement_; }
  bool MakeFullScreenWindow(std::int32_t width, std::int32_t height) override;
  bool RestoreWindow(const WindowPlacement& placement) override;
  // Copies are cut to the screen; a copy reaching past it is still recorded whole.
  void CopyFromBand(const Rect& windowRect, const Surface& band, std::int32_t bandX,
                    std::int32_t bandY) override;

  // The test's side of the window.
  FrameWindow* Listener() const { return listener_; }
  void Send(WindowMessage message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  // The user resizes the window: the screen is cleared to 0 and kSize is sent.
  void Resize(std::int32_t width, std::int32_t height);
  // The window goes away: kNcDestroy is sent.
  void Destroy() { Send(WindowMessage::kNcDestroy); }
  // The user moves the mouse.
  void MoveMouse(std::int32_t x, std::int32_t y);

  std::uint32_t ScreenPixel(std::int32_t x, std::int32_t y) const;
  void FillScreen(std::uint32_t colour);
  const std::vector<Rect>& Copies() const { return copies_; }
  void ClearCopies() { copies_.clear(); }
  int PaintsBegun() const { return paintsBegun_; }
  int PaintsEnded() const { return paintsEnded_; }

  void SetRefusePaint(bool refuse) { refusePaint_ = refuse; }
  void SetCursorAvailable(bool available) { cursorAvailable_ = available; }
  void SetDisplayBits(int bits) { displayBits_ = bits; }
  // By default the port, like a desktop without mode switching, refuses full-screen modes.
  void SetCanSwitchModes(bool can) { canSwitchModes_ = can; }
  bool InFullScreenMode() const { return fullScreenMode_; }
  int ClientSizeRequests() const { return clientSizeRequests_; }

 private:
  std::ptrdiff_t ScreenIndex(std::int32_t x, std::int32_t y) const {
    return static_cast<std::ptrdiff_t>(y) * width_ + x;
  }

  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint32_t> screen_;
  std::vector<Rect> copies_;
  FrameWindow* listener_ = nullptr;
  std::int32_t cursorX_ = 0;
  std::int32_t cursorY_ = 0;
  bool cursorAvailable_ = true;
  bool refusePaint_ = false;
  int paintsBegun_ = 0;
  int paintsEnded_ = 0;
  int displayBits_ = 32;
  bool canSwitchModes_ = false;
  bool fullScreenMode_ = false;
  int clientSizeRequests_ = 0;
  WindowPlacement placement_{};
};

}  // namespace tarvo::gfx
