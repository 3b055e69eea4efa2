// How the drawing framework gets glyphs: a rasterizer measures a text in a font and renders it as an
// 8-bit coverage mask. The framework never talks to a font system itself; the platform layer supplies
// the rasterizer (Toolkit::SetRasterizer) and tests supply a fake one.
//
// Conventions shared by every rasterizer:
// - Texts are code page 932 bytes, as the data holds them.
// - The drawing point is the top-left corner of the unrotated text cell (the first glyph's cell top,
//   not its baseline). A font with an escapement draws its text rotated counter-clockwise around that
//   point by escapement / 10 degrees.
// - Coverage is 0 (outside the glyphs) to 255 (fully inside). Render writes only the pixels it draws
//   and never outside the target; the caller clears the target to 0 first.
// - A GlyphFace is self-contained: it may outlive the rasterizer that made it (it is only destroyed
//   then, never used).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tarvo::gfx {

inline constexpr std::uint8_t kDefaultCharSet = 1;
inline constexpr std::size_t kFaceNameBytes = 32;  // 31 bytes and a terminating zero

// The description of a font, field by field as the font system of the original platform takes it.
// A negative height asks for that character height (without internal leading); a positive one for
// that cell height.
struct FontDescription {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t orientation = 0;
  std::int32_t weight = 0;  // 0 default, 400 normal, 700 bold
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::array<char, kFaceNameBytes> faceName{};  // code page 932 bytes, zero-terminated

  std::string_view Face() const;
  // Copies at most 31 bytes of face.
  void SetFace(std::string_view face);

  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// What measuring a text gives: the unrotated extent of the text and the font's metrics.
struct TextExtent {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  bool italic = false;
};

// An 8-bit target to render into: row y starts at topRow + y * pitch; the pitch may be negative
// (bottom-up surfaces).
struct MaskTarget {
  std::uint8_t* topRow = nullptr;
  std::ptrdiff_t pitch = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A font made by a rasterizer from a description (the "handle").
class GlyphFace {
 public:
  virtual ~GlyphFace() = default;
};

class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;
  // None when the font cannot be made.
  virtual std::unique_ptr<GlyphFace> CreateFace(const FontDescription& description) = 0;
  // False when the text cannot be measured; an empty text measures 0 wide and the font's height high.
  virtual bool Measure(const GlyphFace& face, std::string_view text, TextExtent& extent) = 0;
  // Draws the glyphs' coverage with the drawing point at (x, y) of the target.
  virtual bool Render(const GlyphFace& face, std::string_view text, std::int32_t x, std::int32_t y,
                      const MaskTarget& target) = 0;
};

}  // namespace tarvo::gfx
