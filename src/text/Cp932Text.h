// Code page 932 bytes on their way to a window: a type of their own, so that they are never taken for
// UTF-8 by mistake. The windows turn them into their own strings in one place (platform/Cp932Qt.h).
#pragma once

#include <cstddef>
#include <string_view>

#include "text/FixedText.h"

namespace tarvo {

class Cp932View {
 public:
  constexpr explicit Cp932View(std::string_view bytes) : bytes_(bytes) {}
  template <std::size_t N>
  explicit Cp932View(const FixedText<N>& field) : bytes_(field.View()) {}

  constexpr std::string_view Bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// Whether any byte is a control character (below 0x20). A data text that ends up on a line of a file
// cannot hold one; code page 932 trail bytes never fall there.
bool HasControlByte(std::string_view bytes);

}  // namespace tarvo
