// The row loops of the 32-bit pixel operations, one table per processor variant. Each loop works on
// one run of n pixels and makes no per-pixel decision about format or mode: the operation picks the
// loop once per call. Weights w are 0-256; alphas 0-255. Every blend keeps the destination's alpha
// byte; the "over" loops update it.
#pragma once

#include <cstdint>

#include "gfx/Toolkit.h"

namespace tarvo::gfx {

inline constexpr int kBlendModeCount = 7;

using FillRow32 = void (*)(std::uint32_t* d, std::int32_t n, std::uint32_t colour);
using CopyRow32 = void (*)(std::uint32_t* d, const std::uint32_t* s, std::int32_t n);
using ExpandRow8 = void (*)(std::uint32_t* d, const std::uint8_t* s, std::int32_t n);
using MaskedCopyRow = void (*)(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t mask);
using MaskedFillRow = void (*)(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t mask);
// Source colours under one weight (constant alpha) or one alpha ("over").
using SourceRow = void (*)(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t value);
// Source colours under mul(constAlpha, source alpha).
using SourceAlphaRow = void (*)(std::uint32_t* d, const std::uint32_t* s, std::int32_t n,
                                std::uint32_t constAlpha);
// One colour under one weight or alpha.
using ColourRow = void (*)(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t value);
// One colour under mul(colour alpha, mask value).
using MaskRow = void (*)(std::uint32_t* d, const std::uint8_t* m, std::int32_t n, std::uint32_t colour);

struct RowKernels {
  PixelVariant variant = PixelVariant::kPlain;
  FillRow32 fill = nullptr;
  CopyRow32 copy = nullptr;
  ExpandRow8 expandGrey = nullptr;  // grey level to an opaque pixel
  MaskedCopyRow maskedCopy = nullptr;
  MaskedFillRow maskedFill = nullptr;
  // Indexed by blend mode.
  SourceRow blendWeighted[kBlendModeCount] = {};
  SourceAlphaRow blendSourceAlpha[kBlendModeCount] = {};
  ColourRow blendColour[kBlendModeCount] = {};
  MaskRow blendMask[kBlendModeCount] = {};
  SourceRow overAlpha[kBlendModeCount] = {};
  SourceAlphaRow overSourceAlpha[kBlendModeCount] = {};
  ColourRow overColour[kBlendModeCount] = {};
  MaskRow overMask[kBlendModeCount] = {};
};

// The reference loops; the others fall back on them for run ends.
const RowKernels& PlainRowKernels();
// None when the variant is not compiled for this processor family.
const RowKernels* Sse2RowKernels();
const RowKernels* Avx2RowKernels();

}  // namespace tarvo::gfx
