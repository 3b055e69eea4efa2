// The blitter behind flag 0x80000000: one general loop that handles any combination of flags for a
// 32-bit source onto a 32-bit destination, deciding per pixel what the specialised operations decide
// per call. Slower than the operations, and their independent twin. 8-bit destinations refuse.
#pragma once

#include "gfx/BlitParams.h"
#include "gfx/Rect.h"

namespace tarvo::gfx {

class Surface;

class CustomBlitter {
 public:
  explicit CustomBlitter(int depth) : depth_(depth) {}

  // sourceRect is already mirrored as the flags ask. Returns 0 for what the loop does not handle
  // (8-bit destinations or sources, blend mode 7, constant alpha above 255).
  int Blit(Surface& dest, const Rect& destRect, const Surface& source, const Rect& sourceRect,
           const BlitParams& params) const;

 private:
  int depth_;
};

}  // namespace tarvo::gfx
