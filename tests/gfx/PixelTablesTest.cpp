// The shared tables: entries worked out by hand, and over every input (pair) the properties that pin
// each table down without repeating the arithmetic that builds it.
#include "gfx/PixelTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace tarvo::gfx {
namespace {

TEST(PixelTables, SplatRepeatsTheByteInAllFour) {
  const PixelTables& t = Tables();
  EXPECT_EQ(t.splat[0], 0x00000000u);
  EXPECT_EQ(t.splat[1], 0x01010101u);
  EXPECT_EQ(t.splat[0x7F], 0x7F7F7F7Fu);
  EXPECT_EQ(t.splat[0xA5], 0xA5A5A5A5u);
  EXPECT_EQ(t.splat[0xFF], 0xFFFFFFFFu);
  for (std::uint32_t v = 0; v < 256; ++v) {
    for (int shift = 0; shift < 32; shift += 8) ASSERT_EQ((t.splat[v] >> shift) & 0xFF, v) << v;
  }
}

TEST(PixelTables, WeightsCountAlphaPlusOneAndTheCutoffDropsFaintAlphas) {
  const PixelTables& t = Tables();
  struct Entry {
    int alpha;
    int weight;
    int cutoff;
  };
  for (const Entry& e :
       {Entry{0, 0, 0}, Entry{1, 2, 0}, Entry{2, 3, 0}, Entry{3, 4, 4}, Entry{4, 5, 5}, Entry{127, 128, 128},
        Entry{128, 129, 129}, Entry{254, 255, 255}, Entry{255, 256, 256}}) {
    EXPECT_EQ(t.weight[e.alpha], e.weight) << e.alpha;
    EXPECT_EQ(t.weightCutoff[e.alpha], e.cutoff) << e.alpha;
  }
  // From alpha 1 on every step adds one, and the cutoff table follows from alpha 3 on.
  for (int v = 2; v < 256; ++v) ASSERT_EQ(t.weight[v] - t.weight[v - 1], 1) << v;
  for (int v = 3; v < 256; ++v) ASSERT_EQ(t.weightCutoff[v], t.weight[v]) << v;
}

TEST(PixelTables, ClampKeepsBytesAndStopsAtTheEnds) {
  const PixelTables& t = Tables();
  struct Entry {
    int in;
    int out;
  };
  for (const Entry& e :
       {Entry{-768, 0}, Entry{-256, 0}, Entry{-1, 0}, Entry{0, 0}, Entry{1, 1}, Entry{128, 128},
        Entry{255, 255}, Entry{256, 255}, Entry{511, 255}, Entry{1023, 255}}) {
    EXPECT_EQ(t.Clamp(e.in), e.out) << e.in;
  }
  // Over the whole range: never falling, never jumping, and a byte comes out as it went in.
  for (int i = PixelTables::kClampLow + 1; i <= PixelTables::kClampHigh; ++i) {
    const int step = t.Clamp(i) - t.Clamp(i - 1);
    ASSERT_TRUE(step == 0 || step == 1) << i;
  }
  for (int i = 0; i < 256; ++i) ASSERT_EQ(t.Clamp(i), i) << i;
}

using PairTable = std::array<std::array<std::uint8_t, 256>, 256> PixelTables::*;

struct PairEntry {
  const char* table;
  PairTable member;
  int first;
  int second;
  int value;
};

TEST(PixelTables, PairTablesGiveTheHandWorkedEntries) {
  constexpr PairTable kMul = &PixelTables::mul;
  constexpr PairTable kOverAlpha = &PixelTables::overAlpha;
  constexpr PairTable kOverWeight = &PixelTables::overWeight;
  const PairEntry entries[] = {
      // mul[i][j], i x j / 255 rounded: 128 x 255 / 255 = 128; 1 x 127 / 255 = 0.498 rounds down,
      // 1 x 128 / 255 = 0.502 up; 16 x 16 / 255 = 1.004; 100 x 200 / 255 = 78.43;
      // 200 x 250 / 255 = 196.08; 255 x 255 / 255 = 255.
      {"mul", kMul, 0, 200, 0},
      {"mul", kMul, 128, 255, 128},
      {"mul", kMul, 1, 127, 0},
      {"mul", kMul, 1, 128, 1},
      {"mul", kMul, 16, 16, 1},
      {"mul", kMul, 100, 200, 78},
      {"mul", kMul, 200, 250, 196},
      {"mul", kMul, 255, 255, 255},
      // overAlpha[d][s], d + s x (255 - d) / 255 cut down: 128 + 128 x 127 / 255 = 128 + 63.75;
      // 200 + 100 x 55 / 255 = 200 + 21.57; 1 + 254 x 254 / 255 = 1 + 253.004; 254 + 1 x 1 / 255.
      {"overAlpha", kOverAlpha, 0, 0, 0},
      {"overAlpha", kOverAlpha, 0, 77, 77},
      {"overAlpha", kOverAlpha, 77, 0, 77},
      {"overAlpha", kOverAlpha, 128, 128, 191},
      {"overAlpha", kOverAlpha, 200, 100, 221},
      {"overAlpha", kOverAlpha, 1, 254, 254},
      {"overAlpha", kOverAlpha, 254, 1, 254},
      {"overAlpha", kOverAlpha, 255, 3, 255},
      {"overAlpha", kOverAlpha, 3, 255, 255},
      // overWeight[d][s], the share 255 x s / (s + d x (1 - s)) in fractions, i.e.
      // 255 x 255 x s / (255 s + d (255 - s)), cut down: d 128, s 128: 8323200 / 48896 = 170.2;
      // d 64, s 192: 12484800 / 52992 = 235.6; d 200, s 50: 3251250 / 53750 = 60.5;
      // d 1, s 1: 65025 / 509 = 127.8; d 10, s 1: 65025 / 2795 = 23.3. Over nothing (d 0) it is all.
      {"overWeight", kOverWeight, 0, 0, 255},
      {"overWeight", kOverWeight, 0, 90, 255},
      {"overWeight", kOverWeight, 90, 0, 0},
      {"overWeight", kOverWeight, 128, 128, 170},
      {"overWeight", kOverWeight, 64, 192, 235},
      {"overWeight", kOverWeight, 200, 50, 60},
      {"overWeight", kOverWeight, 1, 1, 127},
      {"overWeight", kOverWeight, 10, 1, 23},
  };
  const PixelTables& t = Tables();
  for (const PairEntry& e : entries) {
    EXPECT_EQ((t.*e.member)[e.first][e.second], e.value)
        << e.table << "[" << e.first << "][" << e.second << "]";
  }
}

TEST(PixelTables, MulIsTheRoundedProductOfTwoFractions) {
  const PixelTables& t = Tables();
  // Over every pair: symmetric, 255 is one, and the nearest whole number to i x j / 255 (within half
  // of 255 of the exact product; halves never occur since 255 is odd).
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(t.mul[i][255], i);
    for (int j = 0; j < 256; ++j) {
      ASSERT_EQ(t.mul[i][j], t.mul[j][i]) << i << " * " << j;
      ASSERT_LE(std::abs(255 * t.mul[i][j] - i * j), 127) << i << " * " << j;
    }
  }
}

TEST(PixelTables, OverAlphaIsTheUnionOfCoverage) {
  const PixelTables& t = Tables();
  for (int d = 0; d < 256; ++d) {
    for (int s = 0; s < 256; ++s) {
      // The exact union d + s x (255 - d) / 255, in 255ths, cut down to a whole number.
      const int exact = 255 * d + s * (255 - d);
      const int shortfall = exact - 255 * t.overAlpha[d][s];
      ASSERT_TRUE(shortfall >= 0 && shortfall < 255) << d << " " << s;
      // Compositing never lowers coverage, and an opaque source makes the result opaque.
      ASSERT_GE(t.overAlpha[d][s], d);
      ASSERT_GE(t.overAlpha[d][s], s);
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
      // Never above the exact share and at most one below it; the table's floating-point route
      // may truncate an exact whole share (255 for an opaque source) to one less.
      const std::int64_t numerator = std::int64_t{255} * 255 * s;
      const std::int64_t denominator = std::int64_t{255} * s + std::int64_t{d} * (255 - s);
      const std::int64_t share = t.overWeight[d][s];
      ASSERT_LE(share * denominator, numerator) << d << " " << s;
      ASSERT_GE((share + 1) * denominator, numerator) << d << " " << s;
    }
    // No source leaves the destination alone; an opaque source all but replaces it.
    EXPECT_GE(t.overWeight[d][255], 254) << d;
    if (d > 0) {
      EXPECT_EQ(t.overWeight[d][0], 0) << d;
    }
  }
}

}  // namespace
}  // namespace tarvo::gfx
