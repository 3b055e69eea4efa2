// Small helpers for the pixel tests: surfaces made and filled in one line, seeded random contents
// with a realistic mix of alphas, and whole-surface comparison.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "gfx/Surface.h"

namespace tarvo::gfx::test {

inline std::unique_ptr<Surface> MakeSurface(int depth, std::int32_t width, std::int32_t height,
                                            std::uint32_t fill = 0) {
  auto surface = std::make_unique<Surface>(depth);
  if (surface->Create(width, height) == 0) return nullptr;
  surface->FillRect(nullptr, fill);
  return surface;
}

// A pixel whose alpha is opaque, transparent or partial about a third of the time each, so the
// loops' shortcuts for whole runs and their general path are all taken.
inline std::uint32_t Next(std::mt19937& rng) {
  return static_cast<std::uint32_t>(rng());
}

inline std::uint32_t RandomPixel(std::mt19937& rng) {
  const std::uint32_t colour = Next(rng) & 0x00FFFFFFu;
  switch (Next(rng) % 3) {
    case 0:
      return colour | 0xFF000000u;
    case 1:
      return colour;
    default:
      return colour | ((Next(rng) & 0xFFu) << 24);
  }
}

// Runs of equal alpha class, as real images have, mixed with single pixels.
inline void FillRandom(Surface& surface, std::uint32_t seed) {
  std::mt19937 rng(seed);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    std::int32_t x = 0;
    while (x < surface.Width()) {
      const std::int32_t run = static_cast<std::int32_t>(Next(rng) % 24) + 1;
      const std::uint32_t kind = Next(rng) % 3;
      for (std::int32_t i = 0; i < run && x < surface.Width(); ++i, ++x) {
        std::uint32_t pixel = RandomPixel(rng);
        if (kind == 0) pixel |= 0xFF000000u;
        if (kind == 1) pixel &= 0x00FFFFFFu;
        if (surface.Depth() == 8) {
          *surface.PixelAddress(x, y) = static_cast<std::uint8_t>(kind == 1 ? 0 : pixel);
        } else {
          surface.Row32(y)[x] = pixel;
        }
      }
    }
  }
}

inline std::vector<std::uint32_t> Pixels(const Surface& surface) {
  std::vector<std::uint32_t> out;
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) out.push_back(surface.GetPixel(x, y));
  }
  return out;
}

inline void CopyPixels(const Surface& from, Surface& to) {
  for (std::int32_t y = 0; y < from.Height(); ++y) {
    for (std::int32_t x = 0; x < from.Width(); ++x) {
      if (to.Depth() == 8) {
        *to.PixelAddress(x, y) = static_cast<std::uint8_t>(from.GetPixel(x, y));
      } else {
        to.Row32(y)[x] = from.GetPixel(x, y);
      }
    }
  }
}

}  // namespace tarvo::gfx::test
