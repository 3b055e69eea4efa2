// Operation selection and the process-wide pixel operation instances.
#include "gfx/PixelOps.h"

#include <array>
#include <memory>

#include "gfx/PixelOpsFactory.h"

namespace tarvo::gfx {
namespace {

// All the bits must be present, not just one: with flags holding only kBlitSourceAlpha, Has(flags,
// kBlitSourceAlpha | kBlitOver) is false.
bool Has(std::uint32_t flags, std::uint32_t bits) {
  return (flags & bits) == bits;
}

// There is one slot per variant for each depth; a variant that is unavailable keeps empty slots.
struct Registry {
  std::array<std::unique_ptr<PixelOps>, kPixelVariantCount> ops32;
  std::array<std::unique_ptr<PixelOps>, kPixelVariantCount> ops8;
  PixelVariant best = PixelVariant::kPlain;
};

const RowKernels* KernelsFor(PixelVariant variant) {
  switch (variant) {
    case PixelVariant::kPlain:
      return &PlainRowKernels();
    case PixelVariant::kSse2:
      return Sse2RowKernels();
    case PixelVariant::kAvx2:
      return Avx2RowKernels();
  }
  return nullptr;
}

Registry BuildRegistry() {
  Registry registry;
  const Toolkit& toolkit = Toolkit::Instance();
  // Variants are tried in enum order, so best ends as the last one that has kernels and is
  // available with the toolkit's features.
  for (int i = 0; i < kPixelVariantCount; ++i) {
    const auto variant = static_cast<PixelVariant>(i);
    const RowKernels* kernels = KernelsFor(variant);
    if (kernels == nullptr || !VariantAvailable(variant, toolkit.Features())) continue;
    registry.ops32[i] = MakePixelOps32(*kernels);
    registry.ops8[i] = MakePixelOps8(variant);
    registry.best = variant;
  }
  return registry;
}

const Registry& Instances() {
  // Built on the first call and kept: the toolkit's features are read once, and later changes to
  // them are not seen.
  static const Registry registry = BuildRegistry();
  return registry;
}

}  // namespace

// Solid colour is tested first, and combined tests come before their parts: solid colour with
// source alpha, over and blur gives kColourThroughMaskOver, ignoring the blur.
PixelOp SelectPixelOp(std::uint32_t flags) {
  if (Has(flags, kBlitSolidColour)) {
    if (Has(flags, kBlitSourceAlpha | kBlitOver)) return PixelOp::kColourThroughMaskOver;
    if (Has(flags, kBlitBlur)) return PixelOp::kColourThroughBlurredMask;
    if (Has(flags, kBlitSourceAlpha)) return PixelOp::kColourThroughMask;
    if (Has(flags, kBlitOver)) return PixelOp::kColourOver;
    if (Has(flags, kBlitChannelMask)) return PixelOp::kChannelMaskedFill;
    return PixelOp::kColourFill;
  }
  // Only exactly 0 is a plain copy; transition outranks blur, and unmatched flags fall to
  // kConstAlphaCopy.
  if (flags == 0) return PixelOp::kCopy;
  if (Has(flags, kBlitTransition)) return PixelOp::kTransitionCopy;
  if (Has(flags, kBlitBlur)) return PixelOp::kBlurCopy;
  if (Has(flags, kBlitSourceAlpha | kBlitOver)) return PixelOp::kOverSourceAlpha;
  if (Has(flags, kBlitSourceAlpha)) return PixelOp::kSourceAlphaBlend;
  if (Has(flags, kBlitOver)) return PixelOp::kOverCopy;
  if (Has(flags, kBlitChannelMask)) return PixelOp::kChannelMaskedCopy;
  return PixelOp::kConstAlphaCopy;
}

int PixelOps::Run(PixelOp op, Surface& dest, const Rect& destRect, const Surface* source,
                  const Rect& sourceRect, const BlitParams& params) const {
  using Member =
      int (PixelOps::*)(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const;
  // The table is indexed by the PixelOp's numeric value, so its entries must stay in the enum's
  // order and count.
  static constexpr std::array<Member, kPixelOpCount> kOperations = {
      &PixelOps::BlurCopy,
      &PixelOps::ChannelMaskedCopy,
      &PixelOps::Copy,
      &PixelOps::TransitionCopy,
      &PixelOps::ConstAlphaCopy,
      &PixelOps::SourceAlphaBlend,
      &PixelOps::OverCopy,
      &PixelOps::OverSourceAlpha,
      &PixelOps::ColourThroughBlurredMask,
      &PixelOps::ChannelMaskedFill,
      &PixelOps::Fill,
      &PixelOps::ColourFill,
      &PixelOps::ColourThroughMask,
      &PixelOps::ColourOver,
      &PixelOps::ColourThroughMaskOver,
      &PixelOps::ColourEffect,
      &PixelOps::ColourEffect2,
      &PixelOps::HslEffect,
      &PixelOps::InvertedCopy,
  };
  const auto index = static_cast<std::size_t>(op);
  // An op past the table runs nothing and reports 0.
  if (index >= kOperations.size()) return 0;
  return (this->*kOperations[index])(dest, destRect, source, sourceRect, params);
}

const PixelOps& PixelOps::ForDepth(int depth) {
  const Registry& registry = Instances();
  const auto best = static_cast<std::size_t>(registry.best);
  // Only depth 8 takes the 8-bit table; any other depth gets the 32-bit operations of the best
  // variant.
  return depth == 8 ? *registry.ops8[best] : *registry.ops32[best];
}

const PixelOps* PixelOps::ForVariant(int depth, PixelVariant variant) {
  const Registry& registry = Instances();
  const auto index = static_cast<std::size_t>(variant);
  // A variant past the table gives nullptr, as does one whose slots stayed empty when the registry
  // was built.
  if (index >= registry.ops32.size()) return nullptr;
  return depth == 8 ? registry.ops8[index].get() : registry.ops32[index].get();
}

}  // namespace tarvo::gfx
