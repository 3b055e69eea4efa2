// An off-screen bitmap of 8 or 32 bits per pixel that the application draws into and image nodes
// show. The memory layout is that of a bottom-up device-independent bitmap: a 40-byte header
// (followed, for 8 bits, by a 256-entry grey palette), rows of ((depth * width + 7) / 8 + 3) / 4 * 4
// bytes stored bottom row first, so the top row is the last in memory and the pitch (the step from
// one row to the next one down) is negative. A 32-bit pixel is the word 0xAARRGGBB (bytes B, G, R, A
// in memory); an 8-bit pixel is a grey level. Pixel memory starts zeroed and is 64-byte aligned.
//
// Every destination coordinate of a fill, blit or text call is moved by the draw origin and drawn
// only inside the clip rectangle. Operations return 1 when done (or when there was nothing to draw)
// and 0 when refused, leaving the surface unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gfx/BlitParams.h"
#include "gfx/Rect.h"

namespace tarvo::gfx {

class Font;
class PixelOps;
class CustomBlitter;

inline constexpr std::uint32_t kBiRgb = 0;

struct BitmapInfoHeader {
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// A palette entry, in memory order.
struct RgbQuad {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;
};
static_assert(sizeof(RgbQuad) == 4);

// The row stride in bytes of a bitmap of that depth and width.
constexpr std::int32_t RowStride(int depth, std::int32_t width) {
  return static_cast<std::int32_t>(((static_cast<std::int64_t>(depth) * width + 7) / 8 + 3) / 4 * 4);
}

class Surface {
 public:
  // depth 8 or 32 (anything else is taken as 32). No pixels until Create.
  explicit Surface(int depth);
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Allocates the header and the zeroed pixels and sets the clip to the whole surface. Returns 0 for
  // a size of zero or less, one too large to address, a failed allocation, or a second call.
  virtual int Create(std::int32_t width, std::int32_t height);

  int Depth() const { return depth_; }
  bool HasPixels() const { return pixels_ != nullptr; }
  std::int32_t Width() const;
  std::int32_t Height() const;
  // The header block: 40 bytes, or 1064 with the palette for 8 bits. None before Create.
  const BitmapInfoHeader* Header() const;
  std::size_t HeaderBytes() const { return headerBytes_; }
  // The palette entries after the header (256 for 8 bits, else 0).
  const RgbQuad* Palette() const;
  int PaletteEntries() const { return paletteEntries_; }

  std::uint8_t* Pixels() const { return pixels_; }  // the lowest address: the bottom row
  std::uint8_t* TopRow() const { return topRow_; }
  std::ptrdiff_t Pitch() const { return pitch_; }
  std::int32_t Stride() const { return stride_; }
  std::uint8_t* PixelAddress(std::int32_t x, std::int32_t y) const {
    return topRow_ + y * pitch_ + static_cast<std::ptrdiff_t>(x) * (depth_ / 8);
  }
  std::uint32_t* Row32(std::int32_t y) const {
    return reinterpret_cast<std::uint32_t*>(topRow_ + y * pitch_);
  }
  std::uint8_t* Row8(std::int32_t y) const { return topRow_ + y * pitch_; }
  // The raw value of a pixel inside the surface: the 32-bit word or the grey level.
  std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
  Rect Bounds() const { return Rect{0, 0, Width(), Height()}; }

  void SetDrawOrigin(std::int32_t x, std::int32_t y) { origin_ = Point{x, y}; }
  void SetDrawOrigin(Point origin) { origin_ = origin; }
  Point DrawOrigin() const { return origin_; }
  // The clip is limited to the surface; none means the whole surface.
  void SetClip(const Rect* rect);
  void SetClip(const Rect& rect) { SetClip(&rect); }
  const Rect& Clip() const { return clip_; }

  // The font for text (not owned); returns the previous one.
  Font* SetFont(Font* font);
  Font* GetFont() const { return font_; }

  // The pixel operations of this surface's depth, of the processor's fastest variant unless a test
  // or benchmark picks another one of the same depth.
  const PixelOps& Ops() const { return *ops_; }
  void UsePixelOps(const PixelOps& ops);

  // Sets every pixel of rect (none: the whole surface) to colour, alpha included, without blending;
  // an 8-bit surface takes the colour's low byte.
  int FillRect(const Rect* rect, std::uint32_t colour);
  int FillRect(const Rect& rect, std::uint32_t colour) { return FillRect(&rect, colour); }
  int FillRectXYWH(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   std::uint32_t colour);

  // Draws sourceRect (none: the whole source) of source at (x, y), never scaled.
  int Blit(std::int32_t x, std::int32_t y, const Surface* source, const Rect* sourceRect = nullptr,
           const BlitParams* params = nullptr);
  // Draws sourceRect of source into destRect through the operation the params choose; rectangles of
  // different sizes scale. None for destRect: the whole surface; none for source: this surface with
  // sourceRect = destRect (the solid-colour operations); none for sourceRect: the whole source.
  int BlitRect(const Rect* destRect, const Surface* source, const Rect* sourceRect = nullptr,
               const BlitParams* params = nullptr);

  // The rectangle the text covers relative to its drawing point, rotated as the font's escapement
  // says. 0 without a font, rasterizer or face, or when measuring fails.
  int MeasureText(std::string_view text, Rect* out);
  // Renders the text into the toolkit's scratch mask and applies it through the params (for text:
  // MaskedColourParams). clipRect (destination coordinates) limits what is drawn.
  int DrawText(std::int32_t x, std::int32_t y, const Rect* clipRect, std::string_view text,
               const BlitParams* params = nullptr);

 private:
  int depth_;
  std::unique_ptr<std::uint8_t[]> header_;
  std::size_t headerBytes_ = 0;
  int paletteEntries_ = 0;
  std::uint8_t* pixels_ = nullptr;
  std::uint8_t* topRow_ = nullptr;
  std::ptrdiff_t pitch_ = 0;
  std::int32_t stride_ = 0;
  bool created_ = false;
  const PixelOps* ops_;
  std::unique_ptr<CustomBlitter> customBlitter_;
  Point origin_;
  Rect clip_;
  Font* font_ = nullptr;
  int antiAlias_ = 0;  // the supersampled text mode is never switched on
};

}  // namespace tarvo::gfx
