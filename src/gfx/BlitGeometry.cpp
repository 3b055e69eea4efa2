// Clipping and source mapping of blits.
#include "gfx/BlitGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

// Positions reach 2^63 before clipping; the bounds arithmetic needs more room than that.
__extension__ using Wide = __int128;

// C++ division truncates toward zero: -7 / 2 gives -3. When the remainder is not zero and the
// signs differ, q drops by one to -4, the floor.
Wide FloorDiv(Wide a, Wide b) {
  Wide q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// ceil(a / b) = -floor(-a / b): for 7 / 2, -floor(-3.5) = -(-4) = 4.
Wide CeilDiv(Wide a, Wide b) {
  return -FloorDiv(-a, b);
}

}  // namespace

bool MapAxis(std::int32_t destLo, std::int32_t destHi, std::int32_t sourceA, std::int32_t sourceB,
             std::int32_t clipLo, std::int32_t clipHi, std::int32_t sourceLimit, bool filtered,
             AxisSpan& out) {
  // The sizes are computed in 64 bits, so extreme 32-bit coordinates do not overflow.
  const std::int64_t destSize = std::int64_t{destHi} - destLo;
  const bool reversed = sourceB < sourceA;
  const std::int64_t lo = std::min(sourceA, sourceB);
  const std::int64_t hi = std::max(sourceA, sourceB);
  const std::int64_t sourceSize = hi - lo;
  if (destSize <= 0 || sourceSize <= 0 || sourceLimit <= 0) return false;

  const bool scaled = filtered || sourceSize != destSize;
  // Filtering steps over one pixel less, so the last sample lands on the last source pixel and its
  // next-pixel weight stays in bounds. Source 4 to destination 8 gives a stride of 3/8 when
  // filtered and 1/2 when not.
  const std::int64_t span = filtered ? sourceSize - 1 : sourceSize;
  const std::int64_t stride =
      scaled ? static_cast<std::int64_t>((static_cast<Wide>(span) << 32) / destSize) : kFixedOne;
  Wide first;
  if (!reversed) {
    first = static_cast<Wide>(lo) << 32;
  } else if (filtered) {
    // A mirrored unfiltered walk starts one unit below hi, so with hi 10 the first sample reads
    // pixel 9 and every later sample stays below 10. A filtered walk starts exactly at hi - 1.
    first = static_cast<Wide>(hi - 1) << 32;
  } else {
    first = (static_cast<Wide>(hi) << 32) - 1;
  }
  const Wide step = reversed ? -Wide{stride} : Wide{stride};
  const Wide limit = static_cast<Wide>(sourceLimit) << 32;

  // The range of i whose destination pixel is inside the clip and whose sample is inside the source.
  Wide begin = std::max<Wide>(0, Wide{clipLo} - destLo);
  Wide end = std::min<Wide>(destSize, Wide{clipHi} - destLo);
  // The stride is zero when the span is 0 or smaller than the destination size in 32.32 units.
  // Then every sample sits at first, so either the whole span is readable or none of it is.
  if (stride == 0) {
    if (first < 0 || first >= limit) return false;
  } else if (!reversed) {
    // Forward walk: begin is the first i with first + i * step >= 0, which is ceil(-first / step);
    // end is the first i whose sample reaches limit. For example, first = -3 and step = 1 (in
    // pixels) gives begin 3.
    if (first < 0) begin = std::max(begin, CeilDiv(-first, step));
    end = std::min(end, limit - first <= 0 ? Wide{0} : CeilDiv(limit - first, step));
  } else {
    const Wide magnitude = -step;
    // Mirrored walk: the samples fall. first - i * m < limit needs i > (first - limit) / m, hence
    // the floor plus 1; first - i * m >= 0 needs i <= first / m, so end is floor(first / m) + 1.
    if (first >= limit) begin = std::max(begin, FloorDiv(first - limit, magnitude) + 1);
    end = std::min(end, first < 0 ? Wide{0} : FloorDiv(first, magnitude) + 1);
  }
  if (begin >= end) return false;

  // begin and end lie within [0, destSize] here, so these narrowing casts keep their values.
  out.destStart = static_cast<std::int32_t>(destLo + begin);
  out.count = static_cast<std::int32_t>(end - begin);
  // The walk advances to the first destination pixel that remains, so SourceIndex(0) reads that
  // pixel's sample.
  out.sourcePos = static_cast<std::int64_t>(first + begin * step);
  out.step = static_cast<std::int64_t>(step);
  return true;
}

bool MapBlit(const Surface& dest, const Rect& destRect, const Surface& source, const Rect& sourceRect,
             bool filtered, BlitGeometry& out) {
  const Point origin = dest.DrawOrigin();
  const Rect& clip = dest.Clip();
  // Only the destination rectangle moves by the draw origin; the source rectangle stays in source
  // coordinates.
  const Rect to = Offset(destRect, origin.x, origin.y);
  // Compared on the rectangles before clipping.
  out.sameSize = SameSize(destRect, sourceRect);
  // When the x axis fails, the y axis is not mapped, though out.x may already be written.
  return MapAxis(to.left, to.right, sourceRect.left, sourceRect.right, clip.left, clip.right, source.Width(),
                 filtered, out.x) &&
         MapAxis(to.top, to.bottom, sourceRect.top, sourceRect.bottom, clip.top, clip.bottom, source.Height(),
                 filtered, out.y);
}

bool MapFill(const Surface& dest, const Rect& destRect, Rect& out) {
  const Point origin = dest.DrawOrigin();
  out = Intersect(Offset(destRect, origin.x, origin.y), dest.Clip());
  return !out.IsEmpty();
}

// Absolute values let a mirrored rectangle match an unmirrored one of the same size.
bool SameSize(const Rect& destRect, const Rect& sourceRect) {
  return std::abs(std::int64_t{destRect.right} - destRect.left) ==
             std::abs(std::int64_t{sourceRect.right} - sourceRect.left) &&
         std::abs(std::int64_t{destRect.bottom} - destRect.top) ==
             std::abs(std::int64_t{sourceRect.bottom} - sourceRect.top);
}

bool CanFilter(const Rect& destRect, const Rect& sourceRect) {
  const std::int64_t sw = std::abs(std::int64_t{sourceRect.right} - sourceRect.left);
  const std::int64_t sh = std::abs(std::int64_t{sourceRect.bottom} - sourceRect.top);
  const std::int64_t dw = std::int64_t{destRect.right} - destRect.left;
  const std::int64_t dh = std::int64_t{destRect.bottom} - destRect.top;
  // The source must be at least 2 wide and high, because filtering steps over one pixel less. The
  // destination size is not made absolute, so a reversed destination fails. A source 10 wide needs
  // a destination at least 6 wide.
  return sw >= 2 && sh >= 2 && dw * 2 > sw && dh * 2 > sh;
}

}  // namespace tarvo::gfx
