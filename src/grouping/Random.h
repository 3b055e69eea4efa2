// The grouping run's random numbers: a 32-bit linear congruential generator, and where its seed comes
// from. The program seeds from the clock; tests and the command-line tool give a fixed number.
#pragma once

#include <cstdint>

namespace tarvo {

class LinearCongruential {
 public:
  explicit LinearCongruential(std::uint32_t seed = 0) : state_(seed) {}

  void Seed(std::uint32_t seed) { state_ = seed; }

  // One draw: a value 0 .. 32767. Unsigned arithmetic wraps modulo 2^32 as the generator needs.
  int Draw() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

  // One draw, taken modulo `n` (n > 0).
  int DrawBelow(int n) { return Draw() % n; }

 private:
  std::uint32_t state_;
};

class SeedSource {
 public:
  virtual ~SeedSource() = default;
  virtual std::uint32_t Seed() = 0;
};

// The current time as whole seconds since 1970-01-01 00:00 UTC plus that instant's milliseconds.
class ClockSeed final : public SeedSource {
 public:
  std::uint32_t Seed() override;
};

class FixedSeed final : public SeedSource {
 public:
  explicit FixedSeed(std::uint32_t seed) : seed_(seed) {}
  std::uint32_t Seed() override { return seed_; }

 private:
  std::uint32_t seed_;
};

}  // namespace tarvo
