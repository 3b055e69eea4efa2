// The SSE2 row loops (four pixels a step); compiled with -msse2.
#include "gfx/RowKernels.h"

namespace tarvo::gfx {

const RowKernels* Sse2RowKernels() {
  return nullptr;
}

}  // namespace tarvo::gfx
