// Surfaces: the bitmap memory, draw origin and clip, and the calls that hand fills, blits and text
// to the pixel operations.
#include "gfx/Surface.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "gfx/CustomBlitter.h"
#include "gfx/Font.h"
#include "gfx/GlyphRasterizer.h"
#include "gfx/PixelOps.h"
#include "gfx/Toolkit.h"

namespace tarvo::gfx {
namespace {

constexpr int kPaletteSize = 256;
// Pixel memory is allocated aligned to 64 bytes, and its size is rounded up to a multiple of 64.
constexpr std::size_t kPixelAlignment = 64;
// Larger bitmaps are refused rather than risking overflowing address arithmetic.
constexpr std::int64_t kMaxPixelBytes = std::int64_t{1} << 30;
// Each side is limited to 1 << 20 pixels before the byte count is computed.
constexpr std::int32_t kMaxSide = 1 << 20;

// The negated comparisons also send NaN to the lowest value. Values outside the int32 range
// saturate, and values inside it are truncated toward zero.
std::int32_t TruncateToInt(double value) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  if (!(value > kLow)) return std::numeric_limits<std::int32_t>::min();
  if (!(value < kHigh)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// The rectangle a w x h text covers when turned by a tenths of a degree (1..3599, not 2700).
Rect RotatedExtent(std::int32_t a, double w, double h) {
  // The factor turns tenths of a degree into radians. For a = 450, w = 100 and h = 10, both s and
  // c are about 0.707, which gives Rect{0, -70, 77, 7}.
  const double t = a * 0.0017453292519943296;
  const double s = std::sin(t);
  const double c = std::cos(t);
  if (a < 900) return Rect{0, TruncateToInt(-(w * s)), TruncateToInt(h * s + w * c), TruncateToInt(h * c)};
  if (a < 1800) return Rect{TruncateToInt(w * c), TruncateToInt(h * c - w * s), TruncateToInt(h * s), 0};
  if (a < 2700) return Rect{TruncateToInt(h * s + w * c), TruncateToInt(h * c), 0, TruncateToInt(-(w * s))};
  return Rect{TruncateToInt(h * s), 0, TruncateToInt(w * c), TruncateToInt(h * c - w * s)};
}

// Cuts dest to clip on every side and source by the same amounts.
bool CutToClip(Rect& dest, Rect& source, const Rect& clip) {
  // Each dest edge that lies outside clip is moved onto clip, and the matching source edge moves
  // by the same number of pixels. Only dest is tested for emptiness.
  if (clip.top > dest.top) {
    source.top += clip.top - dest.top;
    dest.top = clip.top;
  }
  if (clip.bottom < dest.bottom) {
    source.bottom -= dest.bottom - clip.bottom;
    dest.bottom = clip.bottom;
  }
  if (clip.left > dest.left) {
    source.left += clip.left - dest.left;
    dest.left = clip.left;
  }
  if (clip.right < dest.right) {
    source.right -= dest.right - clip.right;
    dest.right = clip.right;
  }
  return !dest.IsEmpty();
}

}  // namespace

// Any depth other than 8 becomes 32, and the pixel operations start as the ones for that depth.
Surface::Surface(int depth) : depth_(depth == 8 ? 8 : 32), ops_(&PixelOps::ForDepth(depth_)) {}

// The memory is freed with the same alignment it was allocated with. Before a successful Create,
// pixels_ is null and the delete does nothing.
Surface::~Surface() {
  ::operator delete (pixels_, std::align_val_t{kPixelAlignment});
}

int Surface::Create(std::int32_t width, std::int32_t height) {
  // created_ is set before validation, so every later call returns 0, including calls after a
  // failed first attempt.
  if (created_) return 0;
  created_ = true;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
  const std::int32_t stride = RowStride(depth_, width);
  const std::int64_t bytes = std::int64_t{stride} * height;
  // Bitmaps over 1 GiB of pixel data are refused.
  if (bytes > kMaxPixelBytes) return 0;

  const int paletteEntries = depth_ == 8 ? kPaletteSize : 0;
  const std::size_t headerBytes = sizeof(BitmapInfoHeader) + sizeof(RgbQuad) * paletteEntries;
  // The trailing () zero-initialises the header bytes, and nothrow turns a failed allocation into
  // a null pointer that the next line tests.
  std::unique_ptr<std::uint8_t[]> header(new (std::nothrow) std::uint8_t[headerBytes]());
  if (!header) return 0;
  BitmapInfoHeader info;
  info.biSize = sizeof(BitmapInfoHeader);
  info.biWidth = width;
  // A positive height means rows are stored bottom-up, which is why topRow_ and pitch_ are set as
  // they are below.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = static_cast<std::uint16_t>(depth_);
  info.biCompression = kBiRgb;
  std::memcpy(header.get(), &info, sizeof info);
  // Entry i holds grey level i in its three colour fields and 0 in the fourth.
  for (int i = 0; i < paletteEntries; ++i) {
    const auto grey = static_cast<std::uint8_t>(i);
    const RgbQuad entry{grey, grey, grey, 0};
    std::memcpy(header.get() + sizeof(BitmapInfoHeader) + sizeof(RgbQuad) * i, &entry, sizeof entry);
  }

  // The size is rounded up to the alignment. For example, 100 bytes become 128.
  const auto allocated =
      static_cast<std::size_t>((bytes + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment);
  auto* pixels =
      static_cast<std::uint8_t*>(::operator new (allocated, std::align_val_t{kPixelAlignment}, std::nothrow));
  if (pixels == nullptr) return 0;
  // The whole allocation, padding included, starts out zeroed.
  std::memset(pixels, 0, allocated);

  // Members are set only after every allocation has succeeded, so a failure leaves the surface
  // without pixels.
  header_ = std::move(header);
  headerBytes_ = headerBytes;
  paletteEntries_ = paletteEntries;
  pixels_ = pixels;
  stride_ = stride;
  // The first visible row is the last one in memory, so stepping one row down moves back by stride
  // bytes.
  pitch_ = -static_cast<std::ptrdiff_t>(stride);
  topRow_ = pixels + static_cast<std::ptrdiff_t>(height - 1) * stride;
  customBlitter_ = std::make_unique<CustomBlitter>(depth_);
  clip_ = Bounds();
  return 1;
}

const BitmapInfoHeader* Surface::Header() const {
  return reinterpret_cast<const BitmapInfoHeader*>(header_.get());
}

const RgbQuad* Surface::Palette() const {
  if (paletteEntries_ == 0) return nullptr;
  return reinterpret_cast<const RgbQuad*>(header_.get() + sizeof(BitmapInfoHeader));
}

std::int32_t Surface::Width() const {
  return header_ ? Header()->biWidth : 0;
}

std::int32_t Surface::Height() const {
  // The header's height is positive, and abs keeps the result positive.
  return header_ ? std::abs(Header()->biHeight) : 0;
}

std::uint32_t Surface::GetPixel(std::int32_t x, std::int32_t y) const {
  // x and y must lie inside the bitmap. The 32-bit read goes through memcpy, so it does not depend
  // on the address's alignment.
  if (depth_ == 8) return *PixelAddress(x, y);
  std::uint32_t value;
  std::memcpy(&value, PixelAddress(x, y), sizeof value);
  return value;
}

void Surface::SetClip(const Rect* rect) {
  if (rect == nullptr) {
    clip_ = Bounds();
    return;
  }
  // The clip is limited to the bitmap. A rectangle outside the bitmap leaves an empty clip, which
  // is not normalised.
  clip_ = Rect{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, Width()),
               std::min(rect->bottom, Height())};
}

Font* Surface::SetFont(Font* font) {
  Font* previous = font_;
  font_ = font;
  return previous;
}

void Surface::UsePixelOps(const PixelOps& ops) {
  // Operations made for another depth are ignored without any error.
  if (ops.Depth() == depth_) ops_ = &ops;
}

int Surface::FillRect(const Rect* rect, std::uint32_t colour) {
  if (!HasPixels()) return 0;
  const Rect area = rect != nullptr ? *rect : Bounds();
  BlitParams params;
  params.word[kWordColour] = colour;
  // The same area is passed as both destination and source rectangle, with no source surface; the
  // colour travels in params.
  return ops_->Fill(*this, area, nullptr, area, params);
}

int Surface::FillRectXYWH(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::uint32_t colour) {
  const Rect area = RectXYWH(x, y, width, height);
  return FillRect(&area, colour);
}

int Surface::Blit(std::int32_t x, std::int32_t y, const Surface* source, const Rect* sourceRect,
                  const BlitParams* params) {
  // With neither a source nor a rectangle there is nothing to draw, and the call counts as
  // success. A null source with a rectangle reaches BlitRect, which then copies from this surface
  // with from set to to.
  if (source == nullptr && sourceRect == nullptr) return 1;
  const Rect from = sourceRect != nullptr ? *sourceRect : source->Bounds();
  // abs keeps the destination size positive when the source rectangle is mirrored. For example,
  // from = {10, 0, 0, 5} gives a destination 10 wide.
  const Rect to = RectXYWH(x, y, std::abs(from.Width()), std::abs(from.Height()));
  return BlitRect(&to, source, &from, params);
}

int Surface::BlitRect(const Rect* destRect, const Surface* source, const Rect* sourceRect,
                      const BlitParams* params) {
  if (!HasPixels()) return 0;
  const Rect to = destRect != nullptr ? *destRect : Bounds();
  Rect from;
  if (source == nullptr) {
    source = this;
    // Without a source surface the surface blits onto itself from the same rectangle, and
    // sourceRect is not used.
    from = to;
  } else {
    from = sourceRect != nullptr ? *sourceRect : source->Bounds();
  }
  const BlitParams block = params != nullptr ? *params : BlitParams{};
  const std::uint32_t flags = block.Flags();
  if (flags != 0) {
    // Swapping the edges leaves a negative width or height, which tells the pixel operations to
    // read the source in reverse.
    if ((flags & kBlitMirrorX) != 0) std::swap(from.left, from.right);
    if ((flags & kBlitMirrorY) != 0) std::swap(from.top, from.bottom);
    // Custom blits go to the custom blitter made in Create and skip the pixel operations entirely.
    if ((flags & kBlitCustom) != 0) return customBlitter_->Blit(*this, to, *source, from, block);
  }
  return ops_->Run(SelectPixelOp(flags), *this, to, source, from, block);
}

int Surface::MeasureText(std::string_view text, Rect* out) {
  if (font_ == nullptr || out == nullptr) return 0;
  GlyphRasterizer* rasterizer = Toolkit::Instance().Rasterizer();
  const GlyphFace* face = font_->GetHandle(false);
  if (rasterizer == nullptr || face == nullptr) return 0;
  TextExtent extent;
  if (!rasterizer->Measure(*face, text, extent)) return 0;
  std::int32_t w = extent.width;
  const std::int32_t h = extent.height;
  // Slanted glyphs lean past the advance width.
  if (extent.italic) w += extent.ascent + extent.descent;

  // The escapement is brought into 0..3599. For example, -900 % 3600 is -900, and adding 3600
  // gives 2700.
  std::int32_t a = font_->Description().escapement % 3600;
  if (a < 0) a += 3600;
  // Angles 0 and 2700 get exact rectangles without trigonometry. RotatedExtent is not meant for
  // 2700.
  if (a == 0) {
    *out = Rect{0, 0, w, h};
  } else if (a == 2700) {
    *out = Rect{-h, 0, 0, w};
  } else {
    *out = RotatedExtent(a, w, h);
  }
  return 1;
}

int Surface::DrawText(std::int32_t x, std::int32_t y, const Rect* clipRect, std::string_view text,
                      const BlitParams* params) {
  if (font_ == nullptr || !HasPixels()) return 0;
  Rect measured;
  if (MeasureText(text, &measured) == 0) return 0;
  const std::int32_t w = measured.Width();
  const std::int32_t h = measured.Height();
  // Text with no extent draws nothing and counts as success.
  if (w <= 0 || h <= 0) return 1;

  Rect dest = RectXYWH(x, y, w, h);
  // The mask rectangle is in scratch coordinates, and it is cut by the same amounts as dest so the
  // two stay the same size.
  Rect mask{0, 0, w, h};
  if (clipRect != nullptr && !CutToClip(dest, mask, *clipRect)) return 1;

  Surface* scratch = Toolkit::Instance().ScratchSurface(w, h);
  if (scratch == nullptr) return 0;
  const GlyphFace* face = font_->GetHandle(false);
  GlyphRasterizer* rasterizer = Toolkit::Instance().Rasterizer();
  if (face == nullptr || rasterizer == nullptr) return 0;
  // Only the part that will be blitted is cleared, one row at a time.
  for (std::int32_t row = mask.top; row < mask.bottom; ++row) {
    std::memset(scratch->PixelAddress(mask.left, row), 0, static_cast<std::size_t>(mask.Width()));
  }
  const MaskTarget target{scratch->PixelAddress(mask.left, mask.top), scratch->Pitch(), mask.Width(),
                          mask.Height()};
  // The offsets move the text origin so that measured.left and measured.top land at scratch (0,
  // 0), then shift by the clipped-away part, because the target starts at mask.left and mask.top.
  if (!rasterizer->Render(*face, text, -measured.left - mask.left, -measured.top - mask.top, target))
    return 0;
  // The rendered coverage in the scratch surface is blitted onto dest, with the caller's params
  // deciding how it is combined.
  return BlitRect(&dest, scratch, &mask, params);
}

}  // namespace tarvo::gfx
