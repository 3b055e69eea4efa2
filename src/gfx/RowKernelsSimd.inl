// The vector row loops, written once over a small register interface V and compiled twice: with
// SSE2 registers (four pixels) and with AVX2 registers (eight pixels). Everything here has internal
// linkage so that the two compilations, built with different instruction sets, never mix.
//
// The per-channel blend D + ((T - D) * w) >> 8 is computed as (D * (256 - w) + T * w) >> 8 on
// unsigned 16-bit lanes: the two forms are equal because D * 256 is a multiple of 256, and the
// second never leaves 0..65280. x / 255 for x < 65535 is (x + 1 + (x >> 8)) >> 8.
// Run ends shorter than a register go to the plain loops.

namespace tarvo::gfx {
namespace {

template <class V>
struct SimdKernels {
  using R = typename V::R;
  static constexpr int kStep = V::kPixels;

  static R AlphaMask() { return V::Set32(0xFF000000u); }

  static R Div255(R x) { return V::Srl16(V::Add16(V::Add16(x, V::Set16(1)), V::Srl16(x, 8)), 8); }

  // One channel lane set of D moved towards the mode's target under weights w (16-bit lanes).
  template <int Mode>
  static R Channels(R d, R s, R w) {
    if constexpr (Mode == 1) return V::Add16(d, V::Srl16(V::Mul16(s, w), 8));
    if constexpr (Mode == 2) return V::SubSatU16(d, V::Srl16(V::Mul16(s, w), 8));
    R t = s;
    if constexpr (Mode == 3) t = Div255(V::Add16(V::Mul16(s, d), V::Set16(127)));
    if constexpr (Mode == 4) {
      const R full = V::Set16(255);
      t = V::Sub16(full, Div255(V::Add16(V::Mul16(V::Sub16(full, s), V::Sub16(full, d)), V::Set16(127))));
    }
    if constexpr (Mode == 5) t = V::Max16(s, d);
    if constexpr (Mode == 6) t = V::Min16(s, d);
    return V::Srl16(V::Add16(V::Mul16(d, V::Sub16(V::Set16(256), w)), V::Mul16(t, w)), 8);
  }

  // Weights per pixel (32-bit lanes) spread over the 16-bit lanes of the low and high unpacked halves.
  static void SpreadWeights(R w32, R& low, R& high) {
    const R both = V::Or(w32, V::Sll32(w32, 16));
    low = V::UnpackLo32(both, both);
    high = V::UnpackHi32(both, both);
  }

  // D blended with S under per-pixel weights; D keeps its alpha byte.
  template <int Mode>
  static R Blend(R d, R s, R wLow, R wHigh) {
    const R zero = V::Zero();
    const R low = Channels<Mode>(V::UnpackLo8(d, zero), V::UnpackLo8(s, zero), wLow);
    const R high = Channels<Mode>(V::UnpackHi8(d, zero), V::UnpackHi8(s, zero), wHigh);
    const R mask = AlphaMask();
    return V::Or(V::AndNot(mask, V::PackU16(low, high)), V::And(mask, d));
  }

  // weight[a]: 0 for 0, a + 1 otherwise.
  static R WeightOf(R a) { return V::Add32(V::Add32(a, V::Set32(1)), V::CmpEq32(a, V::Zero())); }

  // mul[constAlpha][a] for 0-255 values in 32-bit lanes.
  static R MulAlpha(R a, R constAlpha) { return Div255(V::Add16(V::Mul16(a, constAlpha), V::Set32(127))); }

  static bool AllLanesEqual(R a, R b) { return V::MoveMask8(V::CmpEq32(a, b)) == V::kAllBytes; }

  static void Fill(std::uint32_t* d, std::int32_t n, std::uint32_t colour) {
    const R c = V::Set32(colour);
    std::int32_t i = 0;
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
    const R weight = V::Set16(static_cast<std::uint16_t>(w));
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep)
      V::Store(d + i, Blend<Mode>(V::Load(d + i), V::Load(s + i), weight, weight));
    if (i < n) PlainRowKernels().blendWeighted[Mode](d + i, s + i, n - i, w);
  }

  template <int Mode, bool FullStrength>
  static void BlendSourceAlphaLoop(std::uint32_t* d, const std::uint32_t* s, std::int32_t n,
                                   std::uint32_t constAlpha) {
    const R mask = AlphaMask();
    const R zero = V::Zero();
    const R strength = V::Set32(constAlpha);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) {
      const R source = V::Load(s + i);
      const R alphas = V::And(source, mask);
      if (AllLanesEqual(alphas, zero)) continue;  // weight 0 leaves D alone in every mode
      const R dest = V::Load(d + i);
      if (Mode == 0 && FullStrength && AllLanesEqual(alphas, mask)) {
        V::Store(d + i, V::Or(V::AndNot(mask, source), V::And(mask, dest)));
        continue;
      }
      R a = V::Srl32(source, 24);
      if constexpr (!FullStrength) a = MulAlpha(a, strength);
      R low, high;
      SpreadWeights(WeightOf(a), low, high);
      V::Store(d + i, Blend<Mode>(dest, source, low, high));
    }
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
    const R weight = V::Set16(static_cast<std::uint16_t>(w));
    const R c = V::Set32(colour);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) V::Store(d + i, Blend<Mode>(V::Load(d + i), c, weight, weight));
    if (i < n) PlainRowKernels().blendColour[Mode](d + i, n - i, colour, w);
  }

  template <int Mode, bool FullStrength>
  static void BlendMaskLoop(std::uint32_t* d, const std::uint8_t* m, std::int32_t n, std::uint32_t colour) {
    const R mask = AlphaMask();
    const R c = V::Set32(colour);
    const R strength = V::Set32(colour >> 24);
    const R opaque = V::AndNot(mask, c);
    std::int32_t i = 0;
    for (; i + kStep <= n; i += kStep) {
      const auto coverage = V::MaskBits(m + i);
      if (coverage == 0) continue;  // most of a text mask is empty
      if (Mode == 0 && FullStrength && coverage == V::kFullMaskBits) {
        V::Store(d + i, V::Or(opaque, V::And(mask, V::Load(d + i))));
        continue;
      }
      R a = V::LoadBytesAsLanes(m + i);
      if constexpr (!FullStrength) a = MulAlpha(a, strength);
      R low, high;
      SpreadWeights(WeightOf(a), low, high);
      V::Store(d + i, Blend<Mode>(V::Load(d + i), c, low, high));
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
