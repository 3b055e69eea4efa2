// The AVX2 row loops: eight pixels a step. Compiled with -mavx2 on x86; run only where the processor
// and the operating system support AVX2.
#include "gfx/RowKernels.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstring>
#include <utility>

namespace tarvo::gfx {
namespace {

// These are the AVX2 primitives that the SimdKernels template from RowKernelsSimd.inl is
// instantiated with, so the same loop bodies run on 256-bit registers holding eight 32-bit pixels.
struct Avx2 {
  using R = __m256i;
  static constexpr int kPixels = 8;
  // _mm256_movemask_epi8 gives one bit per byte for 32 bytes. When every byte is set, the int
  // result is -1, which is the value a loop compares against to detect that all lanes matched.
  static constexpr int kAllBytes = -1;

  // The unaligned load and store forms are used, so rows and buffers need no particular alignment.
  static R Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(std::uint32_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  // Eight mask bytes are read as one 64-bit word, so a whole step can be tested for all-zero or
  // all-255 coverage with one comparison. memcpy avoids alignment and aliasing problems.
  static std::uint64_t MaskBits(const std::uint8_t* p) {
    std::uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return bits;
  }
  // Eight bytes are loaded through _mm_loadl_epi64, and each is zero-extended into its own 32-bit
  // lane, one per pixel.
  static R LoadBytesAsLanes(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  static R Zero() { return _mm256_setzero_si256(); }
  static R Set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static R Set16(std::uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  // Only the low 16 bits of each product are kept, so the operands must keep their products within
  // 16 bits.
  static R Mul16(R a, R b) { return _mm256_mullo_epi16(a, b); }
  static R Add16(R a, R b) { return _mm256_add_epi16(a, b); }
  static R Sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
  // The subtraction saturates at 0 instead of wrapping.
  static R SubSatU16(R a, R b) { return _mm256_subs_epu16(a, b); }
  // These compare lanes as signed 16-bit values.
  static R Max16(R a, R b) { return _mm256_max_epi16(a, b); }
  static R Min16(R a, R b) { return _mm256_min_epi16(a, b); }
  static R Add32(R a, R b) { return _mm256_add_epi32(a, b); }
  static R Sll16(R a, int n) { return _mm256_slli_epi16(a, n); }
  static R Srl16(R a, int n) { return _mm256_srli_epi16(a, n); }
  static R Srl32(R a, int n) { return _mm256_srli_epi32(a, n); }
  static R Sll32(R a, int n) { return _mm256_slli_epi32(a, n); }
  static R And(R a, R b) { return _mm256_and_si256(a, b); }
  static R Or(R a, R b) { return _mm256_or_si256(a, b); }
  static R AndNot(R a, R b) { return _mm256_andnot_si256(a, b); }
  static R CmpEq32(R a, R b) { return _mm256_cmpeq_epi32(a, b); }
  static int MoveMask8(R a) { return _mm256_movemask_epi8(a); }
};

}  // namespace
}  // namespace tarvo::gfx

#include "gfx/RowKernelsSimd.inl"

namespace tarvo::gfx {

// The table is built once on the first call, and the same pointer is returned after that.
const RowKernels* Avx2RowKernels() {
  static const RowKernels kernels = SimdKernels<Avx2>::Make(PixelVariant::kAvx2);
  return &kernels;
}

}  // namespace tarvo::gfx

#else

namespace tarvo::gfx {

// This build has no AVX2 loops, so callers must test for null before using the result.
const RowKernels* Avx2RowKernels() {
  return nullptr;
}

}  // namespace tarvo::gfx

#endif
