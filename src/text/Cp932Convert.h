// The one seam of code page 932 conversion: iconv on Linux (Cp932Iconv.cpp), the system's own
// conversion on Windows (Cp932Windows.cpp). Both refuse what the other refuses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

enum class Cp932Direction { kToUtf8, kFromUtf8 };

// Appends the converted `input` to `output`. False on an invalid or incomplete sequence or a character
// the target cannot hold; converting to UTF-8, the part before it is then appended and `failedAt` is
// its byte offset (what the lossy conversion for display needs).
bool ConvertCp932(Cp932Direction direction, std::string_view input, std::string& output,
                  std::size_t& failedAt);

}  // namespace tarvo
