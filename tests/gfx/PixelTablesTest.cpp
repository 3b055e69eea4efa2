// The shared tables against their definitions, over every input (pair).
#include "gfx/PixelTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::gfx {
namespace {

TEST(PixelTables, SplatWeightAndClampOverEveryInput) {
  const PixelTables& t = Tables();
  for (std::uint32_t v = 0; v < 256; ++v) {
    EXPECT_EQ(t.splat[v], (v << 24) | (v << 16) | (v << 8) | v);
    EXPECT_EQ(t.weight[v], v == 0 ? 0u : v + 1);
    EXPECT_EQ(t.weightCutoff[v], v < 3 ? 0u : v + 1);
  }
  EXPECT_EQ(t.weight[255], 256);
  for (int i = PixelTables::kClampLow; i <= PixelTables::kClampHigh; ++i) {
    EXPECT_EQ(t.Clamp(i), i < 0 ? 0 : (i > 255 ? 255 : i)) << i;
  }
}

TEST(PixelTables, MulIsTheRoundedProductOfTwoFractions) {
  const PixelTables& t = Tables();
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 256; ++j) {
      // Rounded to nearest, exact halves never occur since 255 is odd.
      const int expected = static_cast<int>(std::floor(i * j / 255.0 + 0.5));
      ASSERT_EQ(t.mul[i][j], expected) << i << " * " << j;
    }
  }
  EXPECT_EQ(t.mul[128][255], 128);
}

TEST(PixelTables, OverAlphaIsTheUnionOfCoverage) {
  const PixelTables& t = Tables();
  for (int d = 0; d < 256; ++d) {
    for (int s = 0; s < 256; ++s) {
      const int expected = std::min(255, d + (s * (255 - d)) / 255);
      ASSERT_EQ(t.overAlpha[d][s], expected) << d << " " << s;
      // Compositing never lowers coverage, and an opaque source makes the result opaque.
      ASSERT_GE(t.overAlpha[d][s], d);
      if (s == 255) {
        ASSERT_EQ(t.overAlpha[d][s], 255);
      }
    }
  }
}

TEST(PixelTables, OverWeightIsTheSourceShareOfTheResult) {
  const PixelTables& t = Tables();
  for (int d = 0; d < 256; ++d) {
    for (int s = 0; s < 256; ++s) {
      if (d == 0) {
        ASSERT_EQ(t.overWeight[d][s], 255) << s;
        continue;
      }
      // 255 * s / (s + d * (1 - s)) in fractions; the table truncates, so allow the rounding of the
      // floating-point route it takes.
      const double sf = s / 255.0;
      const double df = d / 255.0;
      const double share = std::min(255.0, 255.0 * sf / (sf + df * (1.0 - sf)));
      ASSERT_NEAR(t.overWeight[d][s], share, 1.0) << d << " " << s;
      ASSERT_LE(t.overWeight[d][s], share + 1e-9) << d << " " << s;
    }
    // No source leaves the destination alone; an opaque source all but replaces it (the floating
    // route truncates 254.99.. for some d).
    EXPECT_GE(t.overWeight[d][255], 254) << d;
    if (d > 0) {
      EXPECT_EQ(t.overWeight[d][0], 0) << d;
    }
  }
}

}  // namespace
}  // namespace tarvo::gfx
