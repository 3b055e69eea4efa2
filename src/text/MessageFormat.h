// Fills a message pattern's %s and %d placeholders in order, as printf would with those two conversions.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvo {

using MessageArg = std::variant<std::string_view, long long>;

std::string FormatMessage(std::string_view pattern, const std::vector<MessageArg>& args);

}  // namespace tarvo
