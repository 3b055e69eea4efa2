// Code page 932 text checks.
#include "text/Cp932Text.h"

#include <algorithm>

namespace tarvo {

bool HasControlByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace tarvo
