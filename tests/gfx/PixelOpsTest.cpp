// The pixel operations' arithmetic and geometry on tiny surfaces whose results are worked out by hand
// from the blend formulas.
#include "gfx/PixelOps.h"

#include <gtest/gtest.h>

#include <vector>

#include "PixelFixtures.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

using test::MakeSurface;

// Builds a one-row 32-bit surface whose pixel at x is pixels[x].
std::unique_ptr<Surface> Row32(const std::vector<std::uint32_t>& pixels) {
  auto s = MakeSurface(32, static_cast<std::int32_t>(pixels.size()), 1);
  for (std::size_t i = 0; i < pixels.size(); ++i) s->Row32(0)[i] = pixels[i];
  return s;
}

// Builds the same kind of one-row surface at 8 bits, so tests can use it as a grey source or a
// mask.
std::unique_ptr<Surface> Row8(const std::vector<std::uint8_t>& values) {
  auto s = MakeSurface(8, static_cast<std::int32_t>(values.size()), 1);
  for (std::size_t i = 0; i < values.size(); ++i) s->Row8(0)[i] = values[i];
  return s;
}

// GetPixel is used for both depths, so 8-bit surfaces come back as values from 0 to 255.
std::vector<std::uint32_t> RowOf(const Surface& s, std::int32_t y = 0) {
  std::vector<std::uint32_t> out;
  for (std::int32_t x = 0; x < s.Width(); ++x) out.push_back(s.GetPixel(x, y));
  return out;
}

// Only the four named words are set; the rest keep BlitParams' defaults.
BlitParams Params(std::uint32_t flags, std::uint32_t word1 = 0, std::uint32_t colour = 0,
                  std::uint32_t word8 = 0) {
  BlitParams p;
  p.word[kWordFlags] = flags;
  p.word[kWordChannelMask] = word1;
  p.word[kWordColour] = colour;
  p.word[kWordConstAlpha] = word8;
  return p;
}

// One destination pixel, one source pixel, one params block.
struct BlendCase {
  const char* name;
  BlitParams params;
  std::uint32_t source;
  std::uint32_t dest;
  int result;
  std::uint32_t expected;
};

class OnePixelBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(OnePixelBlend, GivesTheWorkedOutPixel) {
  const BlendCase& c = GetParam();
  // Each case runs on every variant that ForVariant offers for 32 bits, skipping the null ones, so
  // every variant must give the same pixel.
  for (int v = 0; v < kPixelVariantCount; ++v) {
    const PixelOps* ops = PixelOps::ForVariant(32, static_cast<PixelVariant>(v));
    if (ops == nullptr) continue;
    auto source = Row32({c.source});
    auto dest = Row32({c.dest});
    dest->UsePixelOps(*ops);
    // With null rects the whole source goes onto the whole destination. A result of 0 is a
    // refusal, and those cases expect the destination unchanged.
    EXPECT_EQ(dest->BlitRect(nullptr, source.get(), nullptr, &c.params), c.result) << c.name;
    EXPECT_EQ(dest->GetPixel(0, 0), c.expected)
        << c.name << " (" << VariantName(ops->Variant()) << ") got " << std::hex << dest->GetPixel(0, 0);
  }
}

// Add saturates each channel at FF: 80 + 80 and 80 + 7F both give FF. Subtract by source alpha
// first scales the source, mul[128][64] = 32, so 10, 20, 30 minus 20 stop at 00, 00, 10. Lighten
// and darken take, channel by channel, the larger or smaller of 80/40, 80/C0 and 80/00.
INSTANTIATE_TEST_SUITE_P(
    Formulas, OnePixelBlend,
    ::testing::Values(
        BlendCase{"plain copy keeps source alpha", Params(0), 0x80112233u, 0xFF000000u, 1, 0x80112233u},
        BlendCase{"opaque source replaces colour, keeps dest alpha", Params(0x800), 0xFF112233u, 0x40AABBCCu,
                  1, 0x40112233u},
        BlendCase{"transparent source leaves dest", Params(0x800), 0x00112233u, 0x40AABBCCu, 1, 0x40AABBCCu},
        // a = mul[128][255] = 128, w = 129: R 0 + (200 * 129) >> 8 = 100, G 200 + (-100 * 129) >> 8 = 149,
        // B 255 + (-255 * 129) >> 8 = 126.
        BlendCase{"half strength by 0x810", Params(0x810, 0, 0, 128), 0xFFC86400u, 0xFF00C8FFu, 1,
                  0xFF64957Eu},
        BlendCase{"constant alpha 0 draws nothing", Params(0x10, 0, 0, 0), 0xFFFFFFFFu, 0xFF123456u, 1,
                  0xFF123456u},
        BlendCase{"constant alpha above 255 is refused", Params(0x10, 0, 0, 256), 0xFFFFFFFFu, 0xFF123456u, 0,
                  0xFF123456u},
        BlendCase{"constant alpha 255 without shortcut keeps dest alpha", Params(0x10010, 0, 0, 255),
                  0x80112233u, 0x40000000u, 1, 0x40112233u},
        BlendCase{"blend mode 7 is refused", Params(0x7), 0xFFFFFFFFu, 0xFF123456u, 0, 0xFF123456u},
        BlendCase{"add saturates white over white", Params(0x1), 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0xFFFFFFFFu},
        BlendCase{"add saturates halves", Params(0x1), 0xFF808080u, 0xFF80807Fu, 1, 0xFFFFFFFFu},
        BlendCase{"subtract stops at 0", Params(0x2), 0xFFFFFFFFu, 0xFF102030u, 1, 0xFF000000u},
        BlendCase{"subtract by source alpha", Params(0x802), 0x80404040u, 0xFF102030u, 1, 0xFF000010u},
        // mul[128][64] = 32, mul[128][128] = 64, mul[128][0] = 0.
        BlendCase{"multiply", Params(0x3), 0xFF808080u, 0xFF408000u, 1, 0xFF204000u},
        // 255 - mul[127][191] = 160, 255 - mul[127][127] = 192, 255 - mul[127][255] = 128.
        BlendCase{"screen", Params(0x4), 0xFF808080u, 0xFF408000u, 1, 0xFFA0C080u},
        BlendCase{"lighten", Params(0x5), 0xFF808080u, 0xFF40C000u, 1, 0xFF80C080u},
        BlendCase{"darken", Params(0x6), 0xFF808080u, 0xFF40C000u, 1, 0xFF408000u},
        BlendCase{"over onto transparent takes the source", Params(0x20), 0x80112233u, 0x00AABBCCu, 1,
                  0xFF112233u},
        BlendCase{"over by source alpha onto transparent", Params(0x820), 0x80112233u, 0x00AABBCCu, 1,
                  0x80112233u},
        BlendCase{"over by a transparent source keeps dest", Params(0x820), 0x00FF0000u, 0x80000000u, 1,
                  0x80000000u},
        BlendCase{"channel-masked copy", Params(0x200, 0x00FF00FFu), 0x11223344u, 0xAABBCCDDu, 1,
                  0xAA22CC44u},
        BlendCase{"colour fill at half alpha", Params(0xC0, 0, 0x80FF0000u), 0, 0xFF000000u, 1, 0xFF800000u},
        BlendCase{"opaque colour fill writes the word", Params(0xC0, 0, 0xFF00FF00u), 0, 0x12345678u, 1,
                  0xFF00FF00u},
        BlendCase{"opaque colour fill without shortcut keeps dest alpha", Params(0x100C0, 0, 0xFF00FF00u), 0,
                  0x12345678u, 1, 0x1200FF00u},
        BlendCase{"transparent colour fill draws nothing", Params(0xC0, 0, 0x00FF00FFu), 0, 0x12345678u, 1,
                  0x12345678u},
        BlendCase{"channel-masked fill", Params(0x2C0, 0xFF000000u, 0x7F000000u), 0, 0xFFAABBCCu, 1,
                  0x7FAABBCCu},
        BlendCase{"colour over transparent", Params(0xE0, 0, 0x80FF0000u), 0, 0x00000000u, 1, 0x80FF0000u},
        // Alpha 0 is nothing to draw, even onto a transparent destination whose share would otherwise
        // let the colour in: the destination keeps its colour 102030, not C08040.
        BlendCase{"over with constant alpha 0 draws nothing", Params(0x30, 0, 0, 0), 0xFFC08040u, 0x00102030u,
                  1, 0x00102030u},
        BlendCase{"over by source alpha with constant alpha 0 draws nothing", Params(0x830, 0, 0, 0),
                  0xFFC08040u, 0x00102030u, 1, 0x00102030u},
        BlendCase{"colour over with a transparent colour draws nothing", Params(0xE0, 0, 0x00C08040u), 0,
                  0x00102030u, 1, 0x00102030u}));

TEST(ColourThroughMask, PaintsTheTextColourWhereTheMaskIsSet) {
  // The text colour is black over white. Mask 0 leaves white, mask 255 paints black, and 128 gives
  // the traced 7E.
  auto mask = Row8({0, 128, 255});
  auto dest = Row32({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu});
  const BlitParams text = MaskedColourParams(0xFF000000u);
  ASSERT_EQ(dest->BlitRect(nullptr, mask.get(), nullptr, &text), 1);
  // Mask 128: a = 128, w = 129, 255 + (-255 * 129) >> 8 = 126.
  EXPECT_EQ(RowOf(*dest), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF7E7E7Eu, 0xFF000000u}));
}

TEST(ColourThroughMask, ColourAlphaScalesTheMaskAndZeroDrawsNothing) {
  auto mask = Row8({255, 255});
  auto dest = Row32({0xFF000000u, 0xFF000000u});
  // The colour's alpha of 0x80 scales a full mask, so white over black comes out as 80. A colour
  // with alpha 0 leaves the second pixel at 80.
  const BlitParams half = MaskedColourParams(0x80FFFFFFu);
  ASSERT_EQ(dest->BlitRect(nullptr, mask.get(), nullptr, &half), 1);
  EXPECT_EQ(dest->GetPixel(0, 0), 0xFF808080u);
  const BlitParams none = MaskedColourParams(0x00FFFFFFu);
  ASSERT_EQ(dest->BlitRect(nullptr, mask.get(), nullptr, &none), 1);
  EXPECT_EQ(dest->GetPixel(1, 0), 0xFF808080u);
}

TEST(ColourThroughMask, RefusesThirtyTwoBitMasksAndScaling) {
  auto dest = Row32({0, 0, 0, 0});
  auto wrongDepth = Row32({0xFFFFFFFFu, 0xFFFFFFFFu});
  const BlitParams text = MaskedColourParams(0xFF000000u);
  // A 32-bit mask is refused. A 2-pixel mask would have to be stretched over the 4-pixel
  // destination, and that is refused too, so the destination stays zero.
  EXPECT_EQ(dest->BlitRect(nullptr, wrongDepth.get(), nullptr, &text), 0);
  auto mask = Row8({255, 255});
  EXPECT_EQ(dest->BlitRect(nullptr, mask.get(), nullptr, &text), 0);
  EXPECT_EQ(RowOf(*dest), (std::vector<std::uint32_t>{0, 0, 0, 0}));
}

TEST(ColourThroughMask, OverADestinationWithAlpha) {
  struct Case {
    const char* name;
    std::uint32_t colour;
    std::uint32_t dest;
    std::vector<std::uint32_t> expected;
  };
  const std::vector<Case> cases = {
      // Where the mask is 0 the effective alpha is 0, but a fully transparent destination still takes
      // the colour (its share is everything); its alpha stays 0.
      {"opaque colour", 0xFF336699u, 0x00000000u, {0xFF336699u, 0x00336699u}},
      // A transparent colour is nothing to draw, wherever the mask is set.
      {"transparent colour", 0x00C08040u, 0x00102030u, {0x00102030u, 0x00102030u}},
  };
  auto mask = Row8({255, 0});
  for (const Case& c : cases) {
    auto dest = Row32({c.dest, c.dest});
    // By the Selection test, flags 0x8E0 pick kColourThroughMaskOver.
    const BlitParams params = Params(0x8E0, 0, c.colour);
    ASSERT_EQ(dest->BlitRect(nullptr, mask.get(), nullptr, &params), 1) << c.name;
    EXPECT_EQ(RowOf(*dest), c.expected) << c.name;
  }
}

TEST(Blur, RadiusOneOfZeroZeroFullGivesThirds) {
  // By the Selection test, flag 0x20000 picks the blur copy, and the radius is set apart in its
  // own word.
  BlitParams blur = Params(0x20000);
  blur.word[kWordBlurRadius] = 1;

  auto grey = Row8({0, 0, 255});
  auto greyOut = MakeSurface(8, 3, 1);
  ASSERT_EQ(greyOut->BlitRect(nullptr, grey.get(), nullptr, &blur), 1);
  // The expected values average three neighbours with the edge pixel counted again: x = 1 gives (0
  // + 0 + 255) / 3 = 85, and x = 2 gives (0 + 255 + 255) / 3 = 170.
  EXPECT_EQ(RowOf(*greyOut), (std::vector<std::uint32_t>{0, 85, 170}));

  auto colour = Row32({0xFF000000u, 0xFF000000u, 0xFFFFFFFFu});
  auto colourOut = MakeSurface(32, 3, 1);
  ASSERT_EQ(colourOut->BlitRect(nullptr, colour.get(), nullptr, &blur), 1);
  // The 32-bit source blurs each colour channel the same way, 0x55 = 85 and 0xAA = 170, and alpha
  // stays FF.
  EXPECT_EQ(RowOf(*colourOut), (std::vector<std::uint32_t>{0xFF000000u, 0xFF555555u, 0xFFAAAAAAu}));

  // Through a blurred mask: mask 85 gives w = 86, 255 + (-255 * 86) >> 8 = 169; mask 170 gives 84.
  BlitParams maskBlur = Params(0x208C0, 0, 0xFF000000u);
  maskBlur.word[kWordBlurRadius] = 1;
  // Where the blurred mask is 0, the white stays.
  auto painted = Row32({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu});
  ASSERT_EQ(painted->BlitRect(nullptr, grey.get(), nullptr, &maskBlur), 1);
  EXPECT_EQ(RowOf(*painted), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFA9A9A9u, 0xFF545454u}));
}

TEST(Blur, RadiusZeroIsAnUnblurredCopyAndModesAreRefused) {
  // Radius 0, the default word, copies both pixels unchanged, alpha 0x80 included. With the blend
  // mode 0x1 added and radius 2, the blit is refused.
  BlitParams params = Params(0x20000);
  auto source = Row32({0xFF010203u, 0x80040506u});
  auto dest = MakeSurface(32, 2, 1);
  ASSERT_EQ(dest->BlitRect(nullptr, source.get(), nullptr, &params), 1);
  EXPECT_EQ(RowOf(*dest), RowOf(*source));
  params.word[kWordFlags] = 0x20001;
  params.word[kWordBlurRadius] = 2;
  EXPECT_EQ(dest->BlitRect(nullptr, source.get(), nullptr, &params), 0);
}

TEST(Blur, HugeRadiusAveragesToZero) {
  BlitParams blur = Params(0x20000);
  // The destination is filled with 7 first, so the zeros show that every pixel was written, even
  // though the source is all 255.
  blur.word[kWordBlurRadius] = 0xFFFFFFFFu;
  auto grey = Row8({255, 255, 255});
  auto out = MakeSurface(8, 3, 1, 7);
  ASSERT_EQ(out->BlitRect(nullptr, grey.get(), nullptr, &blur), 1);
  EXPECT_EQ(RowOf(*out), (std::vector<std::uint32_t>{0, 0, 0}));
}

TEST(Mirroring, ReversesRowsAndColumns) {
  // The low bits hold y * 16 + x, so row 0 reads 0, 1, 2 and row 1 reads 0x10, 0x11, 0x12.
  auto source = MakeSurface(32, 3, 2);
  for (std::int32_t y = 0; y < 2; ++y) {
    for (std::int32_t x = 0; x < 3; ++x)
      source->Row32(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x);
  }
  struct Case {
    std::uint32_t flags;
    std::vector<std::uint32_t> top;
    std::vector<std::uint32_t> bottom;
  };
  // 0x4000 reverses the columns, 0x8000 the rows, and 0xC000 both.
  for (const Case& c :
       {Case{0x4000, {2, 1, 0}, {0x12, 0x11, 0x10}}, Case{0x8000, {0x10, 0x11, 0x12}, {0, 1, 2}},
        Case{0xC000, {0x12, 0x11, 0x10}, {2, 1, 0}}}) {
    auto dest = MakeSurface(32, 3, 2);
    const BlitParams params = Params(c.flags);
    ASSERT_EQ(dest->Blit(0, 0, source.get(), nullptr, &params), 1);
    std::vector<std::uint32_t> top = RowOf(*dest, 0), bottom = RowOf(*dest, 1);
    for (auto* row : {&top, &bottom}) {
      // Alpha is masked off so that only the pixel order is compared.
      for (auto& p : *row) p &= 0xFFFFFFu;
    }
    EXPECT_EQ(top, c.top) << std::hex << c.flags;
    EXPECT_EQ(bottom, c.bottom) << std::hex << c.flags;
  }
}

TEST(Mirroring, ClipsFromTheOppositeSideOfTheSource) {
  auto source = Row32({1, 2, 3, 4});
  auto dest = MakeSurface(32, 4, 1);
  const BlitParams mirror = Params(0x4000);
  // The first destination pixel (source pixel 4) falls left of the surface.
  ASSERT_EQ(dest->Blit(-1, 0, source.get(), nullptr, &mirror), 1);
  // Source pixels 3, 2, 1 land at x = 0..2, and x = 3 keeps its fill of 0.
  EXPECT_EQ(RowOf(*dest), (std::vector<std::uint32_t>{3, 2, 1, 0}));
  auto narrow = MakeSurface(32, 4, 1);
  const Rect clip{0, 0, 2, 1};
  narrow->SetClip(&clip);
  // The clip keeps x = 0..1, which get the first two mirrored pixels, 4 and 3, taken from the
  // source's right end.
  ASSERT_EQ(narrow->Blit(0, 0, source.get(), nullptr, &mirror), 1);
  EXPECT_EQ(RowOf(*narrow), (std::vector<std::uint32_t>{4, 3, 0, 0}));
}

TEST(Clipping, SourceRectOutsideTheSourceIsCutOnBothSides) {
  auto source = Row32({1, 2, 3});
  auto dest = MakeSurface(32, 5, 1, 9);
  const Rect from{-1, 0, 4, 1};
  const Rect to{0, 0, 5, 1};
  // The source rect reaches one pixel past each end of the 3-pixel source. Those columns are cut
  // from the destination as well, so x = 0 and x = 4 keep the fill of 9.
  ASSERT_EQ(dest->BlitRect(&to, source.get(), &from), 1);
  EXPECT_EQ(RowOf(*dest), (std::vector<std::uint32_t>{9, 1, 2, 3, 9}));
}

TEST(Clipping, OriginAndClipApplyToBlitsAsToFills) {
  auto source = Row32({1, 2, 3});
  auto dest = MakeSurface(32, 6, 1);
  // The origin moves the blit to x = 2..4. The clip's right edge at 4 stops the third pixel, which
  // shows that the clip is not shifted by the origin.
  dest->SetDrawOrigin(2, 0);
  const Rect clip{0, 0, 4, 1};
  dest->SetClip(&clip);
  ASSERT_EQ(dest->Blit(0, 0, source.get()), 1);
  EXPECT_EQ(RowOf(*dest), (std::vector<std::uint32_t>{0, 0, 1, 2, 0, 0}));
}

TEST(Scaling, NearestRepeatsAndSkipsPixels) {
  auto source = Row32({1, 2, 3, 4});
  auto wide = MakeSurface(32, 8, 1);
  // Nearest sampling from 4 to 8 doubles each pixel. From 4 to 2 it takes source pixels 0 and 2,
  // the values 1 and 3.
  ASSERT_EQ(wide->BlitRect(nullptr, source.get()), 1);
  EXPECT_EQ(RowOf(*wide), (std::vector<std::uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  auto narrow = MakeSurface(32, 2, 1);
  ASSERT_EQ(narrow->BlitRect(nullptr, source.get()), 1);
  EXPECT_EQ(RowOf(*narrow), (std::vector<std::uint32_t>{1, 3}));
  // A clipped start advances the source position as if the cut pixels had been drawn.
  auto clipped = MakeSurface(32, 6, 1);
  // The target 8 pixels wide still doubles each pixel, and the two that land left of x = 0 are
  // dropped.
  const Rect to{-2, 0, 6, 1};
  ASSERT_EQ(clipped->BlitRect(&to, source.get()), 1);
  EXPECT_EQ(RowOf(*clipped), (std::vector<std::uint32_t>{2, 2, 3, 3, 4, 4}));
  auto mirrored = MakeSurface(32, 8, 1);
  const BlitParams mirror = Params(0x4000);
  // Mirroring and stretching combine: the reversed source is doubled.
  ASSERT_EQ(mirrored->BlitRect(nullptr, source.get(), nullptr, &mirror), 1);
  EXPECT_EQ(RowOf(*mirrored), (std::vector<std::uint32_t>{4, 4, 3, 3, 2, 2, 1, 1}));
}

TEST(Scaling, FilteredMixesNeighboursByTheirFraction) {
  auto source = MakeSurface(32, 2, 2);
  for (std::int32_t y = 0; y < 2; ++y) {
    source->Row32(y)[0] = 0xFF000000u;
    source->Row32(y)[1] = 0xFFFFFFFFu;
  }
  auto dest = MakeSurface(32, 3, 3);
  const BlitParams smooth = Params(0x2000);
  ASSERT_EQ(dest->BlitRect(nullptr, source.get(), nullptr, &smooth), 1);
  // Positions 0, 1/3, 2/3: fractions 0, 85, 170 of 256.
  for (std::int32_t y = 0; y < 3; ++y) {
    // The results are truncated: 255 × 85 >> 8 = 84 = 0x54, and 255 × 170 >> 8 = 169 = 0xA9.
    EXPECT_EQ(RowOf(*dest, y), (std::vector<std::uint32_t>{0xFF000000u, 0xFF545454u, 0xFFA9A9A9u})) << y;
  }
}

TEST(Scaling, FilteredTransparentNeighbourDoesNotTint) {
  auto source = MakeSurface(32, 2, 2);
  for (std::int32_t y = 0; y < 2; ++y) {
    source->Row32(y)[0] = 0xFFFF0000u;
    source->Row32(y)[1] = 0x0000FF00u;
  }
  auto dest = MakeSurface(32, 3, 3);
  const BlitParams smooth = Params(0x2000);
  ASSERT_EQ(dest->BlitRect(nullptr, source.get(), nullptr, &smooth), 1);
  // The centre pixel's alpha is 255 × (256 - 85) >> 8 = 170 = 0xAA. Its colour stays pure FF0000,
  // so the transparent green adds no colour.
  EXPECT_EQ(dest->GetPixel(1, 1), 0xAAFF0000u);
}

TEST(Scaling, FilteredFallsBackToNearestOnAOnePixelSource) {
  // The cases cover both a one-pixel-wide and a one-pixel-tall source.
  for (const auto& [w, h] : {std::pair{1, 3}, std::pair{3, 1}}) {
    auto source = MakeSurface(32, w, h);
    test::FillRandom(*source, 11);
    auto smooth = MakeSurface(32, 5, 5);
    auto nearest = MakeSurface(32, 5, 5);
    const BlitParams smoothParams = Params(0x2000);
    ASSERT_EQ(smooth->BlitRect(nullptr, source.get(), nullptr, &smoothParams), 1);
    ASSERT_EQ(nearest->BlitRect(nullptr, source.get()), 1);
    EXPECT_EQ(test::Pixels(*smooth), test::Pixels(*nearest)) << w << "x" << h;
  }
}

// A 2 x 2 grey source (0 200 over 100 100) smoothed onto 4 x 2. Filtering steps over one pixel less,
// so x goes 0, 1/4, 1/2, 3/4 (fractions 0, 64, 128, 192 of 256) and y 0, 1/2 (0, 128).
// Top row: 0 + 200 x (0, 64, 128, 192) / 256 = 0, 50, 100, 150. Bottom row: those mixed halfway
// with 100: 0 + 100 / 2 = 50, 50 + 50 / 2 = 75, 100, 150 - 50 / 2 = 125.
// Nearest sampling would give 0, 0, 200, 200 on both rows.
TEST(Scaling, FilteredMixesAnEightBitSourceAsGrey) {
  auto grey = MakeSurface(8, 2, 2);
  const std::uint8_t rows[2][2] = {{0, 200}, {100, 100}};
  for (std::int32_t y = 0; y < 2; ++y) {
    for (std::int32_t x = 0; x < 2; ++x) grey->Row8(y)[x] = rows[y][x];
  }
  struct Case {
    const char* name;
    BlitParams params;
    std::vector<std::uint32_t> top;
    std::vector<std::uint32_t> bottom;
  };
  const std::vector<Case> cases = {
      {"copy",
       Params(0x2000),
       {0xFF000000u, 0xFF323232u, 0xFF646464u, 0xFF969696u},
       {0xFF323232u, 0xFF4B4B4Bu, 0xFF646464u, 0xFF7D7D7Du}},
      // Constant alpha 128 onto black: w = 129, 0 + (v x 129) >> 8 for v = 0, 50, 100, 150 gives
      // 0, 25, 50, 75, and for 50, 75, 100, 125 gives 25, 37, 50, 62.
      {"constant alpha",
       Params(0x2010, 0, 0, 128),
       {0xFF000000u, 0xFF191919u, 0xFF323232u, 0xFF4B4B4Bu},
       {0xFF191919u, 0xFF252525u, 0xFF323232u, 0xFF3E3E3Eu}},
  };
  for (const Case& c : cases) {
    // The destination is opaque black, so the constant-alpha case blends the grey onto 0.
    auto dest = MakeSurface(32, 4, 2, 0xFF000000u);
    ASSERT_EQ(dest->BlitRect(nullptr, grey.get(), nullptr, &c.params), 1) << c.name;
    EXPECT_EQ(RowOf(*dest, 0), c.top) << c.name;
    EXPECT_EQ(RowOf(*dest, 1), c.bottom) << c.name;
  }
}

TEST(EightBitSource, CopiesAsOpaqueGreyAndSplatsUnderAChannelMask) {
  auto grey = Row8({0x00, 0x7F, 0xFF});
  auto dest = MakeSurface(32, 3, 1);
  ASSERT_EQ(dest->BlitRect(nullptr, grey.get()), 1);
  // A grey value becomes an opaque pixel with that value in all three colour channels.
  EXPECT_EQ(RowOf(*dest), (std::vector<std::uint32_t>{0xFF000000u, 0xFF7F7F7Fu, 0xFFFFFFFFu}));
  auto masked = MakeSurface(32, 3, 1, 0x11223344u);
  const BlitParams params = Params(0x200, 0xFF0000FFu);
  ASSERT_EQ(masked->BlitRect(nullptr, grey.get(), nullptr, &params), 1);
  // Under the mask FF0000FF the grey value goes into both alpha and blue, while red and green keep
  // the destination's 22 and 33.
  EXPECT_EQ(RowOf(*masked), (std::vector<std::uint32_t>{0x00223300u, 0x7F22337Fu, 0xFF2233FFu}));
}

TEST(InvertedCopy, MovesTowardsTheInverseByTheWeight) {
  auto source = Row32({0x80002040u});
  auto full = MakeSurface(32, 1, 1);
  const PixelOps& ops = full->Ops();
  // Run is called with kInvertedCopy directly, without choosing an operation from flags. With
  // default params each colour channel is fully inverted, 00 → FF, 20 → DF, 40 → BF, and alpha 80
  // is kept.
  ASSERT_EQ(
      ops.Run(PixelOp::kInvertedCopy, *full, full->Bounds(), source.get(), source->Bounds(), BlitParams{}),
      1);
  EXPECT_EQ(full->GetPixel(0, 0), 0x80FFDFBFu);
  // Weight 129 from word 1 = 128: 0 + (255 * 129) >> 8 = 128, 32 + (191 * 129) >> 8 = 128,
  // 64 + (127 * 129) >> 8 = 127.
  const BlitParams half = Params(0x80000000u, 128);
  ASSERT_EQ(ops.Run(PixelOp::kInvertedCopy, *full, full->Bounds(), source.get(), source->Bounds(), half), 1);
  EXPECT_EQ(full->GetPixel(0, 0), 0x8080807Fu);
}

TEST(UnusedOperations, ReturnZeroAndLeaveTheDestination) {
  auto source = Row32({0xFF123456u});
  auto dest = Row32({0xFF654321u});
  const PixelOps& ops = dest->Ops();
  // These three operations return 0 for any input given here.
  for (PixelOp op : {PixelOp::kColourEffect, PixelOp::kColourEffect2, PixelOp::kHslEffect}) {
    EXPECT_EQ(ops.Run(op, *dest, dest->Bounds(), source.get(), source->Bounds(), BlitParams{}), 0);
  }
  struct Transition {
    std::uint32_t level;
    std::uint32_t word3;
    int result;
    std::uint32_t pixel;
  };
  // Flag 0x1000 reads its level from the colour word. Levels 0 and 512 return 1 but leave the
  // pixel; 513, 100, and 256 with word 3 set to 512 are refused; 256 with word 3 at 0 copies the
  // source pixel.
  for (const Transition& t : {Transition{0, 0, 1, 0xFF654321u}, Transition{512, 0, 1, 0xFF654321u},
                              Transition{513, 0, 0, 0xFF654321u}, Transition{100, 0, 0, 0xFF654321u},
                              Transition{256, 512, 0, 0xFF654321u}, Transition{256, 0, 1, 0xFF123456u}}) {
    auto target = Row32({0xFF654321u});
    BlitParams params = Params(0x1000, 0, t.level);
    params.word[3] = t.word3;
    EXPECT_EQ(target->BlitRect(nullptr, source.get(), nullptr, &params), t.result) << t.level;
    EXPECT_EQ(target->GetPixel(0, 0), t.pixel) << t.level;
  }
}

TEST(Selection, FollowsTheFlagTable) {
  struct Case {
    std::uint32_t flags;
    PixelOp op;
  };
  // Flags that pick no operation of their own fall back on kConstAlphaCopy: the add mode 0x1,
  // mirroring 0x4000, filtering 0x2000 and 0x40. Blur 0x20000 wins over source alpha 0x800.
  for (const Case& c : {Case{0, PixelOp::kCopy},
                        Case{0x10, PixelOp::kConstAlphaCopy},
                        Case{0x1, PixelOp::kConstAlphaCopy},
                        Case{0x800, PixelOp::kSourceAlphaBlend},
                        Case{0x810, PixelOp::kSourceAlphaBlend},
                        Case{0x820, PixelOp::kOverSourceAlpha},
                        Case{0x20, PixelOp::kOverCopy},
                        Case{0x200, PixelOp::kChannelMaskedCopy},
                        Case{0x20000, PixelOp::kBlurCopy},
                        Case{0x20800, PixelOp::kBlurCopy},
                        Case{0x1800, PixelOp::kTransitionCopy},
                        Case{0x8C0, PixelOp::kColourThroughMask},
                        Case{0x8E0, PixelOp::kColourThroughMaskOver},
                        Case{0x208C0, PixelOp::kColourThroughBlurredMask},
                        Case{0xE0, PixelOp::kColourOver},
                        Case{0x2C0, PixelOp::kChannelMaskedFill},
                        Case{0xC0, PixelOp::kColourFill},
                        Case{0x40, PixelOp::kConstAlphaCopy},
                        Case{0x4000, PixelOp::kConstAlphaCopy},
                        Case{0x2000, PixelOp::kConstAlphaCopy}}) {
    EXPECT_EQ(SelectPixelOp(c.flags), c.op) << std::hex << c.flags;
  }
}

// On an 8-bit destination only copies from 8 bits, constant alpha 0 or 255, channel masks, and
// fully opaque or fully transparent colour fills succeed. Everything else returns 0.
TEST(EightBitDestination, SupportsCopiesFillsAndMasksOnly) {
  auto grey = Row8({10, 20});
  auto colour = Row32({0x11223344u, 0xAABBCCDDu});
  struct Case {
    const char* name;
    BlitParams params;
    const Surface* source;
    int result;
    std::vector<std::uint32_t> pixels;
  };
  // Under a channel mask the source byte is moved down into the grey value, and destination bits
  // outside the mask stay. With mask F0, grey 0x14 and destination 1 give 0x10 | 1 = 0x11, and
  // 0x0A gives 1.
  const std::vector<Case> cases = {
      {"copy", Params(0), grey.get(), 1, {10, 20}},
      {"copy from 32 bits", Params(0), colour.get(), 0, {1, 1}},
      {"opaque constant alpha is a copy", Params(0x10, 0, 0, 255), grey.get(), 1, {10, 20}},
      {"constant alpha 0", Params(0x10, 0, 0, 0), grey.get(), 1, {1, 1}},
      {"half constant alpha", Params(0x10, 0, 0, 128), grey.get(), 0, {1, 1}},
      {"source alpha", Params(0x800), grey.get(), 0, {1, 1}},
      {"green of 32 bits", Params(0x200, 0x0000FF00u), colour.get(), 1, {0x33, 0xCC}},
      {"low nibble of green", Params(0x200, 0x00000F00u), colour.get(), 1, {0x03, 0x0C}},
      {"masked grey", Params(0x200, 0x000000F0u), grey.get(), 1, {0x01, 0x11}},
      {"opaque colour fill", Params(0xC0, 0, 0xFF0000ABu), nullptr, 1, {0xAB, 0xAB}},
      {"transparent colour fill", Params(0xC0, 0, 0x000000ABu), nullptr, 1, {1, 1}},
      {"half colour fill", Params(0xC0, 0, 0x800000ABu), nullptr, 0, {1, 1}},
      {"text", MaskedColourParams(0xFF000000u), grey.get(), 0, {1, 1}},
      {"over", Params(0x20), grey.get(), 0, {1, 1}},
      // A blur of radius 0 falls back on the colour fill, or on the colour through a mask (which
      // 8-bit surfaces do not support) when the source's alpha is asked for.
      {"blur radius 0 is an opaque colour fill",
       Params(0x20000, 0, 0xFF0000ABu),
       grey.get(),
       1,
       {0xAB, 0xAB}},
      {"blur radius 0 with a transparent colour", Params(0x20000, 0, 0x000000ABu), grey.get(), 1, {1, 1}},
      {"blur radius 0 with a half colour", Params(0x20000, 0, 0x800000ABu), grey.get(), 0, {1, 1}},
      {"blur radius 0 by source alpha", Params(0x20800, 0, 0xFF0000ABu), grey.get(), 0, {1, 1}},
  };
  for (const Case& c : cases) {
    // The fill of 1 shows which cases left the destination untouched.
    auto dest = MakeSurface(8, 2, 1, 1);
    EXPECT_EQ(dest->BlitRect(nullptr, c.source, nullptr, &c.params), c.result) << c.name;
    EXPECT_EQ(RowOf(*dest), c.pixels) << c.name;
  }
}

}  // namespace
}  // namespace tarvo::gfx
