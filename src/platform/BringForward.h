// Bringing a top-level window to the front as the officer expects: out of the task bar if minimised
// (a maximised window stays maximised), shown, raised and given the keyboard.
#pragma once

#include <QWidget>

namespace tarvo::platform {

inline void BringForward(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tarvo::platform
