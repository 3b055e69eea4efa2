// File paths as UTF-8 text and back. Narrow strings name files in the system's own code page on
// Windows, so every path made from text, or text made from a path, goes through here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvo {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace tarvo
