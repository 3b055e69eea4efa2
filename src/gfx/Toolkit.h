// The framework's process-wide services: the processor features that pick the pixel loops, the
// glyph rasterizer, and the shared 8-bit scratch surface that text is rendered into.
#pragma once

#include <cstdint>
#include <memory>

#include "cpu/CpuFeatures.h"

namespace tarvo::gfx {

class GlyphRasterizer;
class Surface;

// The families of pixel loops; every one gives the same pixels.
enum class PixelVariant { kPlain = 0, kSse2 = 1, kAvx2 = 2 };
inline constexpr int kPixelVariantCount = 3;

using tarvo::CpuFeatures;

bool VariantAvailable(PixelVariant variant, const CpuFeatures& features);
const char* VariantName(PixelVariant variant);

class Toolkit {
 public:
  // Made on first use, destroyed at process exit.
  static Toolkit& Instance();

  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  const CpuFeatures& Features() const { return features_; }
  // The fastest variant this processor runs.
  PixelVariant BestVariant() const;

  // The rasterizer fonts are made with (not owned); returns the previous one.
  GlyphRasterizer* SetRasterizer(GlyphRasterizer* rasterizer);
  GlyphRasterizer* Rasterizer() const { return rasterizer_; }

  // An 8-bit surface at least width x height: the current one if it is large enough both ways, else
  // a new one of exactly that size (the old one is destroyed first). None when it cannot be made.
  Surface* ScratchSurface(std::int32_t width, std::int32_t height);

 private:
  Toolkit();
  ~Toolkit();

  CpuFeatures features_;
  GlyphRasterizer* rasterizer_ = nullptr;
  std::unique_ptr<Surface> scratch_;
};

}  // namespace tarvo::gfx
