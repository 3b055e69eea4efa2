// The lookup tables the pixel loops share, computed once. Values are 0-255 unless said otherwise.
#pragma once

#include <array>
#include <cstdint>

namespace tarvo::gfx {

struct PixelTables {
  static constexpr int kClampLow = -768;
  static constexpr int kClampHigh = 1023;

  // splat[v] = v repeated in all four bytes.
  std::array<std::uint32_t, 256> splat;
  // clamp[i - kClampLow] = i limited to 0-255, for i = -768 .. 1023.
  std::array<std::uint8_t, kClampHigh - kClampLow + 1> clampTable;
  // weight[a]: 0 for 0, a + 1 otherwise, so 255 gives 256 and the source replaces the destination.
  std::array<std::uint16_t, 256> weight;
  // As weight, but alphas below 3 count as 0.
  std::array<std::uint16_t, 256> weightCutoff;
  // mul[i][j] = (i * j + 127) / 255: the rounded product of two fractions.
  std::array<std::array<std::uint8_t, 256>, 256> mul;
  // overAlpha[d][s]: the alpha of alpha s composited over alpha d.
  std::array<std::array<std::uint8_t, 256>, 256> overAlpha;
  // overWeight[d][s]: the share of the source colour in an "over" result, 255 for d = 0.
  std::array<std::array<std::uint8_t, 256>, 256> overWeight;

  std::uint8_t Clamp(int i) const { return clampTable[static_cast<std::size_t>(i - kClampLow)]; }
};

// The one set of tables, built on first use.
const PixelTables& Tables();

}  // namespace tarvo::gfx
