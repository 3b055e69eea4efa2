// Glyphs from Qt: the grid face's stand-in, measuring, coverage masks in top-down and bottom-up
// memory, rotation, and text drawn on a surface through the framework.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "gfx/Toolkit.h"
#include "platform/QtGlyphRasterizer.h"
#include "text/Cp932.h"

namespace tarvo::platform {
namespace {

// Calling value() assumes the conversion to CP932 succeeded, so every literal passed here must be
// encodable.
std::string Cp932(const char* utf8) {
  return Utf8ToCp932(utf8).value();
}

// A negative height asks for the character height and a positive one for the cell height, as
// MeasuresHeightsAsCharacterOrCellHeights checks, so the default -12 means characters 12 pixels
// high.
gfx::FontDescription GridFont(std::int32_t height = -12) {
  gfx::FontDescription description;
  description.SetFace(kGridFaceCp932);
  description.height = height;
  description.charSet = gfx::kDefaultCharSet;
  return description;
}

// An 8-bit mask with guard bytes right of every row and guard rows above and below.
class Mask {
 public:
  // The same count serves as the extra bytes on the right of each row and as the extra rows above
  // and below the image.
  static constexpr std::int32_t kGuard = 8;

  // The pitch is width + kGuard, and the buffer holds height + 2 * kGuard rows. Bottom-up memory
  // points topRow at the last image row and walks back with a negative pitch. For example, a 20 x
  // 10 mask has a pitch of 28 and 26 rows, with topRow at row 8 + 9 = 17.
  Mask(std::int32_t width, std::int32_t height, bool bottomUp)
      : width_(width), height_(height), pitch_(width + kGuard), bytes_(Index(height + 2 * kGuard), 0) {
    target_.width = width;
    target_.height = height;
    if (bottomUp) {
      target_.topRow = bytes_.data() + Index(kGuard + height - 1);
      target_.pitch = -pitch_;
    } else {
      target_.topRow = bytes_.data() + Index(kGuard);
      target_.pitch = pitch_;
    }
  }

  const gfx::MaskTarget& Target() const { return target_; }
  // Going through the target's own pitch makes (x, y) name the same image pixel whichever way the
  // memory runs, so two masks can be compared pixel for pixel.
  std::uint8_t At(std::int32_t x, std::int32_t y) const { return target_.topRow[y * target_.pitch + x]; }
  // Whether any byte outside the target's width x height was written.
  bool GuardTouched() const {
    // The buffer starts zeroed and bytes are unsigned, so the whole-buffer total exceeds the
    // inside total exactly when some guard byte is non-zero.
    std::int64_t inside = 0;
    for (std::int32_t y = 0; y < height_; ++y) {
      for (std::int32_t x = 0; x < width_; ++x) inside += At(x, y);
    }
    std::int64_t all = 0;
    for (std::uint8_t byte : bytes_) all += byte;
    return all != inside;
  }
  // The box of all non-zero coverage; empty when there is none.
  gfx::Rect Ink() const {
    // The box starts inverted so that the first inked pixel sets all four edges. If no pixel is
    // inked it stays inverted, and the default Rect is returned instead.
    gfx::Rect box{width_, height_, 0, 0};
    for (std::int32_t y = 0; y < height_; ++y) {
      for (std::int32_t x = 0; x < width_; ++x) {
        if (At(x, y) == 0) continue;
        box = gfx::Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                        std::max(box.bottom, y + 1)};
      }
    }
    return box.IsEmpty() ? gfx::Rect{} : box;
  }

 private:
  // The product is taken in size_t, so rows times pitch is not computed in 32-bit arithmetic.
  size_t Index(std::int32_t row) const { return static_cast<size_t>(row) * static_cast<size_t>(pitch_); }

  std::int32_t width_;
  std::int32_t height_;
  std::int32_t pitch_;
  std::vector<std::uint8_t> bytes_;
  gfx::MaskTarget target_;
};

// Checks that the grid face measures exactly like a QFont of family kGridFaceStandIn at 12 pixels
// with kerning off.
TEST(QtGlyphRasterizer, TheGridFaceIsTheInstalledProportionalGothic) {
  QtGlyphRasterizer rasterizer;
  const auto face = rasterizer.CreateFace(GridFont());
  ASSERT_NE(face, nullptr);
  QFont standIn(kGridFaceStandIn);
  standIn.setPixelSize(12);
  standIn.setKerning(false);
  const QFontMetrics expected(standIn);
  // Qt substitutes another family when the requested one is missing, so this assert separates a
  // missing font from a measuring fault.
  ASSERT_EQ(QFontInfo(standIn).family(), kGridFaceStandIn) << "fonts-ipafont-gothic is not installed";

  // The text mixes Japanese and Latin. The rasterizer measures the CP932 bytes, while Qt measures
  // the same text as UTF-8, so the widths only agree if both encodings reach the same glyphs.
  const std::string text = Cp932("ウォーリア[WAR](60) Iiiii");
  gfx::TextExtent extent;
  ASSERT_TRUE(rasterizer.Measure(*face, text, extent));
  EXPECT_EQ(extent.width, expected.horizontalAdvance(QString::fromUtf8("ウォーリア[WAR](60) Iiiii")));
  EXPECT_EQ(extent.ascent, expected.ascent());
  EXPECT_EQ(extent.height, expected.ascent() + expected.descent());
  EXPECT_FALSE(extent.italic);
}

TEST(QtGlyphRasterizer, MeasuresHeightsAsCharacterOrCellHeights) {
  QtGlyphRasterizer rasterizer;
  gfx::TextExtent character;
  // An empty string still reports the font's height, with zero width.
  ASSERT_TRUE(rasterizer.Measure(*rasterizer.CreateFace(GridFont(-12)), "", character));
  EXPECT_EQ(character.width, 0);
  EXPECT_GE(character.height, 12);  // the cell adds the leading above the characters
  EXPECT_LE(character.height, 18);

  // For positive heights, the text's height must be within one pixel of the requested cell height
  // at each size.
  for (std::int32_t cell : {10, 16, 24, 40}) {
    gfx::TextExtent extent;
    ASSERT_TRUE(rasterizer.Measure(*rasterizer.CreateFace(GridFont(cell)), "Ag", extent));
    EXPECT_NEAR(extent.height, cell, 1) << cell;
  }
}

TEST(QtGlyphRasterizer, StylesReachTheGlyphs) {
  QtGlyphRasterizer rasterizer;
  // The total coverage of a word in a style.
  const auto inkOf = [&](const gfx::FontDescription& description) {
    // The word is rendered at the origin of a bottom-up 120 x 30 mask, and all of its coverage is
    // summed.
    Mask mask(120, 30, true);
    rasterizer.Render(*rasterizer.CreateFace(description), "Warrior", 0, 0, mask.Target());
    std::int64_t sum = 0;
    for (std::int32_t y = 0; y < 30; ++y) {
      for (std::int32_t x = 0; x < 120; ++x) sum += mask.At(x, y);
    }
    return sum;
  };
  gfx::FontDescription description = GridFont(-20);
  const std::int64_t regular = inkOf(description);
  description.weight = 700;
  // Bold must add more than a tenth of the regular ink: with a regular total of 10000, bold needs
  // more than 11000.
  EXPECT_GT(inkOf(description), regular + regular / 10);
  // Weight 0 restores the regular weight. Italic is only checked through the flag that Measure
  // reports.
  description.weight = 0;
  description.italic = 1;
  gfx::TextExtent italic;
  rasterizer.Measure(*rasterizer.CreateFace(description), "Warrior", italic);
  EXPECT_TRUE(italic.italic);
  description.italic = 0;
  description.quality = 3;  // not anti-aliased: coverage is all or nothing
  Mask sharp(120, 30, true);
  rasterizer.Render(*rasterizer.CreateFace(description), "Warrior", 0, 0, sharp.Target());
  // At quality 3, every byte must be exactly 0 or 255, with nothing in between.
  for (std::int32_t y = 0; y < 30; ++y) {
    for (std::int32_t x = 0; x < 120; ++x) ASSERT_TRUE(sharp.At(x, y) == 0 || sharp.At(x, y) == 255);
  }
  EXPECT_FALSE(sharp.Ink().IsEmpty());
}

TEST(QtGlyphRasterizer, RendersTheSameCoverageIntoTopDownAndBottomUpMemory) {
  QtGlyphRasterizer rasterizer;
  const auto face = rasterizer.CreateFace(GridFont());
  const std::string text = Cp932("漢字とLatin");
  gfx::TextExtent extent;
  ASSERT_TRUE(rasterizer.Measure(*face, text, extent));

  Mask topDown(80, 20, false);
  Mask bottomUp(80, 20, true);
  // The same text at the same point goes into masks of opposite row order, and every byte must
  // then match.
  ASSERT_TRUE(rasterizer.Render(*face, text, 2, 1, topDown.Target()));
  ASSERT_TRUE(rasterizer.Render(*face, text, 2, 1, bottomUp.Target()));
  const gfx::Rect ink = topDown.Ink();
  ASSERT_FALSE(ink.IsEmpty());
  // The ink must stay within the drawing point plus the measured extent, allowing one pixel to the
  // right for spill.
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.right, 2 + extent.width + 1);
  EXPECT_GE(ink.top, 1);
  EXPECT_LE(ink.bottom, 1 + extent.height);
  int mostlyCovered = 0;
  for (std::int32_t y = 0; y < 20; ++y) {
    for (std::int32_t x = 0; x < 80; ++x) {
      ASSERT_EQ(topDown.At(x, y), bottomUp.At(x, y)) << x << "," << y;
      mostlyCovered += topDown.At(x, y) >= 128;
    }
  }
  // More than 40 bytes at half coverage or more shows that the glyphs were really drawn, not just
  // faintly touched.
  EXPECT_GT(mostlyCovered, 40);
}

TEST(QtGlyphRasterizer, NeverWritesOutsideTheTarget) {
  QtGlyphRasterizer rasterizer;
  const auto face = rasterizer.CreateFace(GridFont(-24));
  for (bool bottomUp : {false, true}) {
    Mask mask(20, 10, bottomUp);
    // At 24 pixels, drawing from (-6, -8) into a 20 x 10 mask runs past every edge, so clipping is
    // exercised in both memory orders.
    ASSERT_TRUE(rasterizer.Render(*face, Cp932("はみ出すWWWW"), -6, -8, mask.Target()));
    EXPECT_FALSE(mask.Ink().IsEmpty());
    EXPECT_FALSE(mask.GuardTouched()) << bottomUp;
  }
}

TEST(QtGlyphRasterizer, AnEscapementTurnsTheTextCounterClockwise) {
  QtGlyphRasterizer rasterizer;
  gfx::FontDescription description = GridFont(-16);
  // The escapement here turns the text by 90 degrees, as the comment below states.
  description.escapement = 900;
  const auto face = rasterizer.CreateFace(description);
  gfx::TextExtent extent;
  ASSERT_TRUE(rasterizer.Measure(*face, "TARVO", extent));
  Mask mask(100, 100, true);
  // The drawing point sits near the bottom-left, so text running upwards stays within the mask.
  ASSERT_TRUE(rasterizer.Render(*face, "TARVO", 10, 90, mask.Target()));
  const gfx::Rect ink = mask.Ink();
  ASSERT_FALSE(ink.IsEmpty());
  // Turned by 90 degrees the text runs upwards from the drawing point, its cell to the right of it
  // (give or take the one pixel that anti-aliasing spreads).
  EXPECT_GE(ink.left, 9);
  EXPECT_LE(ink.right, 10 + extent.height + 1);
  EXPECT_GE(ink.top, 90 - extent.width - 1);
  EXPECT_LE(ink.bottom, 91);
  // Taller than wide confirms the run turned rather than lying along the row.
  EXPECT_GT(ink.Height(), ink.Width());
}

TEST(QtGlyphRasterizer, SurfacesDrawJapaneseAndLatinTextThroughIt) {
  QtGlyphRasterizer rasterizer;
  // SetRasterizer returns the rasterizer it replaces. The inner block destroys the font and
  // surface before that previous rasterizer is restored at the end.
  gfx::GlyphRasterizer* previous = gfx::Toolkit::Instance().SetRasterizer(&rasterizer);
  {
    gfx::Font font(kGridFaceCp932, -12);
    gfx::Surface surface(32);
    // Create and the drawing calls report success as 1.
    ASSERT_EQ(surface.Create(120, 20), 1);
    // The surface is filled white first, so any pixel the text did not reach must still read
    // 0xFFFFFFFF.
    surface.FillRect(nullptr, 0xFFFFFFFF);
    surface.SetFont(&font);
    const std::string label = Cp932("ウォーリア[WAR](60)");
    gfx::Rect measured;
    ASSERT_EQ(surface.MeasureText(label, &measured), 1);
    EXPECT_GT(measured.Width(), 60);
    const gfx::BlitParams blackText = gfx::MaskedColourParams(0xFF000000);
    ASSERT_EQ(surface.DrawText(2, 2, nullptr, label, &blackText), 1);

    int touched = 0;
    int dark = 0;
    for (std::int32_t y = 0; y < 20; ++y) {
      for (std::int32_t x = 0; x < 120; ++x) {
        const std::uint32_t pixel = surface.GetPixel(x, y);
        // The inside box is the measured text rectangle placed at the drawing point (2, 2). Ink
        // outside it fails the test.
        const bool inside = x >= 2 && x < 2 + measured.Width() && y >= 2 && y < 2 + measured.Height();
        if (!inside) {
          ASSERT_EQ(pixel, 0xFFFFFFFFu) << x << "," << y;
        }
        // Black through partial coverage stays grey, and opaque.
        EXPECT_EQ(pixel >> 24, 0xFFu);
        // Red equal to blue is what keeps partly covered black pixels grey rather than tinted.
        EXPECT_EQ((pixel >> 16) & 0xFF, pixel & 0xFF);
        touched += pixel != 0xFFFFFFFFu;
        dark += (pixel & 0xFF) < 0x80;
      }
    }
    // These thresholds show that a real label was drawn: at least 100 pixels changed and more than
    // 40 of them darker than mid-grey.
    EXPECT_GT(touched, 100);
    EXPECT_GT(dark, 40);
  }
  // Restoring the previous rasterizer keeps the Toolkit singleton from pointing at this test's
  // local object after it is destroyed.
  gfx::Toolkit::Instance().SetRasterizer(previous);
}

}  // namespace
}  // namespace tarvo::platform
