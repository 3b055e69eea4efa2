// Surface layout, clipping, fills and blits at the surface level.
#include "gfx/Surface.h"

#include <gtest/gtest.h>

#include <cstring>

#include "PixelFixtures.h"
#include "gfx/PixelOps.h"

namespace tarvo::gfx {
namespace {

using test::MakeSurface;

// Bits per pixel, the width in pixels and the expected bytes per row.
struct LayoutCase {
  int depth;
  std::int32_t width;
  std::int32_t stride;
};

class SurfaceLayout : public ::testing::TestWithParam<LayoutCase> {};

// Rows are padded to a multiple of 4 bytes: an 8-bit width of 5 takes 8 bytes, 101 takes 104, and
// a 32-bit width of 100 takes 400. Pitch is the negative stride because rows are stored bottom-up.
TEST_P(SurfaceLayout, RowsAreBottomUpWithRoundedStride) {
  const LayoutCase c = GetParam();
  Surface surface(c.depth);
  ASSERT_EQ(surface.Create(c.width, 5), 1);
  EXPECT_EQ(surface.Stride(), c.stride);
  EXPECT_EQ(surface.Pitch(), -c.stride);
  EXPECT_EQ(surface.Width(), c.width);
  EXPECT_EQ(surface.Height(), 5);
  // The top row is the last one in memory.
  EXPECT_EQ(surface.TopRow(), surface.Pixels() + 4 * c.stride);
  // Row 4, the bottom of a 5-row surface, starts at the first byte, and the second pixel of the
  // top row sits depth / 8 bytes after TopRow.
  EXPECT_EQ(surface.PixelAddress(0, 4), surface.Pixels());
  EXPECT_EQ(surface.PixelAddress(1, 0), surface.TopRow() + c.depth / 8);
}

INSTANTIATE_TEST_SUITE_P(Strides, SurfaceLayout,
                         ::testing::Values(LayoutCase{32, 100, 400}, LayoutCase{32, 1, 4},
                                           LayoutCase{8, 3, 4}, LayoutCase{8, 1, 4}, LayoutCase{8, 4, 4},
                                           LayoutCase{8, 5, 8}, LayoutCase{8, 101, 104}));

// The header follows the 40-byte bitmap info header layout, with a positive height for bottom-up
// rows. A 32-bit surface has no colour table, and its clip starts as the whole surface.
TEST(SurfaceHeader, ThirtyTwoBitsHasNoPalette) {
  Surface surface(32);
  ASSERT_EQ(surface.Create(100, 20), 1);
  const BitmapInfoHeader* h = surface.Header();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biWidth, 100);
  EXPECT_EQ(h->biHeight, 20);
  EXPECT_EQ(h->biPlanes, 1);
  EXPECT_EQ(h->biBitCount, 32);
  EXPECT_EQ(h->biCompression, kBiRgb);
  EXPECT_EQ(h->biSizeImage, 0u);
  EXPECT_EQ(h->biClrUsed, 0u);
  EXPECT_EQ(surface.HeaderBytes(), 40u);
  EXPECT_EQ(surface.PaletteEntries(), 0);
  EXPECT_EQ(surface.Palette(), nullptr);
  EXPECT_EQ(surface.Clip(), (Rect{0, 0, 100, 20}));
}

// An 8-bit surface carries 256 four-byte palette entries after the header, 40 + 256 * 4 = 1064
// bytes, and each entry is the grey of its own index.
TEST(SurfaceHeader, EightBitsCarriesTheGreyRamp) {
  Surface surface(8);
  ASSERT_EQ(surface.Create(3, 2), 1);
  EXPECT_EQ(surface.HeaderBytes(), 1064u);
  EXPECT_EQ(surface.Header()->biBitCount, 8);
  ASSERT_EQ(surface.PaletteEntries(), 256);
  for (int i = 0; i < 256; ++i) {
    const RgbQuad entry = surface.Palette()[i];
    EXPECT_TRUE(entry.red == i && entry.green == i && entry.blue == i && entry.reserved == 0) << i;
  }
}

// Zero, negative and (1 << 24) x (1 << 24) sizes are refused. A failed Create still uses up the
// surface's one call, so a later valid Create(4, 4) returns 0. A successful Create cannot be
// repeated either, and the first size stays.
TEST(SurfaceCreate, RefusesBadSizesAndSecondCalls) {
  for (const auto& [w, h] :
       {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 5}, std::pair{5, -1}, std::pair{1 << 24, 1 << 24}}) {
    Surface surface(32);
    EXPECT_EQ(surface.Create(w, h), 0) << w << "x" << h;
    EXPECT_FALSE(surface.HasPixels());
    EXPECT_EQ(surface.Width(), 0);
    // A surface without pixels draws nothing.
    EXPECT_EQ(surface.FillRect(nullptr, 0xFFFFFFFFu), 0);
    EXPECT_EQ(surface.Create(4, 4), 0);
  }
  Surface once(8);
  ASSERT_EQ(once.Create(4, 4), 1);
  EXPECT_EQ(once.Create(8, 8), 0);
  EXPECT_EQ(once.Width(), 4);
}

// Every pixel of a new surface reads 0.
TEST(SurfaceCreate, PixelsStartZeroed) {
  auto surface = std::make_unique<Surface>(32);
  ASSERT_EQ(surface->Create(7, 3), 1);
  for (std::uint32_t pixel : test::Pixels(*surface)) EXPECT_EQ(pixel, 0u);
}

// The clip is cut to the surface bounds, and nullptr resets it to the whole surface.
TEST(SurfaceClip, IsLimitedToTheSurface) {
  auto surface = MakeSurface(32, 10, 8);
  const Rect wide{-5, -2, 30, 4};
  surface->SetClip(&wide);
  EXPECT_EQ(surface->Clip(), (Rect{0, 0, 10, 4}));
  surface->SetClip(nullptr);
  EXPECT_EQ(surface->Clip(), (Rect{0, 0, 10, 8}));
}

// Which pixels of a 6 x 4 surface a fill sets, as a picture ('#' set).
struct FillCase {
  const char* name;
  Rect clip;
  // Added to the fill rect before it is clipped.
  Point origin;
  Rect fill;
  // One row per surface row, top first, each ended with '|'.
  const char* picture;
};

class SurfaceFill : public ::testing::TestWithParam<FillCase> {};

// Each case runs at 32 and 8 bits, and any non-zero pixel counts as set.
TEST_P(SurfaceFill, SetsExactlyTheClippedMovedRectangle) {
  const FillCase c = GetParam();
  for (int depth : {32, 8}) {
    auto surface = MakeSurface(depth, 6, 4);
    surface->SetClip(&c.clip);
    surface->SetDrawOrigin(c.origin);
    EXPECT_EQ(surface->FillRect(&c.fill, 0xFF102030u), 1);
    std::string picture;
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < 6; ++x) picture += surface->GetPixel(x, y) != 0 ? '#' : '.';
      picture += '|';
    }
    EXPECT_EQ(picture, c.picture) << c.name << " depth " << depth;
  }
}

// The origin moves the fill before the clip, so (-1, -1) turns {0, 0, 2, 2} into {-1, -1, 1, 1}
// and leaves only (0, 0). Rects exclude their right and bottom edges, so {1, 1, 3, 2} sets two
// pixels. An inverted rect sets none while FillRect still returns 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceFill,
    ::testing::Values(
        FillCase{"inside", {0, 0, 6, 4}, {0, 0}, {1, 1, 3, 2}, "......|.##...|......|......|"},
        FillCase{"clip cuts", {2, 0, 6, 2}, {0, 0}, {0, 0, 4, 4}, "..##..|..##..|......|......|"},
        FillCase{"origin moves", {0, 0, 6, 4}, {3, 2}, {0, 0, 1, 1}, "......|......|...#..|......|"},
        FillCase{"whole rows", {0, 0, 6, 4}, {0, 0}, {-2, 1, 9, 3}, "......|######|######|......|"},
        FillCase{"outside", {0, 0, 6, 4}, {0, 0}, {6, 0, 9, 4}, "......|......|......|......|"},
        FillCase{"inverted", {0, 0, 6, 4}, {0, 0}, {3, 3, 1, 1}, "......|......|......|......|"},
        FillCase{"negative", {0, 0, 6, 4}, {-1, -1}, {0, 0, 2, 2}, "#.....|......|......|......|"}));

// Exactly one pixel of the surface is non-zero, the one at the origin.
TEST(SurfaceFillColour, OriginOfTenFiveSetsThatPixel) {
  auto surface = MakeSurface(32, 20, 10);
  surface->SetDrawOrigin(10, 5);
  ASSERT_EQ(surface->FillRectXYWH(0, 0, 1, 1, 0xFFABCDEFu), 1);
  EXPECT_EQ(surface->GetPixel(10, 5), 0xFFABCDEFu);
  std::vector<std::uint32_t> pixels = test::Pixels(*surface);
  EXPECT_EQ(pixels.size() - static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), 0u)), 1u);
}

// The colour word is stored as is, so a half-alpha fill replaces the green rather than blending
// with it. An 8-bit surface keeps only the low byte, 0x56.
TEST(SurfaceFillColour, StoresTheColourWordWithoutBlending) {
  auto surface = MakeSurface(32, 3, 3, 0xFF00FF00u);
  ASSERT_EQ(surface->FillRect(nullptr, 0x80123456u), 1);
  for (std::uint32_t pixel : test::Pixels(*surface)) EXPECT_EQ(pixel, 0x80123456u);
  auto grey = MakeSurface(8, 5, 2);
  ASSERT_EQ(grey->FillRect(nullptr, 0x80123456u), 1);
  for (std::uint32_t pixel : test::Pixels(*grey)) EXPECT_EQ(pixel, 0x56u);
}

// The source is random, so every byte, alpha included, must match.
TEST(SurfaceBlit, WithoutSourceRectCopiesTheWholeSourceIncludingAlpha) {
  auto source = MakeSurface(32, 4, 3);
  test::FillRandom(*source, 7);
  auto dest = MakeSurface(32, 4, 3, 0xFFFFFFFFu);
  ASSERT_EQ(dest->Blit(0, 0, source.get()), 1);
  EXPECT_EQ(test::Pixels(*dest), test::Pixels(*source));
}

// Dest rows 1 to 3 take source rows 0 to 2, and rows 0 and 4 keep their fill, so no row is flipped
// or shifted.
TEST(SurfaceBlit, WholeRowsLandOnTheRightRowsAndNoOthers) {
  auto source = MakeSurface(32, 4, 3);
  test::FillRandom(*source, 8);
  auto dest = MakeSurface(32, 4, 5, 0xFF777777u);
  ASSERT_EQ(dest->Blit(0, 1, source.get()), 1);
  for (std::int32_t y = 0; y < 5; ++y) {
    for (std::int32_t x = 0; x < 4; ++x) {
      const std::uint32_t expected = y >= 1 && y < 4 ? source->GetPixel(x, y - 1) : 0xFF777777u;
      EXPECT_EQ(dest->GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

// Source rect {1, 1, 3, 3} is the 2 x 2 blue block. Placed at (3, 2), it covers dest x 3 to 4 and
// y 2 to 3 at the same size.
TEST(SurfaceBlit, PlacesTheSourceRectAtThePointAndNeverScales) {
  auto source = MakeSurface(32, 4, 4);
  source->FillRectXYWH(1, 1, 2, 2, 0xFF0000FFu);
  auto dest = MakeSurface(32, 6, 6);
  const Rect from{1, 1, 3, 3};
  ASSERT_EQ(dest->Blit(3, 2, source.get(), &from), 1);
  for (std::int32_t y = 0; y < 6; ++y) {
    for (std::int32_t x = 0; x < 6; ++x) {
      const bool inside = x >= 3 && x < 5 && y >= 2 && y < 4;
      EXPECT_EQ(dest->GetPixel(x, y), inside ? 0xFF0000FFu : 0u) << x << "," << y;
    }
  }
}

// Having nothing to copy still counts as success.
TEST(SurfaceBlit, WithNeitherSourceNorRectDoesNothing) {
  auto dest = MakeSurface(32, 2, 2, 0xFF111111u);
  EXPECT_EQ(dest->Blit(0, 0, nullptr, nullptr), 1);
  for (std::uint32_t pixel : test::Pixels(*dest)) EXPECT_EQ(pixel, 0xFF111111u);
}

TEST(SurfaceBlit, SolidColourWithoutSourcePaintsTheDestRect) {
  auto dest = MakeSurface(32, 4, 1, 0xFF000000u);
  const Rect area{1, 0, 3, 1};
  const BlitParams params = SolidColourParams(0x80FF0000u);
  ASSERT_EQ(dest->BlitRect(&area, nullptr, nullptr, &params), 1);
  // Alpha 0x80 gives weight 129: 0 + (255 * 129) >> 8 = 128; the destination keeps its alpha.
  EXPECT_EQ(dest->GetPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(dest->GetPixel(1, 0), 0xFF800000u);
  EXPECT_EQ(dest->GetPixel(2, 0), 0xFF800000u);
  EXPECT_EQ(dest->GetPixel(3, 0), 0xFF000000u);
}

// The 8-bit ops do not replace the 32-bit ones, and Ops still reports depth 32.
TEST(SurfaceBlit, PixelOpsOfAnotherDepthAreRefused) {
  Surface surface(32);
  surface.UsePixelOps(PixelOps::ForDepth(8));
  EXPECT_EQ(surface.Ops().Depth(), 32);
}

}  // namespace
}  // namespace tarvo::gfx
