// Conversion between the data files' code page 932 bytes and the UTF-8 of the system's own texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Empty when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// Empty when the text holds something code page 932 cannot hold (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// For showing data texts: bytes that are not valid code page 932 become U+FFFD.
std::string Cp932ToUtf8Lossy(std::string_view cp932);

}  // namespace tarvo
