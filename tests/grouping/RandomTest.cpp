// The generator's draws and the seed sources.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grouping/Random.h"

namespace tarvo {
namespace {

TEST(LinearCongruential, GivesTheKnownSequenceForSeedOne) {
  LinearCongruential random(1);
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(random.Draw());
  EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(LinearCongruential, WrapsModuloTwoToThe32AndStaysInRange) {
  // The product overflows 32 bits; the draw must match the 64-bit product reduced modulo 2^32.
  const std::uint32_t seed = 0xFFFFFFFFu;
  const std::uint64_t next = (std::uint64_t{seed} * 214013u + 2531011u) & 0xFFFFFFFFu;
  LinearCongruential random(seed);
  EXPECT_EQ(random.Draw(), static_cast<int>((next >> 16) & 0x7FFF));
  for (int i = 0; i < 10000; ++i) {
    const int value = random.Draw();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

TEST(LinearCongruential, ReseedingRestartsTheSequence) {
  LinearCongruential random(7);
  const int first = random.DrawBelow(1000);
  random.Draw();
  random.Seed(7);
  EXPECT_EQ(random.DrawBelow(1000), first);
}

TEST(SeedSource, FixedSeedAlwaysGivesItsNumber) {
  FixedSeed seeds(123456789u);
  EXPECT_EQ(seeds.Seed(), 123456789u);
  EXPECT_EQ(seeds.Seed(), 123456789u);
}

}  // namespace
}  // namespace tarvo
