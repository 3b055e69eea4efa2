// Every variant of the pixel loops against the plain one, on seeded random data: first each row loop
// over run lengths and alignments that hit the vector bodies, their shortcuts and the run ends, then
// every operation and blend mode through whole surfaces with clipping, mirroring and scaling. The
// general custom-blitter loop is checked against the specialised operations the same way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "PixelFixtures.h"
#include "gfx/PixelOps.h"
#include "gfx/RowKernels.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

using test::MakeSurface;
using test::Next;

// Collects the SSE2 and AVX2 variants for which PixelOps::ForVariant returns a table, and the
// parameterised suite is instantiated over this list. When neither is returned the list is empty,
// the suite gets no instances, and the allow-uninstantiated marker further down keeps that from
// counting as an error.
std::vector<PixelVariant> FastVariants() {
  std::vector<PixelVariant> out;
  for (PixelVariant v : {PixelVariant::kSse2, PixelVariant::kAvx2}) {
    if (PixelOps::ForVariant(32, v) != nullptr) out.push_back(v);
  }
  return out;
}

// Any variant other than kSse2 maps to the AVX2 table, so this is only correct for variants taken
// from FastVariants. kPlain never reaches it, because the plain side always uses PlainRowKernels
// directly.
const RowKernels* KernelsOf(PixelVariant v) {
  return v == PixelVariant::kSse2 ? Sse2RowKernels() : Avx2RowKernels();
}

// Fills the row in runs of 1 to 12 pixels that share one kind. Kind 0 forces the alpha byte to
// 0xFF, kind 1 clears it to zero, and kinds 2 and 3 keep the random pixel. Whole stretches of
// opaque or fully transparent pixels then line up with vector-width blocks. The last run is cut
// short when i reaches n; for example, n of 5 with a first run of 8 yields five pixels of one
// kind.
std::vector<std::uint32_t> RandomRow(std::mt19937& rng, std::size_t n) {
  std::vector<std::uint32_t> row(n);
  for (std::size_t i = 0; i < n;) {
    const std::size_t run = Next(rng) % 12 + 1;
    const std::uint32_t kind = Next(rng) % 4;
    for (std::size_t k = 0; k < run && i < n; ++k, ++i) {
      std::uint32_t p = test::RandomPixel(rng);
      if (kind == 0) p |= 0xFF000000u;
      if (kind == 1) p &= 0x00FFFFFFu;
      row[i] = p;
    }
  }
  return row;
}

// Same run scheme as RandomRow, with runs of 1 to 20 bytes. Kind 0 gives all zeros, kind 1 gives
// all 255, and kind 2 draws a fresh random byte for each position. This mixes mask stretches that
// are empty, full and partial.
std::vector<std::uint8_t> RandomMask(std::mt19937& rng, std::size_t n) {
  std::vector<std::uint8_t> mask(n);
  for (std::size_t i = 0; i < n;) {
    const std::size_t run = Next(rng) % 20 + 1;
    const std::uint32_t kind = Next(rng) % 3;
    for (std::size_t k = 0; k < run && i < n; ++k, ++i) {
      mask[i] = kind == 0 ? 0 : (kind == 1 ? 255 : static_cast<std::uint8_t>(Next(rng)));
    }
  }
  return mask;
}

// The weights run from 0 to 256, the same span as the weight table's alpha-plus-one counts. They
// include both ends and the values either side of the halfway point.
constexpr std::uint32_t kWeights[] = {0, 1, 2, 127, 128, 129, 200, 255, 256};
// Byte alphas covering zero, opaque, the values just inside each end, and the middle pair 127 and
// 128.
constexpr std::uint32_t kAlphas[] = {0, 1, 3, 127, 128, 200, 254, 255};

// Runs one row loop of the plain table and of a fast table on the same data, at several lengths and
// start offsets, and reports the first difference.
template <typename Call>
void CompareRows(const char* name, PixelVariant variant, Call&& call) {
  // The seed is reset on every call, so each row loop sees exactly the same sequence of rows,
  // masks and values. A failure therefore repeats with the same data.
  std::mt19937 rng(12345);
  // The lengths sit just below, at and just above 4, 8, 16 and 32, so the vector bodies and their
  // scalar tails are both reached. A length of 0 checks that an empty run behaves like the plain
  // loop.
  for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u, 64u, 100u, 1021u}) {
    // The start offsets 0 to 2 shift the first pixel off the vector's natural alignment.
    for (std::size_t offset = 0; offset < 3; ++offset) {
      const std::vector<std::uint32_t> dest = RandomRow(rng, n + offset);
      const std::vector<std::uint32_t> source = RandomRow(rng, n + offset);
      const std::vector<std::uint8_t> mask = RandomMask(rng, n + offset);
      const std::uint32_t value = Next(rng);
      std::vector<std::uint32_t> expected = dest;
      std::vector<std::uint32_t> actual = dest;
      // Only the part from the offset onward is handed to the loop, but the whole vectors are
      // compared. A fast loop that writes before its start pointer therefore shows up as a
      // difference in the leading pixels.
      call(PlainRowKernels(), expected.data() + offset, source.data() + offset, mask.data() + offset,
           static_cast<std::int32_t>(n), value);
      call(*KernelsOf(variant), actual.data() + offset, source.data() + offset, mask.data() + offset,
           static_cast<std::int32_t>(n), value);
      ASSERT_EQ(actual, expected) << name << " " << VariantName(variant) << " n=" << n
                                  << " offset=" << offset;
    }
  }
}

// Parameterised by the fast variant under test. The plain loops are always the reference.
class RowLoopVariants : public ::testing::TestWithParam<PixelVariant> {};

TEST_P(RowLoopVariants, PlainLoopsGiveTheSamePixels) {
  const PixelVariant v = GetParam();
  using D = std::uint32_t*;
  using S = const std::uint32_t*;
  using M = const std::uint8_t*;
  CompareRows("fill", v,
              [](const RowKernels& k, D d, S, M, std::int32_t n, std::uint32_t c) { k.fill(d, n, c); });
  CompareRows("copy", v,
              [](const RowKernels& k, D d, S s, M, std::int32_t n, std::uint32_t) { k.copy(d, s, n); });
  CompareRows("expandGrey", v,
              [](const RowKernels& k, D d, S, M m, std::int32_t n, std::uint32_t) { k.expandGrey(d, m, n); });
  CompareRows("maskedCopy", v, [](const RowKernels& k, D d, S s, M, std::int32_t n, std::uint32_t c) {
    k.maskedCopy(d, s, n, c);
  });
  CompareRows("maskedFill", v, [](const RowKernels& k, D d, S, M, std::int32_t n, std::uint32_t c) {
    k.maskedFill(d, n, c, c * 2654435761u);
  });
  // Every blend mode is checked with every weight and every alpha. Each kernel family is an array
  // indexed by mode, so each mode's loop is compared on its own.
  for (int mode = 0; mode < kBlendModeCount; ++mode) {
    const std::string suffix = " mode " + std::to_string(mode);
    for (std::uint32_t w : kWeights) {
      CompareRows(("blendWeighted" + suffix).c_str(), v,
                  [&](const RowKernels& k, D d, S s, M, std::int32_t n, std::uint32_t) {
                    k.blendWeighted[mode](d, s, n, w);
                  });
      CompareRows(("blendColour" + suffix).c_str(), v,
                  [&](const RowKernels& k, D d, S, M, std::int32_t n, std::uint32_t c) {
                    k.blendColour[mode](d, n, c, w);
                  });
    }
    for (std::uint32_t a : kAlphas) {
      CompareRows(("blendSourceAlpha" + suffix).c_str(), v,
                  [&](const RowKernels& k, D d, S s, M, std::int32_t n, std::uint32_t) {
                    k.blendSourceAlpha[mode](d, s, n, a);
                  });
      CompareRows(("blendMask" + suffix).c_str(), v,
                  [&](const RowKernels& k, D d, S, M m, std::int32_t n, std::uint32_t c) {
                    // The random value supplies the colour's low 24 bits and the tested alpha goes
                    // in the top byte. For example, c 0x12345678 with a 128 gives 0x80345678.
                    k.blendMask[mode](d, m, n, (c & 0xFFFFFFu) | (a << 24));
                  });
      CompareRows(("overSourceAlpha" + suffix).c_str(), v,
                  [&](const RowKernels& k, D d, S s, M, std::int32_t n, std::uint32_t) {
                    k.overSourceAlpha[mode](d, s, n, a);
                  });
      CompareRows(("overMask" + suffix).c_str(), v,
                  [&](const RowKernels& k, D d, S, M m, std::int32_t n, std::uint32_t c) {
                    k.overMask[mode](d, m, n, (c & 0xFFFFFFu) | (a << 24));
                  });
    }
  }
}

// A random blit: rectangles that overhang the surfaces, mirrored or scaled now and then.
struct RandomBlit {
  // The destination rectangle. It is the same size as the source unless the blit scales.
  Rect dest;
  // The source rectangle. Its left and right, or top and bottom, may be swapped, leaving a
  // rectangle whose far edge is smaller than its near one.
  Rect source;
  // The draw origin set on both destination surfaces before the blit.
  Point origin;
  // The clip rectangle. It always lies inside the surface, trimmed by up to 3 columns and 2 rows
  // on each side.
  Rect clip;
};

// between returns a value in the inclusive range lo to hi. Starting positions below zero and sizes
// up to width + 4 make the rectangles overhang the surface. Scaling happens on about one call in
// three when sameSize is false, and then the destination may be up to twice the surface's size.
// For width 37, the source width is 1 to 41, the source left is -3 to 36, and the clip right is 34
// to 37.
RandomBlit MakeRandomBlit(std::mt19937& rng, std::int32_t width, std::int32_t height, bool sameSize) {
  auto between = [&](std::int32_t lo, std::int32_t hi) {
    return lo + static_cast<std::int32_t>(Next(rng) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  RandomBlit b;
  const std::int32_t w = between(1, width + 4);
  const std::int32_t h = between(1, height + 2);
  b.source = RectXYWH(between(-3, width - 1), between(-2, height - 1), w, h);
  const bool scale = !sameSize && Next(rng) % 3 == 0;
  b.dest = RectXYWH(between(-4, width - 1), between(-2, height - 1), scale ? between(1, 2 * width) : w,
                    scale ? between(1, 2 * height) : h);
  if (Next(rng) % 4 == 0) std::swap(b.source.left, b.source.right);
  if (Next(rng) % 6 == 0) std::swap(b.source.top, b.source.bottom);
  b.origin = Point{between(-2, 2), between(-1, 1)};
  b.clip = Rect{between(0, 3), between(0, 2), between(width - 3, width), between(height - 2, height)};
  return b;
}

struct OpCase {
  // The operation passed to PixelOps::Run.
  PixelOp op;
  // 8 selects the 8-bit source surface; any other value selects the 32-bit one.
  int sourceDepth;
  // When true, MakeRandomBlit never scales the destination, though mirroring can still occur.
  bool sameSizeOnly;
  // Flags ORed with the blend mode to form the flags word.
  std::uint32_t extraFlags;
};

const std::vector<OpCase>& OpCases() {
  // Built once on first use. An operation appears more than once when different flags or source
  // depths take different paths through it.
  static const std::vector<OpCase> cases = {
      {PixelOp::kBlurCopy, 32, true, 0},
      {PixelOp::kBlurCopy, 32, true, kBlitSourceAlpha},
      {PixelOp::kChannelMaskedCopy, 32, false, 0},
      {PixelOp::kChannelMaskedCopy, 8, false, 0},
      {PixelOp::kCopy, 32, false, 0},
      {PixelOp::kCopy, 32, false, kBlitSmooth},
      {PixelOp::kCopy, 8, false, 0},
      {PixelOp::kCopy, 8, false, kBlitSmooth},
      {PixelOp::kTransitionCopy, 32, true, 0},
      {PixelOp::kConstAlphaCopy, 32, false, kBlitConstAlpha},
      {PixelOp::kConstAlphaCopy, 32, false, kBlitConstAlpha | kBlitSmooth},
      {PixelOp::kConstAlphaCopy, 8, false, kBlitConstAlpha},
      {PixelOp::kConstAlphaCopy, 8, false, kBlitConstAlpha | kBlitSmooth},
      {PixelOp::kSourceAlphaBlend, 32, false, 0},
      {PixelOp::kSourceAlphaBlend, 32, false, kBlitConstAlpha},
      {PixelOp::kSourceAlphaBlend, 32, false, kBlitConstAlpha | kBlitSmooth},
      {PixelOp::kOverCopy, 32, false, kBlitConstAlpha},
      {PixelOp::kOverSourceAlpha, 32, false, kBlitConstAlpha},
      {PixelOp::kColourThroughBlurredMask, 8, true, 0},
      {PixelOp::kChannelMaskedFill, 32, false, 0},
      {PixelOp::kFill, 32, false, 0},
      {PixelOp::kColourFill, 32, false, 0},
      {PixelOp::kColourFill, 32, false, kBlitNoCopyShortcut},
      {PixelOp::kColourThroughMask, 8, true, 0},
      {PixelOp::kColourOver, 32, false, 0},
      {PixelOp::kColourThroughMaskOver, 8, true, 0},
      {PixelOp::kColourEffect, 32, false, 0},
      {PixelOp::kColourEffect2, 32, false, 0},
      {PixelOp::kHslEffect, 32, false, 0},
      {PixelOp::kInvertedCopy, 32, true, kBlitCustom},
  };
  return cases;
}

BlitParams RandomParams(std::mt19937& rng, std::uint32_t flags) {
  BlitParams p;
  p.word[kWordFlags] = flags;
  // Half the time the channel mask is a full 32-bit random value; otherwise it is below 256. With
  // kBlitCustom it is always below 256.
  p.word[kWordChannelMask] = Next(rng) % 2 == 0 ? Next(rng) : Next(rng) % 256;
  constexpr std::uint32_t kColourAlphas[] = {0x00, 0x01, 0x80, 0xFE, 0xFF};
  // The colour's alpha byte is chosen from zero, one, the middle, and the two values at the top,
  // so each alpha case the loops may branch on comes up.
  p.word[kWordColour] = (Next(rng) & 0xFFFFFFu) | (kColourAlphas[Next(rng) % 5] << 24);
  if (flags & kBlitCustom) p.word[kWordChannelMask] = Next(rng) % 256;
  p.word[kWordBlurRadius] = Next(rng) % 4;
  p.word[kWordConstAlpha] = kAlphas[Next(rng) % std::size(kAlphas)];
  return p;
}

// Compares whole-surface runs of every operation case, blend mode and 12 random rounds. Both the
// returned int and every destination pixel must match.
TEST_P(RowLoopVariants, EveryOperationAndModeMatchesThePlainOne) {
  const PixelOps& plain = *PixelOps::ForVariant(32, PixelVariant::kPlain);
  const PixelOps& fast = *PixelOps::ForVariant(32, GetParam());
  std::mt19937 rng(777);
  constexpr std::int32_t kWidth = 37;
  constexpr std::int32_t kHeight = 9;
  auto source32 = MakeSurface(32, kWidth, kHeight);
  auto source8 = MakeSurface(8, kWidth, kHeight);
  auto start = MakeSurface(32, kWidth, kHeight);
  for (const OpCase& c : OpCases()) {
    for (std::uint32_t mode = 0; mode < kBlendModeCount; ++mode) {
      for (int round = 0; round < 12; ++round) {
        test::FillRandom(*source32, Next(rng));
        test::FillRandom(*source8, Next(rng));
        test::FillRandom(*start, Next(rng));
        const Surface& source = c.sourceDepth == 8 ? *source8 : *source32;
        const RandomBlit b = MakeRandomBlit(rng, kWidth, kHeight, c.sameSizeOnly);
        // The mode number is ORed into the same flags word as the case's extra flags.
        const BlitParams params = RandomParams(rng, c.extraFlags | mode);
        auto expected = MakeSurface(32, kWidth, kHeight);
        auto actual = MakeSurface(32, kWidth, kHeight);
        // Both destinations get identical starting pixels, origin and clip, so any difference can
        // only come from the loop table. The clip is passed by pointer and outlives both runs
        // within the round.
        for (Surface* s : {expected.get(), actual.get()}) {
          test::CopyPixels(*start, *s);
          s->SetDrawOrigin(b.origin);
          s->SetClip(&b.clip);
        }
        const int want = plain.Run(c.op, *expected, b.dest, &source, b.source, params);
        const int got = fast.Run(c.op, *actual, b.dest, &source, b.source, params);
        ASSERT_EQ(got, want) << "op " << static_cast<int>(c.op) << " mode " << mode;
        ASSERT_EQ(test::Pixels(*actual), test::Pixels(*expected))
            << "op " << static_cast<int>(c.op) << " mode " << mode << " round " << round << " "
            << VariantName(GetParam());
      }
    }
  }
}

// Names each instance after its variant, so failures and filters show which loop table is under
// test.
std::string VariantLabel(const ::testing::TestParamInfo<PixelVariant>& p) {
  return VariantName(p.param);
}

INSTANTIATE_TEST_SUITE_P(OnThisProcessor, RowLoopVariants, ::testing::ValuesIn(FastVariants()), VariantLabel);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RowLoopVariants);

// Each flag set runs through BlitRect twice: once as requested, and once with kBlitCustom added,
// which must reach the same return value and pixels. Sets containing 0x200 are run only with mode
// 0.
TEST(CustomBlitter, GeneralLoopMatchesTheSpecialisedOperations) {
  std::mt19937 rng(4242);
  constexpr std::int32_t kWidth = 23;
  constexpr std::int32_t kHeight = 7;
  auto source = MakeSurface(32, kWidth, kHeight);
  auto start = MakeSurface(32, kWidth, kHeight);
  const std::uint32_t kFlagSets[] = {0x0,  0x10,  0x800, 0x810,   0x20,   0x820,  0x830,  0x200,
                                     0xC0, 0x2C0, 0xE0,  0x100C0, 0x4000, 0x8810, 0x10010};
  for (std::uint32_t flags : kFlagSets) {
    for (std::uint32_t mode = 0; mode < kBlendModeCount; ++mode) {
      if ((flags & 0x200) != 0 && mode != 0) continue;
      for (int round = 0; round < 10; ++round) {
        test::FillRandom(*source, Next(rng));
        test::FillRandom(*start, Next(rng));
        const RandomBlit b = MakeRandomBlit(rng, kWidth, kHeight, false);
        BlitParams params = RandomParams(rng, flags | mode);
        auto expected = MakeSurface(32, kWidth, kHeight);
        auto actual = MakeSurface(32, kWidth, kHeight);
        for (Surface* s : {expected.get(), actual.get()}) {
          test::CopyPixels(*start, *s);
          s->SetDrawOrigin(b.origin);
          s->SetClip(&b.clip);
        }
        // A source is withheld only when every bit of kBlitSolidColour is set in flags, not just
        // some of them.
        const Surface* from = (flags & kBlitSolidColour) == kBlitSolidColour ? nullptr : source.get();
        const int want = expected->BlitRect(&b.dest, from, &b.source, &params);
        // The first call has already finished with params, so the only difference in the second
        // call is the added custom flag.
        params.word[kWordFlags] |= kBlitCustom;
        const int got = actual->BlitRect(&b.dest, from, &b.source, &params);
        ASSERT_EQ(got, want) << std::hex << flags << " mode " << mode;
        ASSERT_EQ(test::Pixels(*actual), test::Pixels(*expected)) << std::hex << flags << " mode " << mode;
      }
    }
  }
}

// With kBlitCustom and an 8-bit destination, BlitRect must return 0 and leave the pixels alone.
// The surface is made holding 5, and that pixel must still read 5 afterwards. Both rectangles are
// passed as null.
TEST(CustomBlitter, EightBitDestinationsRefuse) {
  auto source = MakeSurface(32, 2, 2, 0xFFFFFFFFu);
  auto dest = MakeSurface(8, 2, 2, 5);
  BlitParams params;
  params.word[kWordFlags] = kBlitCustom;
  EXPECT_EQ(dest->BlitRect(nullptr, source.get(), nullptr, &params), 0);
  EXPECT_EQ(dest->GetPixel(0, 0), 5u);
}

}  // namespace
}  // namespace tarvo::gfx
