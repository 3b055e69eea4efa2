// Reading source pixels for one run of a blit into a small buffer, when they cannot be used where
// they lie: mirrored, scaled, filtered, widened from 8 bits or blurred. The blend loops then run on
// the buffer. All variants share these loops; they hold no blending arithmetic.
#pragma once

#include <cstdint>

#include "gfx/BlitGeometry.h"

namespace tarvo::gfx {

// Pixels per buffered run: small enough for the stack, large enough to amortise the call.
inline constexpr std::int32_t kRunPixels = 512;

// out[k] = row[x.SourceIndex(first + k)].
void FetchNearest32(const std::uint32_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                    std::uint32_t* out);
void FetchNearest8(const std::uint8_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                   std::uint8_t* out);
// A grey level widened to an opaque pixel, or repeated in all four bytes (splat).
void FetchGrey8(const std::uint8_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                std::uint32_t* out);
void FetchSplat8(const std::uint8_t* row, const AxisSpan& x, std::int32_t first, std::int32_t n,
                 std::uint32_t* out);

// The bilinear mix of rows upper and lower (the lower weighted fy of 256). The second pixel of each
// pair is limited to limit - 1. A pixel with alpha 0 takes its partner's colour, so transparent
// pixels do not tint the result.
void FetchFiltered32(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t fy,
                     const AxisSpan& x, std::int32_t limit, std::int32_t first, std::int32_t n,
                     std::uint32_t* out);
// The same mix of grey levels, widened to opaque pixels.
void FetchFilteredGrey8(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                        const AxisSpan& x, std::int32_t limit, std::int32_t first, std::int32_t n,
                        std::uint32_t* out);

// Horizontal box blur of radius r of a row width pixels long (ends repeated), sampled where x says;
// x must not scale.
void FetchBlurred32(const std::uint32_t* row, std::int32_t width, std::uint32_t radius, const AxisSpan& x,
                    std::int32_t first, std::int32_t n, std::uint32_t* out);
void FetchBlurred8(const std::uint8_t* row, std::int32_t width, std::uint32_t radius, const AxisSpan& x,
                   std::int32_t first, std::int32_t n, std::uint8_t* out);

}  // namespace tarvo::gfx
