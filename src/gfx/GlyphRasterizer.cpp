// The font description's face name field.
#include "gfx/GlyphRasterizer.h"

#include <algorithm>
#include <cstring>

namespace tarvo::gfx {

// Ends at the first zero byte, or at 32 bytes when there is none.
std::string_view FontDescription::Face() const {
  return std::string_view(faceName.data(), ::strnlen(faceName.data(), faceName.size()));
}

void FontDescription::SetFace(std::string_view face) {
  faceName.fill('\0');
  // Capped at 31 so that the last byte, zeroed by the fill, stays a terminator.
  const std::size_t bytes = std::min(face.size(), kFaceNameBytes - 1);
  std::copy_n(face.data(), bytes, faceName.data());
}

}  // namespace tarvo::gfx
