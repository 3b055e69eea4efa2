// The system clipboard, as text.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::platform {

// Puts UTF-8 text on the clipboard; false when there is no clipboard to put it on.
bool SetClipboardText(std::string_view utf8);
std::string ClipboardText();

}  // namespace tarvo::platform
