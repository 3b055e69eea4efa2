// The system clipboard, as text or as a picture.
#pragma once

#include <QImage>

#include <string>
#include <string_view>

namespace tarvo::platform {

// Puts UTF-8 text on the clipboard; false when there is no clipboard to put it on.
bool SetClipboardText(std::string_view utf8);
std::string ClipboardText();

// Puts a picture on the clipboard; false when there is no clipboard to put it on.
bool SetClipboardImage(const QImage& image);
QImage ClipboardImage();

}  // namespace tarvo::platform
