// Makes the pixel operation instances of each depth for one variant of the row loops.
#pragma once

#include <memory>

#include "gfx/PixelOps.h"
#include "gfx/RowKernels.h"

namespace tarvo::gfx {

std::unique_ptr<PixelOps> MakePixelOps32(const RowKernels& kernels);
std::unique_ptr<PixelOps> MakePixelOps8(PixelVariant variant);

}  // namespace tarvo::gfx
