// Small helpers shared by the drawing-tree tests: opaque test pictures and what a memory screen shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/MemoryWindowPort.h"
#include "gfx/Surface.h"

namespace tarvo::gfx::test {

// A 32-bit surface filled with one colour.
inline std::unique_ptr<Surface> SolidSurface(int32_t width, int32_t height, uint32_t colour) {
  auto surface = std::make_unique<Surface>(32);
  surface->Create(width, height);
  surface->FillRect(nullptr, colour);
  return surface;
}

// Which 32 x 8 tiles of the screen the recorded copies touched: '#' copied, '.' not; one line a row.
inline std::string CopiedTiles(const MemoryWindowPort& port) {
  const int32_t columns = (port.ClientWidth() + 31) / 32;
  const int32_t rows = (port.ClientHeight() + 7) / 8;
  std::string picture(static_cast<size_t>(rows * (columns + 1)), '.');
  for (int32_t row = 0; row < rows; ++row) picture[static_cast<size_t>(row * (columns + 1) + columns)] = '\n';
  for (const Rect& copy : port.Copies()) {
    for (int32_t row = copy.top / 8; row < (copy.bottom + 7) / 8; ++row) {
      for (int32_t column = copy.left / 32; column < (copy.right + 31) / 32; ++column) {
        picture[static_cast<size_t>(row * (columns + 1) + column)] = '#';
      }
    }
  }
  return picture;
}

// The first pixel where two screens of the same size differ, as "x,y a b"; empty when they agree.
inline std::string FirstDifference(const MemoryWindowPort& a, const MemoryWindowPort& b) {
  for (int32_t y = 0; y < a.ClientHeight(); ++y) {
    for (int32_t x = 0; x < a.ClientWidth(); ++x) {
      if (a.ScreenPixel(x, y) != b.ScreenPixel(x, y)) {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(a.ScreenPixel(x, y)) + " " +
               std::to_string(b.ScreenPixel(x, y));
      }
    }
  }
  return {};
}

}  // namespace tarvo::gfx::test
