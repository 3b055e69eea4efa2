// The window class the application makes: a FrameWindow with a display mode. It can set its client
// size in a window, or switch the display to a full-screen mode of that size and back, where the port
// can switch display modes at all.
#pragma once

#include "gfx/FrameWindow.h"

namespace tarvo::gfx {

inline constexpr std::int32_t kDefaultDisplayWidth = 640;
inline constexpr std::int32_t kDefaultDisplayHeight = 480;
inline constexpr int kMinimumDisplayBits = 16;

class DisplayWindow : public FrameWindow {
 public:
  DisplayWindow() = default;
  ~DisplayWindow() override;

  // Leaves full screen first.
  WindowPort* Detach() override;
  // kActivateApp goes to OnActivateApp, then the FrameWindow handling runs.
  void HandleMessage(WindowMessage message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // Losing the activation to another application's thread in full screen returns to a window.
  virtual void OnActivateApp(int active, std::uint32_t threadId);
  virtual int EnterFullScreen();
  virtual int LeaveFullScreen(const WindowPlacement& saved);

  // 1 done; 0 refused (not attached, a display below 16 bits, or a full-screen mode the display
  // cannot take), and then nothing changed unless the full-screen switch itself failed.
  int SetDisplayMode(std::int32_t width, std::int32_t height, int fullScreen);
  int ReapplyDisplayMode(int fullScreen) { return SetDisplayMode(width_, height_, fullScreen); }

  bool Active() const { return active_ != 0; }
  bool FullScreen() const { return fullScreen_ != 0; }
  std::int32_t DisplayWidth() const { return width_; }
  std::int32_t DisplayHeight() const { return height_; }

 private:
  int ChangeDisplay(std::int32_t width, std::int32_t height, DisplayChange change);
  bool ModeAvailable(std::int32_t width, std::int32_t height, int fullScreen);
  void LeaveMode();

  int active_ = 0;
  int fullScreen_ = 0;
  std::int32_t width_ = kDefaultDisplayWidth;
  std::int32_t height_ = kDefaultDisplayHeight;
  WindowPlacement saved_{};
};

}  // namespace tarvo::gfx
