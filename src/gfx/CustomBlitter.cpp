// The general blit loop.
#include "gfx/CustomBlitter.h"

#include <algorithm>

#include "gfx/BlitGeometry.h"
#include "gfx/PixelTables.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

// The flags and words of BlitParams unpacked once per call; constAlpha stays 255 unless
// kBlitConstAlpha is set.
struct PixelRecipe {
  std::uint32_t flags = 0;
  std::uint32_t mode = 0;
  std::uint32_t constAlpha = 255;
  std::uint32_t colour = 0;
  std::uint32_t channelMask = 0;
};

// True only when every bit is set; kBlitSolidColour (0xC0) is two bits, so one of them alone does
// not count.
bool Has(std::uint32_t flags, std::uint32_t bits) {
  return (flags & bits) == bits;
}

// Multiply uses the product table, and screen is the inverted multiply of the inverted channels.
// Normal, add and subtract return the source, since MixColour handles add and subtract itself.
std::int32_t TargetChannel(std::uint32_t mode, std::int32_t s, std::int32_t d, const PixelTables& t) {
  switch (mode) {
    case 3:
      return t.mul[s][d];
    case 4:
      return 255 - t.mul[255 - s][255 - d];
    case 5:
      return std::max(s, d);
    case 6:
      return std::min(s, d);
    default:
      return s;
  }
}

// Mixes only the three low bytes; the caller supplies the alpha byte. With w = 128 in normal mode,
// dc = 100 and sc = 200 give 100 + ((100 * 128) >> 8) = 150.
std::uint32_t MixColour(std::uint32_t mode, std::uint32_t d, std::uint32_t s, std::int32_t w,
                        const PixelTables& t) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const auto sc = static_cast<std::int32_t>((s >> shift) & 0xFF);
    const auto dc = static_cast<std::int32_t>((d >> shift) & 0xFF);
    std::int32_t value;
    if (mode == 1) {
      value = std::min(255, dc + ((sc * w) >> 8));
    } else if (mode == 2) {
      value = std::max(0, dc - ((sc * w) >> 8));
    } else {
      value = dc + (((TargetChannel(mode, sc, dc, t) - dc) * w) >> 8);
    }
    result |= static_cast<std::uint32_t>(value) << shift;
  }
  return result;
}

// The alpha the pixel's own alpha is multiplied by: the colour's when painting one, else the constant.
std::uint32_t BaseAlpha(const PixelRecipe& r) {
  return Has(r.flags, kBlitSolidColour) ? r.colour >> 24 : r.constAlpha;
}

std::uint32_t ApplyPixel(const PixelRecipe& r, std::uint32_t d, std::uint32_t source, const PixelTables& t) {
  const bool solid = Has(r.flags, kBlitSolidColour);
  const bool bySourceAlpha = Has(r.flags, kBlitSourceAlpha);
  const std::uint32_t s = solid ? r.colour : source;
  // With kBlitSourceAlpha, the base alpha is scaled by the source pixel's alpha byte through the
  // product table.
  const std::uint32_t a = bySourceAlpha ? t.mul[BaseAlpha(r)][source >> 24] : BaseAlpha(r);

  if (Has(r.flags, kBlitOver)) {
    const std::uint32_t da = d >> 24;
    // The destination's alpha and the effective alpha select, through the tables, both the mix
    // weight and the alpha written back.
    const std::int32_t w = t.weight[t.overWeight[da][a]];
    return MixColour(r.mode, d, s, w, t) | (std::uint32_t{t.overAlpha[da][a]} << 24);
  }
  // A channel mask copies the masked source bits verbatim, ignoring alpha and blend mode.
  if (Has(r.flags, kBlitChannelMask)) return (s & r.channelMask) | (d & ~r.channelMask);
  // A plain copy is used only for opaque, normal-mode pixels without source alpha. The copy takes
  // the source's alpha byte, while the mixed path below keeps the destination's.
  const bool shortcut = !bySourceAlpha && a == 255 && r.mode == 0 && !Has(r.flags, kBlitNoCopyShortcut);
  if (shortcut) return s;
  return MixColour(r.mode, d, s, t.weight[a], t) | (d & 0xFF000000u);
}

// Compositing "over" with alpha 0 draws nothing, though a transparent destination pixel would take
// any colour it is given.
bool OverNothing(const PixelRecipe& r) {
  return Has(r.flags, kBlitOver) && BaseAlpha(r) == 0;
}

}  // namespace

int CustomBlitter::Blit(Surface& dest, const Rect& destRect, const Surface& source, const Rect& sourceRect,
                        const BlitParams& params) const {
  if (depth_ != 32 || dest.Depth() != 32 || source.Depth() != 32 || !source.HasPixels()) return 0;
  PixelRecipe recipe;
  recipe.flags = params.Flags();
  recipe.mode = params.Mode();
  recipe.colour = params.Colour();
  recipe.channelMask = params.word[kWordChannelMask];
  if (Has(recipe.flags, kBlitConstAlpha)) recipe.constAlpha = params.word[kWordConstAlpha];
  // Refused before any pixel is touched.
  if (recipe.mode >= 7 || recipe.constAlpha > 255) return 0;
  // Nothing would change, so it returns success without touching a pixel.
  if (OverNothing(recipe)) return 1;

  const PixelTables& t = Tables();
  // A colour painted without a mask reads no source: the destination rectangle alone decides.
  if (Has(recipe.flags, kBlitSolidColour) && !Has(recipe.flags, kBlitSourceAlpha)) {
    Rect area;
    // An empty fill area is still success.
    if (!MapFill(dest, destRect, area)) return 1;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
      std::uint32_t* to = dest.Row32(y);
      // The source argument is 0 because this path reads the recipe's colour and uses no source
      // alpha.
      for (std::int32_t x = area.left; x < area.right; ++x) to[x] = ApplyPixel(recipe, to[x], 0, t);
    }
    return 1;
  }
  BlitGeometry g;
  // An empty mapping draws nothing but still returns success.
  if (!MapBlit(dest, destRect, source, sourceRect, false, g)) return 1;
  for (std::int32_t j = 0; j < g.y.count; ++j) {
    // The source row for destination row j comes from the geometry, and so does the source column
    // for each i below.
    const std::uint32_t* from = source.Row32(g.y.SourceIndex(j));
    std::uint32_t* to = dest.Row32(g.y.destStart + j) + g.x.destStart;
    for (std::int32_t i = 0; i < g.x.count; ++i)
      to[i] = ApplyPixel(recipe, to[i], from[g.x.SourceIndex(i)], t);
  }
  return 1;
}

}  // namespace tarvo::gfx
