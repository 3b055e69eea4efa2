// Fonts, text measuring and drawing through the glyph rasterizer interface, with a fake rasterizer
// whose glyphs are plain blocks so that every drawn pixel can be predicted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PixelFixtures.h"
#include "gfx/Font.h"
#include "gfx/GlyphRasterizer.h"
#include "gfx/Surface.h"
#include "gfx/Toolkit.h"

namespace tarvo::gfx {
namespace {

using test::MakeSurface;

// "ＭＳ Ｐゴシック" in code page 932.
constexpr std::string_view kGothicFace = "\x82\x6C\x82\x72\x81\x40\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";

// Keeps the description it was made from, so Measure and Render can read its height and italic
// flag.
class BlockFace : public GlyphFace {
 public:
  explicit BlockFace(const FontDescription& d) : description(d) {}
  FontDescription description;
};

// Each byte is a cell 5 pixels wide and |height| high (8 when 0) holding a 3-pixel-wide block of
// full coverage with a 1-pixel margin.
class BlockRasterizer : public GlyphRasterizer {
 public:
  // Counts and records every request, refused ones included, and returns no face while refuse is
  // set.
  std::unique_ptr<GlyphFace> CreateFace(const FontDescription& description) override {
    ++facesMade;
    made.push_back(description);
    if (refuse) return nullptr;
    return std::make_unique<BlockFace>(description);
  }

  // Width is 5 per byte, so "ab" measures 10, and the ascent is the cell height less the 2-pixel
  // descent.
  bool Measure(const GlyphFace& face, std::string_view text, TextExtent& extent) override {
    const auto& d = static_cast<const BlockFace&>(face).description;
    extent.width = static_cast<std::int32_t>(text.size()) * 5;
    extent.height = CellHeight(d);
    extent.ascent = extent.height - 2;
    extent.descent = 2;
    extent.italic = d.italic != 0;
    return true;
  }

  // Marks rows y + 1 to y + h - 2 in the 8-bit mask and, for byte i, columns x + 5i + 1 to x + 5i
  // + 3, skipping any outside the target. topRow plus row * pitch is the first byte of that row.
  bool Render(const GlyphFace& face, std::string_view text, std::int32_t x, std::int32_t y,
              const MaskTarget& target) override {
    const std::int32_t h = CellHeight(static_cast<const BlockFace&>(face).description);
    for (std::size_t i = 0; i < text.size(); ++i) {
      for (std::int32_t row = y + 1; row < y + h - 1; ++row) {
        for (std::int32_t col = x + static_cast<std::int32_t>(i) * 5 + 1;
             col < x + static_cast<std::int32_t>(i) * 5 + 4; ++col) {
          if (row >= 0 && row < target.height && col >= 0 && col < target.width) {
            target.topRow[row * target.pitch + col] = 255;
          }
        }
      }
    }
    return true;
  }

  // A height of -12 gives a 12-pixel cell, and 0 gives the default 8.
  static std::int32_t CellHeight(const FontDescription& d) { return d.height == 0 ? 8 : std::abs(d.height); }

  int facesMade = 0;
  std::vector<FontDescription> made;
  bool refuse = false;
};

class TextTest : public ::testing::Test {
 protected:
  // Each test sets this rasterizer on the shared Toolkit, and TearDown puts the previous one back.
  void SetUp() override { previous_ = Toolkit::Instance().SetRasterizer(&rasterizer_); }
  void TearDown() override { Toolkit::Instance().SetRasterizer(previous_); }

  BlockRasterizer rasterizer_;

 private:
  GlyphRasterizer* previous_ = nullptr;
};

// '#' marks opaque black, the text colour these tests use.
std::string Picture(const Surface& s) {
  std::string out;
  for (std::int32_t y = 0; y < s.Height(); ++y) {
    for (std::int32_t x = 0; x < s.Width(); ++x) out += s.GetPixel(x, y) == 0xFF000000u ? '#' : '.';
    out += '\n';
  }
  return out;
}

// The default font is Arial at height 10, and a face name is cut to 31 bytes.
TEST(FontDescription, DefaultsAndFaceLimit) {
  const Font standard;
  EXPECT_EQ(standard.Description().Face(), "Arial");
  EXPECT_EQ(standard.Description().height, 10);
  EXPECT_EQ(standard.Description().charSet, kDefaultCharSet);
  EXPECT_EQ(standard.Description().weight, 0);
  const Font gothic(kGothicFace, -12);
  EXPECT_EQ(gothic.Description().Face(), kGothicFace);
  EXPECT_EQ(gothic.Description().height, -12);
  const Font longName(std::string(40, 'x'), 9);
  EXPECT_EQ(longName.Description().Face(), std::string(31, 'x'));
}

// The face is made on the first GetHandle and then reused. Self-assignment keeps it; assigning
// another font marks it stale until the next GetHandle makes a new face.
TEST_F(TextTest, FaceIsMadeOnceAndRemadeAfterAssignment) {
  Font font;
  ASSERT_NE(font.GetHandle(false), nullptr);
  ASSERT_NE(font.GetHandle(false), nullptr);
  EXPECT_EQ(rasterizer_.facesMade, 1);
  EXPECT_EQ(rasterizer_.made.back().Face(), "Arial");

  font = font;
  EXPECT_FALSE(font.IsStale());
  font = Font(kGothicFace, -12);
  EXPECT_TRUE(font.IsStale());
  ASSERT_NE(font.GetHandle(false), nullptr);
  EXPECT_EQ(rasterizer_.facesMade, 2);
  EXPECT_EQ(rasterizer_.made.back().Face(), kGothicFace);
  EXPECT_EQ(rasterizer_.made.back().height, -12);
  EXPECT_FALSE(font.IsStale());

  // GetHandle(true) asks for a face at four times the height, so -12 becomes -48.
  ASSERT_NE(font.GetHandle(true), nullptr);
  EXPECT_EQ(rasterizer_.made.back().height, -48);
}

// MeasureText fails without a font, when the rasterizer refuses a face, and with no rasterizer
// once the font's faces are released. Otherwise, "ab" in the default 10-high font measures 10 x
// 10.
TEST_F(TextTest, MeasuringNeedsAFontAndAFace) {
  auto surface = MakeSurface(32, 8, 8);
  Rect out;
  EXPECT_EQ(surface->MeasureText("ab", &out), 0);
  Font font;
  surface->SetFont(&font);
  rasterizer_.refuse = true;
  EXPECT_EQ(surface->MeasureText("ab", &out), 0);
  EXPECT_EQ(surface->DrawText(0, 0, nullptr, "ab"), 0);
  rasterizer_.refuse = false;
  EXPECT_EQ(surface->MeasureText("ab", &out), 1);
  EXPECT_EQ(out, (Rect{0, 0, 10, 10}));
  Toolkit::Instance().SetRasterizer(nullptr);
  font.ReleaseHandles();
  EXPECT_EQ(surface->MeasureText("ab", &out), 0);
  Toolkit::Instance().SetRasterizer(&rasterizer_);
}

struct RotationCase {
  std::int32_t escapement;
  Rect expected;
};

class TextRotation : public TextTest, public ::testing::WithParamInterface<RotationCase> {};

// Text 20 wide and 10 high ("abcd" in a 10-pixel font), values worked out from the rotation table
// and truncated toward zero.
TEST_P(TextRotation, MeasuresTheTurnedExtent) {
  // Escapement is in tenths of a degree and wraps at 3600, so 4050 acts as 450 and -900 as 2700.
  // At 450, the 20-pixel width turns into 14.14 across and 14.14 up, and the 10-pixel height into
  // 7.07 each way. Right is then 14.14 + 7.07 truncated to 21, and top is -14.
  const RotationCase c = GetParam();
  Font font;
  FontDescription d = font.Description();
  d.escapement = c.escapement;
  font.SetDescription(d);
  auto surface = MakeSurface(32, 4, 4);
  surface->SetFont(&font);
  Rect out;
  ASSERT_EQ(surface->MeasureText("abcd", &out), 1);
  EXPECT_EQ(out, c.expected) << c.escapement << ": " << out.left << "," << out.top << "," << out.right << ","
                             << out.bottom;
}

INSTANTIATE_TEST_SUITE_P(
    Angles, TextRotation,
    ::testing::Values(RotationCase{0, {0, 0, 20, 10}}, RotationCase{3600, {0, 0, 20, 10}},
                      RotationCase{450, {0, -14, 21, 7}}, RotationCase{4050, {0, -14, 21, 7}},
                      RotationCase{900, {0, -20, 10, 0}}, RotationCase{1350, {-14, -21, 7, 0}},
                      RotationCase{1800, {-20, -10, 0, 0}}, RotationCase{2250, {-21, -7, 0, 14}},
                      RotationCase{2700, {-10, 0, 0, 20}}, RotationCase{-900, {-10, 0, 0, 20}},
                      RotationCase{3150, {-7, 0, 14, 21}}));

// Italic adds ascent plus descent, 8 + 2, to the 10-pixel width of "ab", giving 20.
TEST_F(TextTest, ItalicWidensByAscentAndDescent) {
  Font font;
  FontDescription d = font.Description();
  d.italic = 1;
  font.SetDescription(d);
  auto surface = MakeSurface(32, 4, 4);
  surface->SetFont(&font);
  Rect out;
  ASSERT_EQ(surface->MeasureText("ab", &out), 1);
  EXPECT_EQ(out, (Rect{0, 0, 20, 10}));
}

// Empty text succeeds for both calls, and the white surface is left as it was.
TEST_F(TextTest, EmptyTextMeasuresZeroWideAndDrawsNothing) {
  Font font;
  auto surface = MakeSurface(32, 6, 6, 0xFFFFFFFFu);
  surface->SetFont(&font);
  Rect out;
  ASSERT_EQ(surface->MeasureText("", &out), 1);
  EXPECT_EQ(out.Width(), 0);
  const BlitParams text = MaskedColourParams(0xFF000000u);
  EXPECT_EQ(surface->DrawText(0, 0, nullptr, "", &text), 1);
  for (std::uint32_t p : test::Pixels(*surface)) EXPECT_EQ(p, 0xFFFFFFFFu);
}

// With height 4 the block rows are y + 1 to y + 2. Drawing at (1, 1) therefore fills rows 2 and 3,
// in columns 2 to 4 and 7 to 9 for the two bytes.
TEST_F(TextTest, DrawsTheColourThroughTheGlyphMask) {
  Font font("x", 4);
  auto surface = MakeSurface(32, 12, 5, 0xFFFFFFFFu);
  surface->SetFont(&font);
  const BlitParams text = MaskedColourParams(0xFF000000u);
  ASSERT_EQ(surface->DrawText(1, 1, nullptr, "ab", &text), 1);
  EXPECT_EQ(Picture(*surface),
            "............\n"
            "............\n"
            "..###..###..\n"
            "..###..###..\n"
            "............\n");
}

// The origin moves both the text and the clip right by one. The text lands at columns 2 to 4 and 7
// to 9 on rows 1 and 2, and the clip becomes {1, 0, 8, 2}, which keeps row 1 and only column 7 of
// the second glyph.
TEST_F(TextTest, ClipRectAndOriginLimitAndMoveTheText) {
  Font font("x", 4);
  auto surface = MakeSurface(32, 12, 5, 0xFFFFFFFFu);
  surface->SetFont(&font);
  surface->SetDrawOrigin(1, 0);
  const BlitParams text = MaskedColourParams(0xFF000000u);
  const Rect clip{0, 0, 7, 2};
  ASSERT_EQ(surface->DrawText(0, 0, &clip, "ab", &text), 1);
  EXPECT_EQ(Picture(*surface),
            "............\n"
            "..###..#....\n"
            "............\n"
            "............\n"
            "............\n");
  // A clip wholly outside the surface still returns 1.
  const Rect outside{20, 0, 30, 5};
  EXPECT_EQ(surface->DrawText(0, 0, &outside, "ab", &text), 1);
}

// The scratch surface is 8-bit and is reused while a request fits, so 10 x 12 gets the same
// 40-wide surface. A taller request gets one of exactly 10 x 30, narrower than before.
TEST_F(TextTest, ScratchSurfaceGrowsToExactlyTheRequest) {
  Toolkit& toolkit = Toolkit::Instance();
  Surface* first = toolkit.ScratchSurface(40, 12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Depth(), 8);
  Surface* reused = toolkit.ScratchSurface(10, 12);
  EXPECT_EQ(reused, first);
  EXPECT_EQ(reused->Width(), 40);
  Surface* taller = toolkit.ScratchSurface(10, 30);
  ASSERT_NE(taller, nullptr);
  EXPECT_EQ(taller->Width(), 10);
  EXPECT_EQ(taller->Height(), 30);
}

}  // namespace
}  // namespace tarvo::gfx
