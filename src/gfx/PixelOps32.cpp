// The pixel operations onto 32-bit surfaces. Each operation validates its params, clips, picks one
// row loop for the source format and case, and runs it over the rows in buffered runs.
#include <algorithm>
#include <optional>

#include "gfx/BlitGeometry.h"
#include "gfx/PixelOpsFactory.h"
#include "gfx/PixelTables.h"
#include "gfx/SourceFetch.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

// A blur radius of zero, passed where an operation takes a radius, makes the mask reader use the
// mask row as it is, with no blur.
constexpr std::uint32_t kNoBlur = 0;

// The constant alpha of the params: word 8 under flag 0x10, else opaque; none when out of range.
std::optional<std::uint32_t> ConstantAlpha(const BlitParams& params) {
  if ((params.Flags() & kBlitConstAlpha) == 0) return 255;
  if (params.word[kWordConstAlpha] > 255) return std::nullopt;
  return params.word[kWordConstAlpha];
}

// The mode indexes the per-mode kernel tables (blendWeighted, blendSourceAlpha, overAlpha,
// overSourceAlpha, blendColour, overColour, blendMask, overMask), so any value from
// kBlendModeCount upwards is refused here rather than read past those tables.
std::optional<std::uint32_t> ModeOf(const BlitParams& params) {
  const std::uint32_t mode = params.Mode();
  if (mode >= kBlendModeCount) return std::nullopt;
  return mode;
}

// Full alpha in mode 0 changes nothing a weighted blend would, so the plain copy or fill kernel
// can run instead, unless the params set kBlitNoCopyShortcut.
bool PlainCopyShortcut(std::uint32_t alpha, std::uint32_t mode, const BlitParams& params) {
  return alpha == 255 && mode == 0 && (params.Flags() & kBlitNoCopyShortcut) == 0;
}

// The source must exist, hold pixels and have exactly the given depth; a 32-bit check rejects an
// 8-bit mask and the reverse.
bool Usable(const Surface* source, int depth) {
  return source != nullptr && source->HasPixels() && source->Depth() == depth;
}

// How the source pixels of a run are read into 32-bit form.
enum class Read32 { kDirect, kNearest, kFiltered, kBlurred, kGrey, kFilteredGrey, kSplat };

// Produces each run of source pixels as 32-bit values for ForEachRun: SelectRow fixes the source
// row (and the row below it for filtered reads) once per destination row, then Fetch reads one run
// of that row in the way the Read32 value selects.
class SourceRows32 {
 public:
  SourceRows32(const Surface& source, const BlitGeometry& g, Read32 read, std::uint32_t radius)
      : source_(source), g_(g), read_(read), radius_(radius) {}

  // Only the pointers the chosen read uses are set. An 8-bit source sets only row8_ and lower8_,
  // so for it read_ must be one of the 8-bit kinds, which ReadFor ensures.
  void SelectRow(std::int32_t j) {
    const std::int32_t y = g_.y.SourceIndex(j);
    // The lower row is clamped to the last source row, so a filtered read on the bottom row blends
    // that row with itself; for a height of 10 and y = 9, below is also 9.
    const std::int32_t below = std::min(y + 1, source_.Height() - 1);
    fy_ = g_.y.Fraction(j);
    if (source_.Depth() == 8) {
      row8_ = source_.Row8(y);
      if (read_ == Read32::kFilteredGrey) lower8_ = source_.Row8(below);
      return;
    }
    row_ = source_.Row32(y);
    if (read_ == Read32::kFiltered) lower_ = source_.Row32(below);
  }

  const std::uint32_t* Fetch(std::int32_t first, std::int32_t n, std::uint32_t* buffer) const {
    switch (read_) {
      case Read32::kDirect:
        // No copy is made: the returned pointer points into the source row itself. This holds only
        // while x maps forwards one to one, which is the only case in which ReadFor picks kDirect.
        return row_ + g_.x.SourceIndex(first);
      case Read32::kNearest:
        FetchNearest32(row_, g_.x, first, n, buffer);
        break;
      case Read32::kFiltered:
        FetchFiltered32(row_, lower_, fy_, g_.x, source_.Width(), first, n, buffer);
        break;
      case Read32::kBlurred:
        FetchBlurred32(row_, source_.Width(), radius_, g_.x, first, n, buffer);
        break;
      case Read32::kGrey:
        FetchGrey8(row8_, g_.x, first, n, buffer);
        break;
      case Read32::kFilteredGrey:
        FetchFilteredGrey8(row8_, lower8_, fy_, g_.x, source_.Width(), first, n, buffer);
        break;
      case Read32::kSplat:
        FetchSplat8(row8_, g_.x, first, n, buffer);
        break;
    }
    return buffer;
  }

 private:
  const Surface& source_;
  const BlitGeometry& g_;
  Read32 read_;
  std::uint32_t radius_;
  const std::uint32_t* row_ = nullptr;
  const std::uint32_t* lower_ = nullptr;
  const std::uint8_t* row8_ = nullptr;
  const std::uint8_t* lower8_ = nullptr;
  std::uint32_t fy_ = 0;
};

// The mask rows of the colour-through-mask operations.
class MaskRows {
 public:
  MaskRows(const Surface& mask, const BlitGeometry& g, std::uint32_t radius)
      : mask_(mask), g_(g), radius_(radius) {}

  // Only the row pointer changes per destination row; the blur radius and the x mapping stay fixed
  // for the whole draw.
  void SelectRow(std::int32_t j) { row_ = mask_.Row8(g_.y.SourceIndex(j)); }

  const std::uint8_t* Fetch(std::int32_t first, std::int32_t n, std::uint8_t* buffer) const {
    if (radius_ != kNoBlur) {
      FetchBlurred8(row_, mask_.Width(), radius_, g_.x, first, n, buffer);
      return buffer;
    }
    // An unblurred, forward mask row is used in place; only a reversed row is gathered into the
    // buffer.
    if (g_.x.Forward()) return row_ + g_.x.SourceIndex(first);
    FetchNearest8(row_, g_.x, first, n, buffer);
    return buffer;
  }

 private:
  const Surface& mask_;
  const BlitGeometry& g_;
  std::uint32_t radius_;
  const std::uint8_t* row_ = nullptr;
};

// Walks the mapped destination rows, splitting each row into runs of at most kRunPixels so that
// fetched source pixels fit the stack buffer. The last run of a row takes the rest, g.x.count -
// first. apply receives either the buffer or a pointer straight into the source, depending on what
// Fetch returns.
template <typename Rows, typename Pixel, typename Apply>
void ForEachRun(Surface& dest, const BlitGeometry& g, Rows& rows, Apply&& apply) {
  alignas(64) Pixel buffer[kRunPixels];
  for (std::int32_t j = 0; j < g.y.count; ++j) {
    rows.SelectRow(j);
    std::uint32_t* d = dest.Row32(g.y.destStart + j) + g.x.destStart;
    for (std::int32_t first = 0; first < g.x.count; first += kRunPixels) {
      const std::int32_t n = std::min(kRunPixels, g.x.count - first);
      apply(d + first, rows.Fetch(first, n, buffer), n);
    }
  }
}

// Whole rows of a bitmap lie back to back, so a block of them is one run in memory, starting at its
// bottom row.
bool WholeRows(const Surface& s, std::int32_t left, std::int32_t width) {
  // The check compares the run width in bytes with the stride, at 4 bytes per pixel, so it is
  // meant only for 32-bit surfaces. The 64-bit product keeps a large width from overflowing.
  return left == 0 && std::int64_t{width} * 4 == s.Stride();
}

// Used by the fills, which have no source to map; area is already clipped in destination
// coordinates.
template <typename Apply>
void ForEachDestRow(Surface& dest, const Rect& area, Apply&& apply) {
  for (std::int32_t y = area.top; y < area.bottom; ++y) apply(dest.Row32(y) + area.left, area.Width());
}

class PixelOps32 final : public PixelOps {
 public:
  explicit PixelOps32(const RowKernels& kernels) : k_(kernels) {}

  int Depth() const override { return 32; }
  PixelVariant Variant() const override { return k_.variant; }

  int BlurCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
               const BlitParams& params) const override {
    const std::uint32_t radius = params.word[kWordBlurRadius];
    // A zero radius has nothing to blur, so the draw becomes a plain source-alpha blend or a
    // constant-alpha copy with the same params.
    if (radius == 0) {
      if ((params.Flags() & kBlitSourceAlpha) != 0)
        return SourceAlphaBlend(dest, destRect, source, sourceRect, params);
      return ConstAlphaCopy(dest, destRect, source, sourceRect, params);
    }
    const auto alpha = ConstantAlpha(params);
    // The blur reads a 32-bit source at its own size and takes only mode 0, so a mismatch is
    // reported as not supported.
    if (!alpha || params.Mode() != 0 || !Usable(source, 32) || !SameSize(destRect, sourceRect)) return 0;
    BlitGeometry g;
    // MapBlit returning false means that clipping left nothing to draw, which counts as done.
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    SourceRows32 rows(*source, g, Read32::kBlurred, radius);
    if ((params.Flags() & kBlitSourceAlpha) != 0) {
      // The source-alpha path uses the mode-0 kernel and still applies the constant alpha on top
      // of each pixel's own alpha.
      const SourceAlphaRow blend = k_.blendSourceAlpha[0];
      ForEachRun<SourceRows32, std::uint32_t>(
          dest, g, rows,
          [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { blend(d, s, n, *alpha); });
    } else if (PlainCopyShortcut(*alpha, 0, params)) {
      const CopyRow32 copy = k_.copy;
      ForEachRun<SourceRows32, std::uint32_t>(
          dest, g, rows, [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { copy(d, s, n); });
    } else {
      const SourceRow blend = k_.blendWeighted[0];
      // The weighted blend kernel takes a weight looked up from the 0–255 alpha rather than the
      // alpha itself.
      const std::uint32_t w = Tables().weight[*alpha];
      ForEachRun<SourceRows32, std::uint32_t>(
          dest, g, rows,
          [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { blend(d, s, n, w); });
    }
    return 1;
  }

  int ChannelMaskedCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                        const BlitParams& params) const override {
    if (source == nullptr || !source->HasPixels()) return 0;
    const std::uint32_t mask = params.word[kWordChannelMask];
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    // An 8-bit source is read with kSplat for this operation, where the other copies read it with
    // kGrey.
    SourceRows32 rows(*source, g, ReadFor(*source, g, false, Read32::kSplat), kNoBlur);
    const MaskedCopyRow copy = k_.maskedCopy;
    ForEachRun<SourceRows32, std::uint32_t>(
        dest, g, rows,
        [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { copy(d, s, n, mask); });
    return 1;
  }

  int Copy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
           const BlitParams& params) const override {
    if (source == nullptr || !source->HasPixels()) return 0;
    // Scaling is filtered only when the params ask for smoothing, the sizes differ and CanFilter
    // accepts the pair of rectangles; otherwise a size change is mapped pixel by pixel.
    const bool filtered = Filtered(destRect, sourceRect, params);
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, filtered, g)) return 1;
    const CopyRow32 copy = k_.copy;
    // The whole block becomes one kernel call only if source and destination are different
    // surfaces, both rows run forwards, and both rectangles span full rows of their bitmaps.
    const bool oneRun = source != &dest && source->Depth() == 32 && g.x.Forward() && g.y.Forward() &&
                        WholeRows(dest, g.x.destStart, g.x.count) &&
                        WholeRows(*source, g.x.SourceIndex(0), g.x.count);
    if (oneRun) {
      const std::int32_t last = g.y.count - 1;
      // The pointer is that of the last mapped row, the bottom one, and the count is every pixel
      // of the block; for 4 rows of 100 pixels that is one copy of 400.
      copy(dest.Row32(g.y.destStart + last), source->Row32(g.y.SourceIndex(last)), g.x.count * g.y.count);
      return 1;
    }
    SourceRows32 rows(*source, g, ReadFor(*source, g, filtered, Read32::kGrey), kNoBlur);
    ForEachRun<SourceRows32, std::uint32_t>(dest, g, rows,
                                            [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) {
                                              // With a direct read of the same surface at the same
                                              // place, the source pointer equals the destination
                                              // and the pixels are already there, so the copy is
                                              // skipped.
                                              if (d != s) copy(d, s, n);
                                            });
    return 1;
  }

  int TransitionCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                     const BlitParams& params) const override {
    const std::uint32_t level = params.word[kWordColour];
    // The level runs from 0 to 512 and word 3 must stay under 512. A mode other than 0 or a size
    // change is refused before the level is looked at.
    if (level > 512 || params.word[3] >= 512 || params.Mode() != 0 || !SameSize(destRect, sourceRect))
      return 0;
    // Levels 0 and 512 leave the destination unchanged but report done; only 256 draws, and it
    // draws as an ordinary copy.
    if (level == 0 || level == 512) return 1;
    if (level != 256) return 0;  // the transition's own effect is not part of this system
    if ((params.Flags() & kBlitSourceAlpha) != 0)
      return SourceAlphaBlend(dest, destRect, source, sourceRect, params);
    return ConstAlphaCopy(dest, destRect, source, sourceRect, params);
  }

  int ConstAlphaCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                     const BlitParams& params) const override {
    const auto alpha = ConstantAlpha(params);
    const auto mode = ModeOf(params);
    if (!alpha || !mode || source == nullptr || !source->HasPixels()) return 0;
    // Zero constant alpha leaves the destination as it is and still reports done, before any
    // clipping.
    if (*alpha == 0) return 1;
    // The shortcut passes the same params on, so Copy decides about filtering and the one-run path
    // for itself.
    if (PlainCopyShortcut(*alpha, *mode, params)) return Copy(dest, destRect, source, sourceRect, params);
    const bool filtered = Filtered(destRect, sourceRect, params);
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, filtered, g)) return 1;
    SourceRows32 rows(*source, g, ReadFor(*source, g, filtered, Read32::kGrey), kNoBlur);
    const SourceRow blend = k_.blendWeighted[*mode];
    const std::uint32_t w = Tables().weight[*alpha];
    ForEachRun<SourceRows32, std::uint32_t>(
        dest, g, rows, [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { blend(d, s, n, w); });
    return 1;
  }

  int SourceAlphaBlend(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                       const BlitParams& params) const override {
    // A source that is not 32-bit has no per-pixel alpha to use, so it is drawn as a
    // constant-alpha copy. A null source passes this test and is refused by Usable below.
    if (source != nullptr && source->Depth() != 32)
      return ConstAlphaCopy(dest, destRect, source, sourceRect, params);
    const auto alpha = ConstantAlpha(params);
    const auto mode = ModeOf(params);
    if (!alpha || !mode || !Usable(source, 32)) return 0;
    if (*alpha == 0) return 1;
    const bool filtered = Filtered(destRect, sourceRect, params);
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, filtered, g)) return 1;
    SourceRows32 rows(*source, g, ReadFor(*source, g, filtered, Read32::kGrey), kNoBlur);
    // The kernel receives the raw constant alpha (0–255), where the weighted blends receive a
    // weight from the table.
    const SourceAlphaRow blend = k_.blendSourceAlpha[*mode];
    ForEachRun<SourceRows32, std::uint32_t>(
        dest, g, rows,
        [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { blend(d, s, n, *alpha); });
    return 1;
  }

  int OverCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
               const BlitParams& params) const override {
    return Over(dest, destRect, source, sourceRect, params, false);
  }

  int OverSourceAlpha(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                      const BlitParams& params) const override {
    return Over(dest, destRect, source, sourceRect, params, true);
  }

  int ColourThroughBlurredMask(Surface& dest, const Rect& destRect, const Surface* source,
                               const Rect& sourceRect, const BlitParams& params) const override {
    return ThroughMask(dest, destRect, source, sourceRect, params, params.word[kWordBlurRadius], false);
  }

  int ChannelMaskedFill(Surface& dest, const Rect& destRect, const Surface*, const Rect&,
                        const BlitParams& params) const override {
    Rect area;
    if (!MapFill(dest, destRect, area)) return 1;
    const MaskedFillRow fill = k_.maskedFill;
    const std::uint32_t colour = params.Colour();
    const std::uint32_t mask = params.word[kWordChannelMask];
    ForEachDestRow(dest, area, [&](std::uint32_t* d, std::int32_t n) { fill(d, n, colour, mask); });
    return 1;
  }

  int Fill(Surface& dest, const Rect& destRect, const Surface*, const Rect&,
           const BlitParams& params) const override {
    Rect area;
    // MapFill returning false means that clipping left nothing to fill, which counts as done.
    if (!dest.HasPixels()) return 0;
    if (!MapFill(dest, destRect, area)) return 1;
    const FillRow32 fill = k_.fill;
    const std::uint32_t colour = params.Colour();
    // If the area spans full rows of the bitmap, one fill from its bottom row covers all of it; 10
    // rows of 64 pixels become one fill of 640.
    if (WholeRows(dest, area.left, area.Width())) {
      fill(dest.Row32(area.bottom - 1), area.Width() * area.Height(), colour);
      return 1;
    }
    ForEachDestRow(dest, area, [&](std::uint32_t* d, std::int32_t n) { fill(d, n, colour); });
    return 1;
  }

  int ColourFill(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                 const BlitParams& params) const override {
    const auto mode = ModeOf(params);
    // The constant alpha of the params is only checked for range here; the alpha used comes from
    // the top byte of the colour.
    if (!mode || !ConstantAlpha(params)) return 0;
    const std::uint32_t alpha = params.Colour() >> 24;
    if (alpha == 0) return 1;
    // For example, a colour of 0x80FF0000 gives alpha 128 and takes the weighted blend, while an
    // alpha of 255 in mode 0 becomes a plain Fill with the same params.
    if (PlainCopyShortcut(alpha, *mode, params)) return Fill(dest, destRect, source, sourceRect, params);
    Rect area;
    if (!MapFill(dest, destRect, area)) return 1;
    const ColourRow blend = k_.blendColour[*mode];
    const std::uint32_t colour = params.Colour();
    const std::uint32_t w = Tables().weight[alpha];
    ForEachDestRow(dest, area, [&](std::uint32_t* d, std::int32_t n) { blend(d, n, colour, w); });
    return 1;
  }

  int ColourThroughMask(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                        const BlitParams& params) const override {
    return ThroughMask(dest, destRect, source, sourceRect, params, kNoBlur, false);
  }

  int ColourOver(Surface& dest, const Rect& destRect, const Surface*, const Rect&,
                 const BlitParams& params) const override {
    const auto mode = ModeOf(params);
    if (!mode || !ConstantAlpha(params)) return 0;
    const std::uint32_t colour = params.Colour();
    if (colour >> 24 == 0) return 1;
    Rect area;
    if (!MapFill(dest, destRect, area)) return 1;
    const ColourRow over = k_.overColour[*mode];
    // The over kernels take the colour's own top byte as their alpha, with no weight lookup.
    ForEachDestRow(dest, area, [&](std::uint32_t* d, std::int32_t n) { over(d, n, colour, colour >> 24); });
    return 1;
  }

  int ColourThroughMaskOver(Surface& dest, const Rect& destRect, const Surface* source,
                            const Rect& sourceRect, const BlitParams& params) const override {
    return ThroughMask(dest, destRect, source, sourceRect, params, kNoBlur, true);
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

  int InvertedCopy(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                   const BlitParams& params) const override {
    if (!Usable(source, 32) || !SameSize(destRect, sourceRect)) return 0;
    // The strength comes from the channel-mask word only when kBlitCustom is set; otherwise it is
    // 255, and a value above 255 is refused.
    const std::uint32_t strength = (params.Flags() & kBlitCustom) != 0 ? params.word[kWordChannelMask] : 255;
    if (strength > 255) return 0;
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    SourceRows32 rows(*source, g, ReadFor(*source, g, false, Read32::kGrey), kNoBlur);
    const PixelTables& t = Tables();
    // The weight of the strength goes to Invert as a signed value because its per-channel offset
    // can be negative.
    const auto w = static_cast<std::int32_t>(t.weight[strength]);
    ForEachRun<SourceRows32, std::uint32_t>(dest, g, rows,
                                            [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) {
                                              for (std::int32_t i = 0; i < n; ++i) d[i] = Invert(s[i], w);
                                            });
    return 1;
  }

 private:
  // The source pixel moved towards its inverse by weight w; the alpha byte is the source's.
  static std::uint32_t Invert(std::uint32_t s, std::int32_t w) {
    // Per colour byte, c moves by (255 - 2c) * w / 256: a weight of 0 keeps c, and a weight of 256
    // gives 255 - c, so c = 10 becomes 10 + 235 = 245.
    std::uint32_t result = s & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const auto c = static_cast<std::int32_t>((s >> shift) & 0xFF);
      result |= static_cast<std::uint32_t>(c + (((255 - 2 * c) * w) >> 8)) << shift;
    }
    return result;
  }

  static bool Filtered(const Rect& destRect, const Rect& sourceRect, const BlitParams& params) {
    return (params.Flags() & kBlitSmooth) != 0 && !SameSize(destRect, sourceRect) &&
           CanFilter(destRect, sourceRect);
  }

  static Read32 ReadFor(const Surface& source, const BlitGeometry& g, bool filtered, Read32 eightBit) {
    // An 8-bit source gives a grey read: filtered when scaling is filtered, else the kind the
    // caller passes. A 32-bit source is read in place only when x runs forwards unscaled,
    // otherwise gathered pixel by pixel.
    if (source.Depth() == 8) return filtered ? Read32::kFilteredGrey : eightBit;
    if (filtered) return Read32::kFiltered;
    return g.x.Forward() ? Read32::kDirect : Read32::kNearest;
  }

  int Over(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
           const BlitParams& params, bool bySourceAlpha) const {
    const auto alpha = ConstantAlpha(params);
    const auto mode = ModeOf(params);
    // Both over variants need a 32-bit source, even when the constant alpha alone would serve.
    if (!alpha || !mode || !Usable(source, 32)) return 0;
    // Alpha 0 draws nothing, even where the destination is transparent and would take any colour.
    if (*alpha == 0) return 1;
    const bool filtered = Filtered(destRect, sourceRect, params);
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, filtered, g)) return 1;
    SourceRows32 rows(*source, g, ReadFor(*source, g, filtered, Read32::kGrey), kNoBlur);
    if (bySourceAlpha) {
      // The source-alpha over kernels weigh each pixel by its own alpha as well as the constant
      // alpha; the other variant uses the constant alpha alone.
      const SourceAlphaRow over = k_.overSourceAlpha[*mode];
      ForEachRun<SourceRows32, std::uint32_t>(
          dest, g, rows,
          [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { over(d, s, n, *alpha); });
    } else {
      const SourceRow over = k_.overAlpha[*mode];
      ForEachRun<SourceRows32, std::uint32_t>(
          dest, g, rows,
          [&](std::uint32_t* d, const std::uint32_t* s, std::int32_t n) { over(d, s, n, *alpha); });
    }
    return 1;
  }

  int ThroughMask(Surface& dest, const Rect& destRect, const Surface* source, const Rect& sourceRect,
                  const BlitParams& params, std::uint32_t radius, bool over) const {
    const auto mode = ModeOf(params);
    // The source is an 8-bit mask at the destination's size, so the mask maps to the destination
    // pixel for pixel.
    if (!mode || !ConstantAlpha(params) || !Usable(source, 8) || !SameSize(destRect, sourceRect)) return 0;
    const std::uint32_t colour = params.Colour();
    // A colour with a top byte of 0 draws nothing through any mask, so clipping is skipped.
    if (colour >> 24 == 0) return 1;
    BlitGeometry g;
    if (!MapBlit(dest, destRect, *source, sourceRect, false, g)) return 1;
    MaskRows rows(*source, g, radius);
    // The over and blend kernel tables are indexed by the same mode; only the over flag picks
    // between them.
    const MaskRow apply = over ? k_.overMask[*mode] : k_.blendMask[*mode];
    ForEachRun<MaskRows, std::uint8_t>(
        dest, g, rows,
        [&](std::uint32_t* d, const std::uint8_t* m, std::int32_t n) { apply(d, m, n, colour); });
    return 1;
  }

  // Only a reference to the kernels is kept, so the table passed to MakePixelOps32 must outlive
  // the instance.
  const RowKernels& k_;
};

}  // namespace

std::unique_ptr<PixelOps> MakePixelOps32(const RowKernels& kernels) {
  return std::make_unique<PixelOps32>(kernels);
}

}  // namespace tarvo::gfx
