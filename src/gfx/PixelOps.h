// The pixel operations: every fill, copy and blend of the framework, for one destination depth.
// There is one instance per depth and loop variant (plain, SSE2, AVX2); all variants give the same
// pixels. Surfaces use the processor's fastest variant.
//
// Every operation takes the destination, the destination rectangle (before the draw origin), the
// source (or none), the source rectangle (reversed on an axis for a mirrored copy; a size different
// from the destination's scales where the operation allows it) and the params. It clips against the
// destination's clip and the source's bounds itself. Result: 1 done or nothing to draw, 0 the
// combination is not supported (the destination is then unchanged).
#pragma once

#include <cstdint>

#include "gfx/BlitParams.h"
#include "gfx/Rect.h"
#include "gfx/Toolkit.h"

namespace tarvo::gfx {

class Surface;

enum class PixelOp : int {
  kBlurCopy = 0,
  kChannelMaskedCopy = 1,
  kCopy = 2,
  kTransitionCopy = 3,
  kConstAlphaCopy = 4,
  kSourceAlphaBlend = 5,
  kOverCopy = 6,
  kOverSourceAlpha = 7,
  kColourThroughBlurredMask = 8,
  kChannelMaskedFill = 9,
  kFill = 10,
  kColourFill = 11,
  kColourThroughMask = 12,
  kColourOver = 13,
  kColourThroughMaskOver = 14,
  kColourEffect = 15,
  kColourEffect2 = 16,
  kHslEffect = 17,
  kInvertedCopy = 18,
};
inline constexpr int kPixelOpCount = 19;

// The operation BlitRect runs for these flags.
PixelOp SelectPixelOp(std::uint32_t flags);

class PixelOps {
 public:
  virtual ~PixelOps() = default;

  virtual int BlurCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                       const BlitParams& params) const = 0;
  virtual int ChannelMaskedCopy(Surface& dest, const Rect& destRect, const Surface* source,
                                const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int Copy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                   const BlitParams& params) const = 0;
  virtual int TransitionCopy(Surface& dest, const Rect& destRect, const Surface* source,
                             const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int ConstAlphaCopy(Surface& dest, const Rect& destRect, const Surface* source,
                             const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int SourceAlphaBlend(Surface& dest, const Rect& destRect, const Surface* source,
                               const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int OverCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                       const BlitParams& params) const = 0;
  virtual int OverSourceAlpha(Surface& dest, const Rect& destRect, const Surface* source,
                              const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int ColourThroughBlurredMask(Surface& dest, const Rect& destRect, const Surface* source,
                                       const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int ChannelMaskedFill(Surface& dest, const Rect& destRect, const Surface* source,
                                const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int Fill(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                   const BlitParams& params) const = 0;
  virtual int ColourFill(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                         const BlitParams& params) const = 0;
  virtual int ColourThroughMask(Surface& dest, const Rect& destRect, const Surface* source,
                                const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int ColourOver(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                         const BlitParams& params) const = 0;
  virtual int ColourThroughMaskOver(Surface& dest, const Rect& destRect, const Surface* source,
                                    const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int ColourEffect(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                           const BlitParams& params) const = 0;
  virtual int ColourEffect2(Surface& dest, const Rect& destRect, const Surface* source,
                            const Rect& sourceRect, const BlitParams& params) const = 0;
  virtual int HslEffect(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                        const BlitParams& params) const = 0;
  virtual int InvertedCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                           const BlitParams& params) const = 0;

  // Runs operation op (by number, as SelectPixelOp gives it).
  int Run(PixelOp op, Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
          const BlitParams& params) const;

  virtual int Depth() const = 0;
  virtual PixelVariant Variant() const = 0;

  // The instance of the fastest variant this processor runs.
  static const PixelOps& ForDepth(int depth);
  // The instance of a given variant; none when the processor cannot run it.
  static const PixelOps* ForVariant(int depth, PixelVariant variant);
};

}  // namespace tarvo::gfx
