// The process-wide toolkit: processor features, the rasterizer and the text scratch surface.
#include "gfx/Toolkit.h"

#include "gfx/Surface.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace tarvo::gfx {

CpuFeatures DetectCpuFeatures() {
  CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return features;
  features.sse2 = (edx & bit_SSE2) != 0;
  const bool osSavesYmm = (ecx & bit_OSXSAVE) != 0 && (ecx & bit_AVX) != 0;
  if (osSavesYmm) {
    // The operating system must save the YMM registers, or AVX2 code faults.
    unsigned xcrLow = 0, xcrHigh = 0;
    __asm__("xgetbv" : "=a"(xcrLow), "=d"(xcrHigh) : "c"(0));
    const bool ymmEnabled = (xcrLow & 0x6) == 0x6;
    if (ymmEnabled && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0) {
      features.avx2 = (ebx & bit_AVX2) != 0;
    }
  }
#endif
  return features;
}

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

Toolkit::Toolkit() : features_(DetectCpuFeatures()) {}

Toolkit::~Toolkit() = default;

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

Surface* Toolkit::ScratchSurface(std::int32_t width, std::int32_t height) {
  if (scratch_ && scratch_->Width() >= width && scratch_->Height() >= height) return scratch_.get();
  scratch_.reset();
  auto fresh = std::make_unique<Surface>(8);
  if (fresh->Create(width, height) == 0) return nullptr;
  scratch_ = std::move(fresh);
  return scratch_.get();
}

}  // namespace tarvo::gfx
