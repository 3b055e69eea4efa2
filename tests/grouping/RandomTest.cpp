// The generator's draws and the seed sources.
#include <gtest/gtest.h>

#include <chrono>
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

// Seconds since 1970 plus the same instant's milliseconds, so two runs within a second still differ.
TEST(SeedSource, ClockSeedIsSecondsPlusMilliseconds) {
  using namespace std::chrono;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::uint32_t seed = ClockSeed().Seed();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    if (before / 1000 != after / 1000) continue;  // a second boundary in between: try again
    const auto seconds = before / 1000;
    EXPECT_GE(seed, static_cast<std::uint32_t>(seconds + before % 1000));
    EXPECT_LE(seed, static_cast<std::uint32_t>(seconds + after % 1000));
    return;
  }
  FAIL() << "never read the clock twice within one second";
}

}  // namespace
}  // namespace tarvo
