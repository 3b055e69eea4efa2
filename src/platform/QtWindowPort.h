// A widget whose client area the drawing framework presents into. It keeps a window-sized image,
// copies each rendered band into it and asks Qt to repaint just that rectangle; it tells the attached
// frame window about resizes and its end, reads and moves the cursor, and passes the mouse on.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

#include "gfx/WindowPort.h"

namespace tarvo::platform {

class QtWindowPort : public QWidget, public gfx::WindowPort, private gfx::PaintTarget {
 public:
  explicit QtWindowPort(QWidget* parent = nullptr);
  ~QtWindowPort() override;

  // The mouse in client coordinates.
  std::function<void(int x, int y)> onMouseMove;
  std::function<void(int x, int y)> onLeftButtonDown;
  std::function<void(int x, int y)> onLeftButtonUp;
  // The mouse left the widget, or went onto one of its children.
  std::function<void()> onMouseLeave;
  // The wheel turned over the widget: whole notches, positive away from the user.
  std::function<void(int x, int y, int notches)> onWheel;
  // After the widget took a new size (the frame window has been told already).
  std::function<void()> onResized;

  // What the framework has presented so far.
  const QImage& Image() const { return image_; }

  bool Subscribe(gfx::FrameWindow& window) override;
  void Unsubscribe(gfx::FrameWindow& window) override;
  std::int32_t ClientWidth() const override { return width(); }
  std::int32_t ClientHeight() const override { return height(); }
  bool SetClientSize(std::int32_t width, std::int32_t height) override;
  gfx::PaintTarget* BeginPaint() override { return this; }
  void EndPaint(gfx::PaintTarget&) override {}
  bool CursorPosition(std::int32_t& x, std::int32_t& y) const override;
  bool SetCursorPosition(std::int32_t x, std::int32_t y) override;
  // Display modes are the desktop's business here: every change is refused.
  int DisplayBitsPerPixel() const override { return 32; }
  bool ChangeDisplay(std::int32_t, std::int32_t, gfx::DisplayChange) override { return false; }
  void RestoreDisplay() override {}
  gfx::WindowPlacement Placement() const override;
  bool MakeFullScreenWindow(std::int32_t, std::int32_t) override { return false; }
  bool RestoreWindow(const gfx::WindowPlacement&) override { return false; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void FitImage();
  void CopyFromBand(const gfx::Rect& windowRect, const gfx::Surface& band, std::int32_t bandX,
                    std::int32_t bandY) override;

  QImage image_;
  gfx::FrameWindow* window_ = nullptr;
  // The last mouse point seen over the widget: the cursor as far as the drawing tree is concerned,
  // also when the events are synthesised.
  std::optional<QPoint> lastMouse_;
  // What a fine-grained wheel has turned short of a whole notch.
  int wheelRest_ = 0;
};

}  // namespace tarvo::platform
