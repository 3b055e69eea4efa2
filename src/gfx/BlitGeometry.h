// Where a blit reads and writes: the destination rectangle moved by the draw origin and cut to the
// clip, the source rectangle cut to the source's bounds, each cut carried over to the other side.
// Sources are walked with 32.32 fixed-point positions, so mirrored (reversed) and scaled source
// rectangles use the same mapping: destination pixel i of an axis reads source pixel
// (sourcePos + i * step) >> 32.
#pragma once

#include <cstdint>

#include "gfx/Rect.h"

namespace tarvo::gfx {

class Surface;

inline constexpr std::int64_t kFixedOne = std::int64_t{1} << 32;

struct AxisSpan {
  std::int32_t destStart = 0;  // first destination pixel, surface coordinates
  std::int32_t count = 0;
  std::int64_t sourcePos = 0;  // 32.32 position of the first sample
  std::int64_t step = 0;       // 32.32, negative for a mirrored source

  std::int32_t SourceIndex(std::int32_t i) const {
    return static_cast<std::int32_t>((sourcePos + step * i) >> 32);
  }
  // The top 8 bits of the fraction of sample i, the weight of the next pixel in filtered scaling.
  std::uint32_t Fraction(std::int32_t i) const {
    return static_cast<std::uint32_t>(((sourcePos + step * i) >> 24) & 0xFF);
  }
  bool Forward() const { return step == kFixedOne; }
  bool Backward() const { return step == -kFixedOne; }
};

struct BlitGeometry {
  AxisSpan x;
  AxisSpan y;
  bool sameSize = false;
};

// Maps one axis: destination [destLo, destHi) (origin already added), source from sourceA to
// sourceB (reversed when sourceB < sourceA), destination clip [clipLo, clipHi), source bounds
// [0, sourceLimit). Filtered scaling steps over one pixel less. False when nothing is left.
bool MapAxis(std::int32_t destLo, std::int32_t destHi, std::int32_t sourceA, std::int32_t sourceB,
             std::int32_t clipLo, std::int32_t clipHi, std::int32_t sourceLimit, bool filtered,
             AxisSpan& out);

// Both axes of a blit from source onto dest. False when nothing is left to draw.
bool MapBlit(const Surface& dest, const Rect& destRect, const Surface& source, const Rect& sourceRect,
             bool filtered, BlitGeometry& out);

// The destination rectangle moved by the draw origin and cut to the clip; false when empty.
bool MapFill(const Surface& dest, const Rect& destRect, Rect& out);

// Whether two rectangles have the same size, ignoring the direction of each axis.
bool SameSize(const Rect& destRect, const Rect& sourceRect);

// Filtered scaling needs a 2 x 2 source and a destination more than half its size both ways.
bool CanFilter(const Rect& destRect, const Rect& sourceRect);

}  // namespace tarvo::gfx
