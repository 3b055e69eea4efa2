// The reference row loops: one channel at a time, straight from the blend formulas and the shared
// tables. The faster variants must give exactly these pixels.
#include <algorithm>
#include <cstring>

#include "gfx/PixelTables.h"
#include "gfx/RowKernels.h"

namespace tarvo::gfx {
namespace {

// The alpha byte is the top byte of each 32-bit pixel.
constexpr std::uint32_t kAlphaMask = 0xFF000000u;

std::uint32_t Channel(std::uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

// The value one channel of D moves towards, for modes 3-6.
template <int Mode>
std::int32_t Target(std::int32_t s, std::int32_t d, const PixelTables& t) {
  // Mode 3 aims at the rounded product of the two channels. Mode 4 aims at 255 minus the product
  // of their complements: s = d = 128 gives 255 - mul[127][127] = 255 - 63 = 192. Mode 5 aims at
  // the larger channel and mode 6 at the smaller. Every other mode aims at the source channel.
  if constexpr (Mode == 3) return t.mul[s][d];
  if constexpr (Mode == 4) return 255 - t.mul[255 - s][255 - d];
  if constexpr (Mode == 5) return std::max(s, d);
  if constexpr (Mode == 6) return std::min(s, d);
  return s;
}

template <int Mode>
std::uint32_t BlendChannel(std::int32_t s, std::int32_t d, std::int32_t w, const PixelTables& t) {
  // Modes 1 and 2 add or subtract the source scaled by w and saturate at 255 or 0. For example, d
  // = 100, s = 200 and w = 128 give 100 + (25600 >> 8) = 200 in mode 1.
  if constexpr (Mode == 1) return static_cast<std::uint32_t>(std::min(255, d + ((s * w) >> 8)));
  if constexpr (Mode == 2) return static_cast<std::uint32_t>(std::max(0, d - ((s * w) >> 8)));
  const std::int32_t target = Target<Mode>(s, d, t);
  // The destination moves w/256 of the way toward the target: w = 256 lands on the target and w =
  // 0 leaves d unchanged. Because w is at most 256, the result stays between d and the target, so
  // it needs no clamp. For example, d = 200, target 0 and w = 128 give 200 - 100 = 100.
  return static_cast<std::uint32_t>(d + (((target - d) * w) >> 8));
}

// The colour channels of D blended with S under weight w; alpha is left to the caller.
template <int Mode>
std::uint32_t BlendColourChannels(std::uint32_t d, std::uint32_t s, std::uint32_t w, const PixelTables& t) {
  std::uint32_t result = 0;
  // The shifts 0, 8 and 16 cover the three colour channels only; the alpha byte at 24 is left to
  // Blend and Over.
  for (int shift = 0; shift < 24; shift += 8) {
    const auto sc = static_cast<std::int32_t>(Channel(s, shift));
    const auto dc = static_cast<std::int32_t>(Channel(d, shift));
    result |= BlendChannel<Mode>(sc, dc, static_cast<std::int32_t>(w), t) << shift;
  }
  return result;
}

template <int Mode>
std::uint32_t Blend(std::uint32_t d, std::uint32_t s, std::uint32_t w, const PixelTables& t) {
  // The destination's alpha byte is kept unchanged.
  return BlendColourChannels<Mode>(d, s, w, t) | (d & kAlphaMask);
}

// S composited over D, which has alpha of its own; s is the source's effective alpha.
template <int Mode>
std::uint32_t Over(std::uint32_t d, std::uint32_t s, std::uint32_t sourceAlpha, const PixelTables& t) {
  // The weight comes from the destination alpha and the effective source alpha. For an opaque
  // destination with source alpha 128, overWeight gives 128 and weight gives 129, and the new
  // alpha stays 255. For a transparent destination, overWeight is 255, so the weight is 256, the
  // source colour replaces the destination, and the new alpha becomes the source alpha.
  const std::uint32_t da = d >> 24;
  const std::uint32_t w = t.weight[t.overWeight[da][sourceAlpha]];
  return BlendColourChannels<Mode>(d, s, w, t) | (std::uint32_t{t.overAlpha[da][sourceAlpha]} << 24);
}

void Fill(std::uint32_t* d, std::int32_t n, std::uint32_t colour) {
  // fill_n writes nothing when n is zero or negative.
  std::fill_n(d, n, colour);
}

void Copy(std::uint32_t* d, const std::uint32_t* s, std::int32_t n) {
  if (n <= 0) return;  // an empty run may come with no buffer at all
  std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof *d);
}

void ExpandGrey(std::uint32_t* d, const std::uint8_t* s, std::int32_t n) {
  const PixelTables& t = Tables();
  // The grey level is repeated into every byte, and the top byte is then forced to 255, which
  // gives an opaque grey pixel.
  for (std::int32_t i = 0; i < n; ++i) d[i] = t.splat[s[i]] | kAlphaMask;
}

void MaskedCopy(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t mask) {
  // Bits set in mask come from the source and the rest come from the destination. A mask of
  // 0x00FFFFFF, for example, copies the colour and keeps the destination's alpha.
  for (std::int32_t i = 0; i < n; ++i) d[i] = (s[i] & mask) | (d[i] & ~mask);
}

void MaskedFill(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t mask) {
  for (std::int32_t i = 0; i < n; ++i) d[i] = (colour & mask) | (d[i] & ~mask);
}

template <int Mode>
void BlendWeighted(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t w) {
  const PixelTables& t = Tables();
  for (std::int32_t i = 0; i < n; ++i) d[i] = Blend<Mode>(d[i], s[i], w, t);
}

template <int Mode>
void BlendSourceAlpha(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t constAlpha) {
  const PixelTables& t = Tables();
  for (std::int32_t i = 0; i < n; ++i) {
    // The per-pixel weight is the product of the constant alpha and the pixel's own alpha. At 255
    // and 255, mul gives 255 and the weight is 256, so the source replaces the destination. A
    // source alpha of 0 gives weight 0, so the destination is kept.
    const std::uint32_t w = t.weight[t.mul[constAlpha][s[i] >> 24]];
    d[i] = Blend<Mode>(d[i], s[i], w, t);
  }
}

template <int Mode>
void BlendColour(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t w) {
  const PixelTables& t = Tables();
  for (std::int32_t i = 0; i < n; ++i) d[i] = Blend<Mode>(d[i], colour, w, t);
}

template <int Mode>
void BlendMask(std::uint32_t* d, const std::uint8_t* m, std::int32_t n, std::uint32_t colour) {
  const PixelTables& t = Tables();
  const std::uint32_t colourAlpha = colour >> 24;
  for (std::int32_t i = 0; i < n; ++i) {
    // The coverage is the colour's alpha times the mask byte, so a mask byte of 0 leaves the pixel
    // untouched.
    const std::uint32_t w = t.weight[t.mul[colourAlpha][m[i]]];
    d[i] = Blend<Mode>(d[i], colour, w, t);
  }
}

template <int Mode>
void OverAlpha(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t alpha) {
  const PixelTables& t = Tables();
  // alpha is used directly as the source's effective alpha for every pixel.
  for (std::int32_t i = 0; i < n; ++i) d[i] = Over<Mode>(d[i], s[i], alpha, t);
}

template <int Mode>
void OverSourceAlpha(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t constAlpha) {
  const PixelTables& t = Tables();
  // The effective alpha handed to Over is the product of the constant alpha and the pixel's own
  // alpha.
  for (std::int32_t i = 0; i < n; ++i) d[i] = Over<Mode>(d[i], s[i], t.mul[constAlpha][s[i] >> 24], t);
}

template <int Mode>
void OverColour(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t alpha) {
  const PixelTables& t = Tables();
  for (std::int32_t i = 0; i < n; ++i) d[i] = Over<Mode>(d[i], colour, alpha, t);
}

template <int Mode>
void OverMask(std::uint32_t* d, const std::uint8_t* m, std::int32_t n, std::uint32_t colour) {
  const PixelTables& t = Tables();
  const std::uint32_t colourAlpha = colour >> 24;
  // Each mask byte scales the colour's alpha before Over applies it.
  for (std::int32_t i = 0; i < n; ++i) d[i] = Over<Mode>(d[i], colour, t.mul[colourAlpha][m[i]], t);
}

// The fold expressions instantiate every loop template once per mode, 0 to kBlendModeCount - 1,
// and store each one in the slot of the same index.
template <int... Modes>
void FillModeTables(RowKernels& k, std::integer_sequence<int, Modes...>) {
  ((k.blendWeighted[Modes] = &BlendWeighted<Modes>), ...);
  ((k.blendSourceAlpha[Modes] = &BlendSourceAlpha<Modes>), ...);
  ((k.blendColour[Modes] = &BlendColour<Modes>), ...);
  ((k.blendMask[Modes] = &BlendMask<Modes>), ...);
  ((k.overAlpha[Modes] = &OverAlpha<Modes>), ...);
  ((k.overSourceAlpha[Modes] = &OverSourceAlpha<Modes>), ...);
  ((k.overColour[Modes] = &OverColour<Modes>), ...);
  ((k.overMask[Modes] = &OverMask<Modes>), ...);
}

// The plain table fills every entry, including all the per-mode slots.
RowKernels MakePlainKernels() {
  RowKernels k;
  k.variant = PixelVariant::kPlain;
  k.fill = &Fill;
  k.copy = &Copy;
  k.expandGrey = &ExpandGrey;
  k.maskedCopy = &MaskedCopy;
  k.maskedFill = &MaskedFill;
  FillModeTables(k, std::make_integer_sequence<int, kBlendModeCount>{});
  return k;
}

}  // namespace

// The table is built on the first call and lives for the rest of the program.
const RowKernels& PlainRowKernels() {
  static const RowKernels kernels = MakePlainKernels();
  return kernels;
}

}  // namespace tarvo::gfx
