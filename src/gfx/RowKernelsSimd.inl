// The vector row loops, written once over a small register interface V and compiled twice: with
// SSE2 registers (four pixels) and with AVX2 registers (eight pixels). Everything here has internal
// linkage so that the two compilations, built with different instruction sets, never mix.
//
// The per-channel blend D + ((T - D) * w) >> 8 is computed as (D * 256 + (T - D) * w) >> 8 on 16-bit
// lanes: the two forms are equal because D * 256 is a multiple of 256, and since the true sum stays
// within 0..65280, the wrapping 16-bit arithmetic gives it exactly. A register of pixels is split into
// its even bytes (blue, red) and odd bytes (green, alpha), so every 16-bit lane holds one channel and
// no widening is needed; the alpha lanes get weight 0, which keeps the destination's alpha.
// x / 255 for x < 65535 is (x + 1 + (x >> 8)) >> 8.
// Run ends shorter than a register go to the plain loops.

namespace tarvo::gfx {
namespace {

template <class V>
struct SimdKernels {
  using R = typename V::R;
  static constexpr int kStep = V::kPixels;

  static R AlphaMask() { return V::Set32(0xFF000000u); }

  static R Div255(R x) { return V::Srl16(V::Add16(V::Add16(x, V::Set16(1)), V::Srl16(x, 8)), 8); }

  // The channels in the lanes of D moved towards the mode's target under weights w (16-bit lanes).
  template <int Mode>
  static R Channels(R d, R s, R w) {
    if constexpr (Mode == 1) return V::Min16(V::Add16(d, V::Srl16(V::Mul16(s, w), 8)), V::Set16(255));
    if constexpr (Mode == 2) return V::SubSatU16(d, V::Srl16(V::Mul16(s, w), 8));
    R t = s;
    if constexpr (Mode == 3) t = Div255(V::Add16(V::Mul16(s, d), V::Set16(127)));
    if constexpr (Mode == 4) {
      const R full = V::Set16(255);
      t = V::Sub16(full, Div255(V::Add16(V::Mul16(V::Sub16(full, s), V::Sub16(full, d)), V::Set16(127))));
    }
    if constexpr (Mode == 5) t = V::Max16(s, d);
    if constexpr (Mode == 6) t = V::Min16(s, d);
    return V::Srl16(V::Add16(V::Sll16(d, 8), V::Mul16(V::Sub16(t, d), w)), 8);
  }

  // The weights of the even lanes (blue, red) and odd lanes (green, and alpha with weight 0) from
  // one weight per pixel in 32-bit lanes.
  struct Weights {
    R even;
    R odd;
  };
  static Weights Spread(R w32) { return Weights{V::Or(w32, V::Sll32(w32, 16)), w32}; }
  static Weights Constant(std::uint32_t w) { return Spread(V::Set32(w)); }

  // D blended with S under per-pixel weights; D keeps its alpha byte.
  template <int Mode>
  static R Blend(R d, R s, const Weights& w) {
    const R even = V::Set32(0x00FF00FFu);
    const R low = Channels<Mode>(V::And(d, even), V::And(s, even), w.even);
    const R high = Channels<Mode>(V::Srl16(d, 8), V::Srl16(s, 8), w.odd);
    return V::Or(low, V::Sll16(high, 8));
  }

  // weight[a]: 0 for 0, a + 1 otherwise.
  static R WeightOf(R a) { return V::Add32(V::Add32(a, V::Set32(1)), V::CmpEq32(a, V::Zero())); }

  // mul[constAlpha][a] for 0-255 values in 32-bit lanes.
  static R MulAlpha(R a, R constAlpha) { return Div255(V::Add16(V::Mul16(a, constAlpha), V::Set32(127))); }

  static bool AllLanesEqual(R a, R b) { return V::MoveMask8(V::CmpEq32(a, b)) == V::kAllBytes; }

  static void Fill(std::uint32_t* d, std::int32_t n, std::uint32_t colour) {
    const R c = V::Set32(colour);
    std::int32_t i = 0;
    for (; i + 4 * kStep <= n; i += 4 * kStep) {
      V::Store(d + i, c);
      V::Store(d + i + kStep, c);
      V::Store(d + i + 2 * kStep, c);
      V::Store(d + i + 3 * kStep, c);
    }
    for (; i + kStep <= n; i += kStep) V::Store(d + i, c);
    for (; i < n; ++i) d[i] = colour;
  }

  static void ExpandGrey(std::uint32_t* d, const std::uint8_t* s, std::int32_t n) {
    std::int32_t i = 0;
    const R alpha = AlphaMask();
    for (; i + kStep <= n; i += kStep) {
      const R v = V::LoadBytesAsLanes(s + i);
      const R pair = V::Or(v, V::Sll32(v, 8));
      V::Store(d + i, V::Or(V::Or(pair, V::Sll32(pair, 16)), alpha));
    }
    if (i < n) PlainRowKernels().expandGrey(d + i, s + i, n - i);
  }

  static void MaskedCopy(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t mask) {
    const R m = V::Set32(mask);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) {
      V::Store(d + i, V::Or(V::And(V::Load(s + i), m), V::AndNot(m, V::Load(d + i))));
    }
    if (i < n) PlainRowKernels().maskedCopy(d + i, s + i, n - i, mask);
  }

  static void MaskedFill(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t mask) {
    const R m = V::Set32(mask);
    const R c = V::And(V::Set32(colour), m);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) V::Store(d + i, V::Or(c, V::AndNot(m, V::Load(d + i))));
    if (i < n) PlainRowKernels().maskedFill(d + i, n - i, colour, mask);
  }

  template <int Mode>
  static void BlendWeighted(std::uint32_t* d, const std::uint32_t* s, std::int32_t n, std::uint32_t w) {
    const Weights weight = Constant(w);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) V::Store(d + i, Blend<Mode>(V::Load(d + i), V::Load(s + i), weight));
    if (i < n) PlainRowKernels().blendWeighted[Mode](d + i, s + i, n - i, w);
  }

  // Pictures come in runs of opaque and of transparent pixels: blocks of four registers that are
  // wholly one or the other take a shortcut, the rest is blended pixel by pixel without branches.
  template <int Mode, bool FullStrength>
  static void BlendSourceAlphaLoop(std::uint32_t* d, const std::uint32_t* s, std::int32_t n,
                                   std::uint32_t constAlpha) {
    constexpr std::int32_t kBlock = 4 * kStep;
    const R mask = AlphaMask();
    const R strength = V::Set32(constAlpha);
    // An opaque source pixel under a constant alpha a has weight[mul[a][255]] = weight[a].
    const Weights opaqueWeight = Constant(constAlpha == 0 ? 0 : constAlpha + 1);
    auto blendOne = [&](std::int32_t k) {
      const R source = V::Load(s + k);
      R a = V::Srl32(source, 24);
      if constexpr (!FullStrength) a = MulAlpha(a, strength);
      V::Store(d + k, Blend<Mode>(V::Load(d + k), source, Spread(WeightOf(a))));
    };
    std::int32_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
      const R s0 = V::Load(s + i);
      const R s1 = V::Load(s + i + kStep);
      const R s2 = V::Load(s + i + 2 * kStep);
      const R s3 = V::Load(s + i + 3 * kStep);
      const R any = V::And(V::Or(V::Or(s0, s1), V::Or(s2, s3)), mask);
      if (AllLanesEqual(any, V::Zero())) continue;  // weight 0 leaves D alone in every mode
      const R all = V::And(V::And(V::And(s0, s1), V::And(s2, s3)), mask);
      if (AllLanesEqual(all, mask)) {
        const R sources[4] = {s0, s1, s2, s3};
        for (int k = 0; k < 4; ++k) {
          std::uint32_t* to = d + i + k * kStep;
          if constexpr (Mode == 0 && FullStrength) {
            V::Store(to, V::Or(V::AndNot(mask, sources[k]), V::And(mask, V::Load(to))));
          } else {
            V::Store(to, Blend<Mode>(V::Load(to), sources[k], opaqueWeight));
          }
        }
        continue;
      }
      for (std::int32_t k = i; k < i + kBlock; k += kStep) blendOne(k);
    }
    for (; i + kStep <= n; i += kStep) blendOne(i);
    if (i < n) PlainRowKernels().blendSourceAlpha[Mode](d + i, s + i, n - i, constAlpha);
  }

  template <int Mode>
  static void BlendSourceAlpha(std::uint32_t* d, const std::uint32_t* s, std::int32_t n,
                               std::uint32_t constAlpha) {
    if (constAlpha == 255) {
      BlendSourceAlphaLoop<Mode, true>(d, s, n, constAlpha);
    } else {
      BlendSourceAlphaLoop<Mode, false>(d, s, n, constAlpha);
    }
  }

  template <int Mode>
  static void BlendColour(std::uint32_t* d, std::int32_t n, std::uint32_t colour, std::uint32_t w) {
    const Weights weight = Constant(w);
    const R c = V::Set32(colour);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) V::Store(d + i, Blend<Mode>(V::Load(d + i), c, weight));
    if (i < n) PlainRowKernels().blendColour[Mode](d + i, n - i, colour, w);
  }

  template <int Mode, bool FullStrength>
  static R MaskedColour(R dest, const std::uint8_t* m, R colour, R strength) {
    R a = V::LoadBytesAsLanes(m);
    if constexpr (!FullStrength) a = MulAlpha(a, strength);
    return Blend<Mode>(dest, colour, Spread(WeightOf(a)));
  }

  // Text masks are empty between lines and words, so whole blocks are skipped; inside a block the
  // coverage changes too often for a per-register test to pay for its mispredictions.
  template <int Mode, bool FullStrength>
  static void BlendMaskLoop(std::uint32_t* d, const std::uint8_t* m, std::int32_t n, std::uint32_t colour) {
    constexpr std::int32_t kBlock = 4 * kStep;
    const R c = V::Set32(colour);
    const R strength = V::Set32(colour >> 24);
    std::int32_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
      const auto coverage = V::MaskBits(m + i) | V::MaskBits(m + i + kStep) | V::MaskBits(m + i + 2 * kStep) |
                            V::MaskBits(m + i + 3 * kStep);
      if (coverage == 0) continue;
      for (std::int32_t k = i; k < i + kBlock; k += kStep) {
        V::Store(d + k, MaskedColour<Mode, FullStrength>(V::Load(d + k), m + k, c, strength));
      }
    }
    for (; i + kStep <= n; i += kStep) {
      V::Store(d + i, MaskedColour<Mode, FullStrength>(V::Load(d + i), m + i, c, strength));
    }
    if (i < n) PlainRowKernels().blendMask[Mode](d + i, m + i, n - i, colour);
  }

  template <int Mode>
  static void BlendMask(std::uint32_t* d, const std::uint8_t* m, std::int32_t n, std::uint32_t colour) {
    if (colour >> 24 == 255) {
      BlendMaskLoop<Mode, true>(d, m, n, colour);
    } else {
      BlendMaskLoop<Mode, false>(d, m, n, colour);
    }
  }

  template <int... Modes>
  static void FillModeTables(RowKernels& k, std::integer_sequence<int, Modes...>) {
    ((k.blendWeighted[Modes] = &BlendWeighted<Modes>), ...);
    ((k.blendSourceAlpha[Modes] = &BlendSourceAlpha<Modes>), ...);
    ((k.blendColour[Modes] = &BlendColour<Modes>), ...);
    ((k.blendMask[Modes] = &BlendMask<Modes>), ...);
  }

  // The "over" loops look up two tables per pixel and stay plain.
  static RowKernels Make(PixelVariant variant) {
    RowKernels k = PlainRowKernels();
    k.variant = variant;
    k.fill = &Fill;
    k.expandGrey = &ExpandGrey;
    k.maskedCopy = &MaskedCopy;
    k.maskedFill = &MaskedFill;
    FillModeTables(k, std::make_integer_sequence<int, kBlendModeCount>{});
    return k;
  }
};

}  // namespace
}  // namespace tarvo::gfx
