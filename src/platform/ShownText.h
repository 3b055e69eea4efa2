// The system's own texts (msg::, UTF-8) as Qt strings, wherever a window shows one.
#pragma once

#include <QString>

#include <string_view>

namespace tarvo::platform {

QString Shown(std::string_view utf8);

}  // namespace tarvo::platform
