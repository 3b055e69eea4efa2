// Buffered source reads.
#include "gfx/SourceFetch.h"

#include <algorithm>
#include <array>

#include "gfx/PixelTables.h"

namespace tarvo::gfx {
namespace {

// The alpha byte is the top byte of each 32-bit pixel.
constexpr std::uint32_t kAlphaMask = 0xFF000000u;
// From this radius on, 65536 / (2r + 1) is 0 and every blurred value is 0.
constexpr std::uint32_t kBlurRadiusLimit = 32768;

// All four channels are mixed, alpha included, each as a + (b - a) * f / 256. For example, a = 0,
// b = 255 and f = 128 give 32640 >> 8 = 127.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto ca = static_cast<std::int32_t>((a >> shift) & 0xFF);
    const auto cb = static_cast<std::int32_t>((b >> shift) & 0xFF);
    result |= static_cast<std::uint32_t>(ca + (((cb - ca) * static_cast<std::int32_t>(f)) >> 8)) << shift;
  }
  return result;
}

// A transparent pixel of a pair lends itself the colour of the other one.
std::uint32_t MixPair(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  // The colour is borrowed but the alpha stays 0, so the mix fades alpha without dragging in the
  // transparent pixel's colour. b is tested after a may have changed, so when both are
  // transparent, a takes b's colour and b keeps its own.
  if ((a & kAlphaMask) == 0) a = (b & ~kAlphaMask) | (a & kAlphaMask);
  if ((b & kAlphaMask) == 0) b = (a & ~kAlphaMask) | (b & kAlphaMask);
  return Lerp(a, b, f);
}

std::uint8_t MixPair(std::uint8_t a, std::uint8_t b, std::uint32_t f) {
  // a and b are promoted to int, so b - a may be negative and still scale correctly.
  return static_cast<std::uint8_t>(a + (((b - a) * static_cast<std::int32_t>(f)) >> 8));
}

// The identity overload lets Bilinear write 32-bit results through the same Widen call it uses for
// grey levels.
std::uint32_t Widen(std::uint32_t pixel) {
  return pixel;
}

std::uint32_t Widen(std::uint8_t grey) {
  return Tables().splat[grey] | kAlphaMask;
}

// Each output pixel mixes the 2 x 2 source pixels around its position: first along the two rows, then
// between them.
template <typename Pixel>
void Bilinear(const Pixel* upper, const Pixel* lower, std::uint32_t fy, const AxisSpan& x, std::int32_t limit,
              std::int32_t first, std::int32_t n, std::uint32_t* out) {
  // pos is 32.32 fixed point: the integer source column sits in the upper 32 bits. Starting at
  // first lets a row be fetched in several runs.
  std::int64_t pos = x.sourcePos + x.step * first;
  for (std::int32_t k = 0; k < n; ++k, pos += x.step) {
    const auto left = static_cast<std::int32_t>(pos >> 32);
    // At the last column the pair is that column with itself, so nothing past limit - 1 is read.
    const std::int32_t right = std::min(left + 1, limit - 1);
    // fx is the top 8 bits of the fraction, so a fraction of one half gives 128.
    const auto fx = static_cast<std::uint32_t>((pos >> 24) & 0xFF);
    const Pixel top = MixPair(upper[left], upper[right], fx);
    const Pixel bottom = MixPair(lower[left], lower[right], fx);
    // The vertical mix runs on the already mixed pixels, so transparent-colour borrowing applies
    // to the row results as well.
    out[k] = Widen(MixPair(top, bottom, fy));
  }
}

// Indices past either end map to the first or last pixel, which repeats the edge pixels.
std::int32_t ClampIndex(std::int64_t i, std::int32_t width) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(i, 0, width - 1));
}

// Running per-channel box sums along a row; Channels is 4 for 32-bit pixels and 1 for 8-bit ones.
template <int Channels, typename Pixel>
void BoxBlur(const Pixel* row, std::int32_t width, std::uint32_t radius, const AxisSpan& x,
             std::int32_t first, std::int32_t n, Pixel* out) {
  if (radius >= kBlurRadiusLimit) {
    std::fill_n(out, n, Pixel{0});
    return;
  }
  const auto r = static_cast<std::int64_t>(radius);
  // The factor is a 16.16 reciprocal of the window size. For r = 1 it is 21845, and three pixels
  // of 255 sum to 765, so (765 * 21845 + 32768) >> 16 = 255.
  const std::uint64_t factor = 65536 / (2 * radius + 1);
  // A negative step walks the source leftwards, as in a mirrored blit, so the window slides the
  // same way.
  const std::int32_t direction = x.step > 0 ? 1 : -1;
  auto channel = [](Pixel p, int c) { return static_cast<std::uint64_t>((p >> (8 * c)) & 0xFF); };

  std::int64_t centre = x.SourceIndex(first);
  std::array<std::uint64_t, Channels> sum{};
  // The first window holds the 2r + 1 pixels around the starting centre, with edge pixels
  // repeated.
  for (std::int64_t k = centre - r; k <= centre + r; ++k) {
    const Pixel p = row[ClampIndex(k, width)];
    for (int c = 0; c < Channels; ++c) sum[c] += channel(p, c);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    std::uint64_t value = 0;
    // Each channel sum times the factor is rounded by adding half of 65536 before the shift.
    for (int c = 0; c < Channels; ++c) value |= ((sum[c] * factor + 32768) >> 16) << (8 * c);
    out[i] = static_cast<Pixel>(value);
    // The window slides one pixel at a time: the pixel just beyond its leading edge enters and the
    // one at its trailing edge leaves. The entering pixel is added before the leaving one is
    // subtracted, so the unsigned sums never dip below zero.
    const Pixel entering = row[ClampIndex(centre + direction * (r + 1), width)];
    const Pixel leaving = row[ClampIndex(centre - direction * r, width)];
    for (int c = 0; c < Channels; ++c) sum[c] = sum[c] + channel(entering, c) - channel(leaving, c);
    centre += direction;
  }
}

}  // namespace

void FetchNearest32(const std::uint32_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                    std::uint32_t* out) {
  std::int64_t pos = x.sourcePos + x.step * first;
  // Each output takes the integer part of pos, so the row must hold every index that x produces
  // for first .. first + n - 1.
  for (std::int32_t k = 0; k < n; ++k, pos += x.step) out[k] = row[pos >> 32];
}

void FetchNearest8(const std::uint8_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                   std::uint8_t* out) {
  std::int64_t pos = x.sourcePos + x.step * first;
  for (std::int32_t k = 0; k < n; ++k, pos += x.step) out[k] = row[pos >> 32];
}

void FetchGrey8(const std::uint8_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                std::uint32_t* out) {
  const PixelTables& t = Tables();
  std::int64_t pos = x.sourcePos + x.step * first;
  // The grey level fills all four bytes and alpha is then forced to 255, which gives an opaque
  // pixel.
  for (std::int32_t k = 0; k < n; ++k, pos += x.step) out[k] = t.splat[row[pos >> 32]] | kAlphaMask;
}

void FetchSplat8(const std::uint8_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                 std::uint32_t* out) {
  const PixelTables& t = Tables();
  std::int64_t pos = x.sourcePos + x.step * first;
  // Unlike FetchGrey8, the grey level is also left in the alpha byte.
  for (std::int32_t k = 0; k < n; ++k, pos += x.step) out[k] = t.splat[row[pos >> 32]];
}

void FetchFiltered32(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t fy,
                     const AxisSpan& x, std::int32_t limit, std::int32_t first, std::int32_t n,
                     std::uint32_t* out) {
  // This instantiates Bilinear on 32-bit pixels, where MixPair borrows colour from the partner
  // pixel when one is transparent.
  Bilinear(upper, lower, fy, x, limit, first, n, out);
}

void FetchFilteredGrey8(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                        const AxisSpan& x, std::int32_t limit, std::int32_t first, std::int32_t n,
                        std::uint32_t* out) {
  // The grey levels are mixed as bytes and widened to opaque pixels only after both mixes.
  Bilinear(upper, lower, fy, x, limit, first, n, out);
}

void FetchBlurred32(const std::uint32_t* row, std::int32_t width, std::uint32_t radius, const AxisSpan& x,
                    std::int32_t first, std::int32_t n, std::uint32_t* out) {
  // Four channels means alpha is blurred along with the colours.
  BoxBlur<4>(row, width, radius, x, first, n, out);
}

void FetchBlurred8(const std::uint8_t* row, std::int32_t width, std::uint32_t radius, const AxisSpan& x,
                   std::int32_t first, std::int32_t n, std::uint8_t* out) {
  // A single channel blurs the grey level and keeps the result as a byte.
  BoxBlur<1>(row, width, radius, x, first, n, out);
}

}  // namespace tarvo::gfx
