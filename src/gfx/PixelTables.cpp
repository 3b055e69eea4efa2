// Builds the shared pixel tables.
#include "gfx/PixelTables.h"

#include <algorithm>
#include <memory>

namespace tarvo::gfx {
namespace {

// Adding 127 before the integer division rounds to the nearest value instead of down. For example,
// 128 and 128 give (16384 + 127) / 255 = 64, and 255 with any j gives exactly j.
std::uint8_t MulFormula(int i, int j) {
  return static_cast<std::uint8_t>((i * j + 127) / 255);
}

// The destination alpha plus the source's share of what is still uncovered, capped at 255. For
// example, d = 128 and s = 128 give 128 + 128 * 127 / 255 = 191.
std::uint8_t OverAlphaFormula(int d, int s) {
  return static_cast<std::uint8_t>(std::min(255, d + (s * (255 - d)) / 255));
}

// A transparent destination returns 255 early, so the division by d / 255 never sees zero. For an
// opaque destination the result equals s: d = 255 and s = 128 give f = e and share 128. For d =
// 128 and s = 128, f = 1.0 and share = 255 / 1.498, which truncates to 170.
std::uint8_t OverWeightFormula(int d, int s) {
  if (d == 0) return 255;
  const double e = s / 255.0;
  const double f = e / (d / 255.0);
  const double share = f / (f + 1.0 - e) * 255.0;
  return static_cast<std::uint8_t>(std::min(255.0, share));
}

// The three 256 x 256 byte tables come to 192 KiB, so the struct is built on the heap rather than
// as a local.
std::unique_ptr<PixelTables> BuildTables() {
  auto t = std::make_unique<PixelTables>();
  for (int v = 0; v < 256; ++v) {
    t->splat[v] = static_cast<std::uint32_t>(v) * 0x01010101u;
    t->weight[v] = static_cast<std::uint16_t>(v == 0 ? 0 : v + 1);
    // Alphas 0, 1 and 2 all give weight 0, so nearly transparent pixels leave the destination
    // untouched. From 3 on, the value is v + 1, as in weight.
    t->weightCutoff[v] = static_cast<std::uint16_t>(v < 3 ? 0 : v + 1);
  }
  // The loop runs over 1792 entries, and entry i - kClampLow holds i limited to 0..255, so Clamp()
  // needs no branches.
  for (int i = PixelTables::kClampLow; i <= PixelTables::kClampHigh; ++i) {
    t->clampTable[static_cast<std::size_t>(i - PixelTables::kClampLow)] =
        static_cast<std::uint8_t>(std::clamp(i, 0, 255));
  }
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 256; ++j) {
      t->mul[i][j] = MulFormula(i, j);
      t->overAlpha[i][j] = OverAlphaFormula(i, j);
      t->overWeight[i][j] = OverWeightFormula(i, j);
    }
  }
  return t;
}

}  // namespace

// The function-local static is initialised once on first call, and the language makes that
// initialisation thread-safe. The returned reference stays valid for the rest of the program.
const PixelTables& Tables() {
  static const std::unique_ptr<PixelTables> tables = BuildTables();
  return *tables;
}

}  // namespace tarvo::gfx
