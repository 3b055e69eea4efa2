// The pixel operations onto 8-bit surfaces: copies, fills, channel-masked copies and the box blur.
// Blending onto grey levels is not supported; those operations return 0.
#include <algorithm>
#include <cstring>

#include "gfx/BlitGeometry.h"
#include "gfx/PixelOpsFactory.h"
#include "gfx/SourceFetch.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

bool Usable8(const Surface* source) {
  return source != nullptr && source->HasPixels() && source->Depth() == 8;
}

// Like the 32-bit shortcut, but the 8-bit operations have no blend to fall back on, so every other
// case is refused.
bool PlainCopyCase(std::uint32_t alpha, const BlitParams& params) {
  return alpha == 255 && params.Mode() == 0 && (params.Flags() & kBlitNoCopyShortcut) == 0;
}

// The byte of a 32-bit channel mask that selects what an 8-bit destination takes: the highest
// non-zero byte, with its shift.
struct ByteSelection {
  int shift = 0;
  std::uint8_t mask = 0;
};

// Bytes are checked from the top down to byte 1, and byte 0 is the fallback. A mask of 0x00FF0000
// gives shift 16 and mask 0xFF; a mask of 0 gives mask 0, so the destination keeps all its bits.
ByteSelection SelectByte(std::uint32_t mask) {
  for (int shift = 24; shift > 0; shift -= 8) {
    if (((mask >> shift) & 0xFF) != 0) return ByteSelection{shift, static_cast<std::uint8_t>(mask >> shift)};
  }
  return ByteSelection{0, static_cast<std::uint8_t>(mask)};
}

template <typename Apply>
void ForEachRow(Surface& dest, const BlitGeometry& g, Apply&& apply) {
  for (std::int32_t j = 0; j < g.y.count; ++j) {
    // The callback gets the destination row start, already shifted to the mapped left edge,
    // together with the source row index; the x mapping is left to the callback.
    apply(dest.Row8(g.y.destStart + j) + g.x.destStart, g.y.SourceIndex(j));
  }
}

class PixelOps8 final : public PixelOps {
 public:
  explicit PixelOps8(PixelVariant variant) : variant_(variant) {}

  int Depth() const override { return 8; }
  PixelVariant Variant() const override { return variant_; }

  int BlurCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
               const BlitParams& params) const override {
    const std::uint32_t radius = params.word[kWordBlurRadius];
    // Radius 0 falls back by source alpha or not, as on 32 bits, but onto the colour operations:
    // the colour through a mask (which grey levels cannot take) or the colour fill.
    if (radius == 0) {
      if ((params.Flags() & kBlitSourceAlpha) != 0)
        return ColourThroughMask(dest, destRect, source, sourceRect, params);
      return ColourFill(dest, destRect, source, sourceRect, params);
    }
    // The 8-bit blur takes only mode 0, an 8-bit source and equal sizes, and it ignores any
    // constant alpha.
    if (params.Mode() != 0 || !Usable8(source) || !SameSize(destRect, sourceRect)) return 0;
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    ForEachRow(dest, g, [&](std::uint8_t* d, std::int32_t y) {
      // The blurred run is written straight into the destination row, with no buffer in between.
      FetchBlurred8(source->Row8(y), source->Width(), radius, g.x, 0, g.x.count, d);
    });
    return 1;
  }

  int ChannelMaskedCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                        const BlitParams& params) const override {
    if (source == nullptr || !source->HasPixels()) return 0;
    const ByteSelection selection = SelectByte(params.word[kWordChannelMask]);
    // The bits outside the selected mask keep the destination's old value.
    const std::uint8_t keep = static_cast<std::uint8_t>(~selection.mask);
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    if (source->Depth() == 8) {
      ForEachRow(dest, g, [&](std::uint8_t* d, std::int32_t y) {
        const std::uint8_t* row = source->Row8(y);
        for (std::int32_t i = 0; i < g.x.count; ++i) {
          // An 8-bit source byte is masked without the shift, because the shift applies only to
          // picking a byte out of a 32-bit pixel.
          d[i] = static_cast<std::uint8_t>((row[g.x.SourceIndex(i)] & selection.mask) | (d[i] & keep));
        }
      });
      return 1;
    }
    ForEachRow(dest, g, [&](std::uint8_t* d, std::int32_t y) {
      const std::uint32_t* row = source->Row32(y);
      for (std::int32_t i = 0; i < g.x.count; ++i) {
        // Shifting the 32-bit pixel by the selected shift brings the chosen channel into the low
        // byte, for example bits 16–23 for a shift of 16.
        const auto value = static_cast<std::uint8_t>(row[g.x.SourceIndex(i)] >> selection.shift);
        d[i] = static_cast<std::uint8_t>((value & selection.mask) | (d[i] & keep));
      }
    });
    return 1;
  }

  int Copy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
           const BlitParams&) const override {
    if (!Usable8(source)) return 0;
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    ForEachRow(dest, g, [&](std::uint8_t* d, std::int32_t y) {
      const std::uint8_t* row = source->Row8(y);
      if (g.x.Forward()) {
        const std::uint8_t* s = row + g.x.SourceIndex(0);
        // memmove allows the rows to overlap within one surface, and a row already in place is
        // skipped.
        if (s != d) std::memmove(d, s, static_cast<std::size_t>(g.x.count));
      } else {
        // A reversed row is gathered pixel by pixel directly into the destination.
        FetchNearest8(row, g.x, 0, g.x.count, d);
      }
    });
    return 1;
  }

  int TransitionCopy(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }

  int ConstAlphaCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                     const BlitParams& params) const override {
    std::uint32_t alpha = 255;
    if ((params.Flags() & kBlitConstAlpha) != 0) alpha = params.word[kWordConstAlpha];
    if (alpha > 255) return 0;
    if (alpha == 0) return 1;
    // Any constant alpha under 255, any mode other than 0 and kBlitNoCopyShortcut are all refused;
    // only the plain copy is done.
    if (!PlainCopyCase(alpha, params)) return 0;
    return Copy(dest, destRect, source, sourceRect, params);
  }

  int SourceAlphaBlend(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int OverCopy(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int OverSourceAlpha(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int ColourThroughBlurredMask(Surface&, const Rect&, const Surface*, const Rect&,
                               const BlitParams&) const override {
    return 0;
  }
  int ChannelMaskedFill(Surface&, const Rect&, const Surface*, const Rect&,
                        const BlitParams&) const override {
    return 0;
  }

  int Fill(Surface& dest, const Rect& destRect, const Surface*, const Rect&,
           const BlitParams& params) const override {
    if (!dest.HasPixels()) return 0;
    Rect area;
    if (!MapFill(dest, destRect, area)) return 1;
    // An 8-bit surface takes only the low byte of the colour.
    const auto value = static_cast<std::uint8_t>(params.Colour());
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
      std::memset(dest.Row8(y) + area.left, value, static_cast<std::size_t>(area.Width()));
    }
    return 1;
  }

  int ColourFill(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                 const BlitParams& params) const override {
    // The alpha is the top byte of the colour, so only a fully opaque colour in mode 0 fills, and
    // an alpha of 0 reports done without a change.
    const std::uint32_t alpha = params.Colour() >> 24;
    if (alpha == 0) return 1;
    if (!PlainCopyCase(alpha, params)) return 0;
    return Fill(dest, destRect, source, sourceRect, params);
  }

  int ColourThroughMask(Surface&, const Rect&, const Surface*, const Rect&,
                        const BlitParams&) const override {
    return 0;
  }
  int ColourOver(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int ColourThroughMaskOver(Surface&, const Rect&, const Surface*, const Rect&,
                            const BlitParams&) const override {
    return 0;
  }
  int ColourEffect(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int ColourEffect2(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int HslEffect(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }
  int InvertedCopy(Surface&, const Rect&, const Surface*, const Rect&, const BlitParams&) const override {
    return 0;
  }

 private:
  // Only reported by Variant(); the 8-bit operations run the same loops for every variant.
  PixelVariant variant_;
};

}  // namespace

std::unique_ptr<PixelOps> MakePixelOps8(PixelVariant variant) {
  return std::make_unique<PixelOps8>(variant);
}

}  // namespace tarvo::gfx
