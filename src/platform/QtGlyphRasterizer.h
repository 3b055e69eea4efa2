// The drawing framework's glyphs from Qt: fonts through QFont and QFontMetrics, coverage masks
// painted by QPainter straight into the caller's 8-bit memory. Needs a QGuiApplication (or
// QApplication) to exist while faces are made, measured or rendered.
#pragma once

#include <QImage>
#include <memory>
#include <string_view>

#include "gfx/GlyphRasterizer.h"

namespace tarvo::platform {

// The face the dialogs and the result grid ask for, as the data spells it (code page 932), and the
// installed proportional Japanese Gothic that stands in for it.
inline constexpr std::string_view kGridFaceCp932 =
    "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
inline constexpr const char* kGridFaceUtf8 = "ＭＳ Ｐゴシック";
inline constexpr const char* kGridFaceStandIn = "IPAPGothic";

class QtGlyphRasterizer : public gfx::GlyphRasterizer {
 public:
  // Maps the grid face to its stand-in for every QFont of the process.
  QtGlyphRasterizer();

  std::unique_ptr<gfx::GlyphFace> CreateFace(const gfx::FontDescription& description) override;
  bool Measure(const gfx::GlyphFace& face, std::string_view text, gfx::TextExtent& extent) override;
  bool Render(const gfx::GlyphFace& face, std::string_view text, std::int32_t x, std::int32_t y,
              const gfx::MaskTarget& target) override;

 private:
  // QImage rows always go down in memory: a top-down target is painted in place, a bottom-up one
  // (every surface) through this image, reused while it is large enough.
  QImage& StagingImage(std::int32_t width, std::int32_t height);

  QImage staging_;
};

}  // namespace tarvo::platform
