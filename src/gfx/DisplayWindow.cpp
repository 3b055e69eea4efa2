// A FrameWindow with a display mode: windowed client size or a full-screen display mode.
#include "gfx/DisplayWindow.h"

namespace tarvo::gfx {

DisplayWindow::~DisplayWindow() {
  // Calls this class's version directly, so full screen is left before the FrameWindow part
  // detaches.
  DisplayWindow::Detach();
}

WindowPort* DisplayWindow::Detach() {
  LeaveMode();
  return FrameWindow::Detach();
}

void DisplayWindow::HandleMessage(WindowMessage message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == WindowMessage::kActivateApp) {
    // wParam is nonzero for activation, and lParam carries the other thread's id.
    OnActivateApp(wParam != 0 ? 1 : 0, static_cast<std::uint32_t>(lParam));
  }
  FrameWindow::HandleMessage(message, wParam, lParam);
}

// A deactivation that names no other thread (id 0) is no switch to another application: full screen
// stays.
void DisplayWindow::OnActivateApp(int active, std::uint32_t threadId) {
  if (fullScreen_ == 0 || active != 0 || threadId == 0) return;
  // Keeps the size and goes back to a window.
  ReapplyDisplayMode(0);
}

int DisplayWindow::EnterFullScreen() {
  if (ChangeDisplay(width_, height_, DisplayChange::kFullScreen) == 0) return 0;
  Port()->MakeFullScreenWindow(width_, height_);
  return 1;
}

int DisplayWindow::LeaveFullScreen(const WindowPlacement& saved) {
  if (Port() == nullptr) return 0;
  Port()->RestoreDisplay();
  return Port()->RestoreWindow(saved) ? 1 : 0;
}

int DisplayWindow::SetDisplayMode(std::int32_t width, std::int32_t height, int fullScreen) {
  const int wantFullScreen = fullScreen != 0 ? 1 : 0;
  // Asking for the mode already in force changes nothing.
  if (active_ != 0 && width == width_ && height == height_ && wantFullScreen == fullScreen_) return 1;
  if (!ModeAvailable(width, height, wantFullScreen)) return 0;
  // The old mode is left first. If entering full screen then fails, active_ stays 0 and the new
  // size stays set.
  LeaveMode();
  width_ = width;
  height_ = height;
  Port()->SetClientSize(width, height);
  if (wantFullScreen != 0) {
    // The window placement is saved before full screen, so LeaveFullScreen can restore it.
    saved_ = Port()->Placement();
    if (EnterFullScreen() == 0) return 0;
    fullScreen_ = 1;
  }
  active_ = 1;
  return 1;
}

bool DisplayWindow::ModeAvailable(std::int32_t width, std::int32_t height, int fullScreen) {
  if (Port() == nullptr) return false;
  // A test change only asks whether the display can take the mode.
  if (fullScreen != 0) return ChangeDisplay(width, height, DisplayChange::kTest) != 0;
  return Port()->DisplayBitsPerPixel() >= kMinimumDisplayBits;
}

int DisplayWindow::ChangeDisplay(std::int32_t width, std::int32_t height, DisplayChange change) {
  if (Port() == nullptr || Port()->DisplayBitsPerPixel() < kMinimumDisplayBits) return 0;
  return Port()->ChangeDisplay(width, height, change) ? 1 : 0;
}

void DisplayWindow::LeaveMode() {
  if (active_ == 0) return;
  // The flags are cleared even when restoring the window fails.
  if (fullScreen_ != 0) LeaveFullScreen(saved_);
  fullScreen_ = 0;
  active_ = 0;
}

}  // namespace tarvo::gfx
