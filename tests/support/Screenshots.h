// Pictures of the windows for a person to look at, saved by the window tests into build/screenshots.
#pragma once

#include <QWidget>

#include <filesystem>
#include <string>

namespace tarvo::test {

inline void SaveScreenshot(QWidget& widget, const std::string& name) {
  std::filesystem::create_directories(TARVO_SCREENSHOT_DIR);
  widget.grab().save(QString::fromStdString(std::string(TARVO_SCREENSHOT_DIR) + "/" + name + ".png"));
}

}  // namespace tarvo::test
