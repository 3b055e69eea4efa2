// The AVX2 row loops (eight pixels a step); compiled with -mavx2.
#include "gfx/RowKernels.h"

namespace tarvo::gfx {

const RowKernels* Avx2RowKernels() {
  return nullptr;
}

}  // namespace tarvo::gfx
