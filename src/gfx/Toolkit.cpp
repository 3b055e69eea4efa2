// The process-wide toolkit: processor features, the rasterizer and the text scratch surface.
#include "gfx/Toolkit.h"

#include "gfx/Surface.h"

namespace tarvo::gfx {

// Only kPlain is always available. kAvx2 needs both the avx2 and the sse2 flag. A value outside
// the enum falls past the switch and counts as unavailable.
bool VariantAvailable(PixelVariant variant, const CpuFeatures& features) {
  switch (variant) {
    case PixelVariant::kPlain:
      return true;
    case PixelVariant::kSse2:
      return features.sse2;
    case PixelVariant::kAvx2:
      return features.avx2 && features.sse2;
  }
  return false;
}

// A value outside the enum falls past the switch and gets "?".
const char* VariantName(PixelVariant variant) {
  switch (variant) {
    case PixelVariant::kPlain:
      return "plain";
    case PixelVariant::kSse2:
      return "sse2";
    case PixelVariant::kAvx2:
      return "avx2";
  }
  return "?";
}

Toolkit& Toolkit::Instance() {
  static Toolkit toolkit;
  return toolkit;
}

Toolkit::Toolkit() : features_(ProcessorFeatures()) {}

Toolkit::~Toolkit() = default;

// The variants are tried from fastest to plainest and the first available one wins, so a processor
// with SSE2 but not AVX2 gets kSse2.
PixelVariant Toolkit::BestVariant() const {
  if (VariantAvailable(PixelVariant::kAvx2, features_)) return PixelVariant::kAvx2;
  if (VariantAvailable(PixelVariant::kSse2, features_)) return PixelVariant::kSse2;
  return PixelVariant::kPlain;
}

GlyphRasterizer* Toolkit::SetRasterizer(GlyphRasterizer* rasterizer) {
  GlyphRasterizer* previous = rasterizer_;
  rasterizer_ = rasterizer;
  return previous;
}

// The current surface is reused only when it is large enough in both directions. With a 200x20
// surface, a 100x30 request fails on height and gets a new surface of exactly 100x30. A later
// 200x20 request then replaces that one as well.
Surface* Toolkit::ScratchSurface(std::int32_t width, std::int32_t height) {
  if (scratch_ && scratch_->Width() >= width && scratch_->Height() >= height) return scratch_.get();
  // The old surface is released before the new one is made. If Create then refuses (for example
  // for a size of zero or less), scratch_ stays empty and the call returns null.
  scratch_.reset();
  auto fresh = std::make_unique<Surface>(8);
  if (fresh->Create(width, height) == 0) return nullptr;
  scratch_ = std::move(fresh);
  return scratch_.get();
}

}  // namespace tarvo::gfx
