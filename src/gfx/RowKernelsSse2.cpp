// The SSE2 row loops: four pixels a step. Compiled with -msse2 on x86.
#include "gfx/RowKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>
#include <utility>

namespace tarvo::gfx {
namespace {

struct Sse2 {
  using R = __m128i;
  static constexpr int kPixels = 4;
  // _mm_movemask_epi8 returns one bit per byte for 16 bytes, so 0xFFFF means every byte matched.
  static constexpr int kAllBytes = 0xFFFF;

  // The unaligned load and store forms are used, so pointers need no 16-byte alignment.
  static R Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(std::uint32_t* p, R v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  // Four mask bytes as one word, to test a run for empty or full coverage.
  static std::uint32_t MaskBits(const std::uint8_t* p) {
    std::uint32_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return bits;
  }
  // Four bytes widened to 32-bit lanes.
  static R LoadBytesAsLanes(const std::uint8_t* p) {
    // The four bytes go into the low lane of a register. Unpacking with zero twice widens each
    // byte to 16 bits and then to 32 bits, one pixel per lane.
    const R bytes = _mm_cvtsi32_si128(static_cast<int>(MaskBits(p)));
    const R zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
  }
  static R Zero() { return _mm_setzero_si128(); }
  static R Set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static R Set16(std::uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  // Only the low 16 bits of each product survive, so callers must keep products within 16 bits.
  static R Mul16(R a, R b) { return _mm_mullo_epi16(a, b); }
  static R Add16(R a, R b) { return _mm_add_epi16(a, b); }
  static R Sub16(R a, R b) { return _mm_sub_epi16(a, b); }
  // The subtraction saturates at 0 instead of wrapping.
  static R SubSatU16(R a, R b) { return _mm_subs_epu16(a, b); }
  // These compare lanes as signed 16-bit values.
  static R Max16(R a, R b) { return _mm_max_epi16(a, b); }
  static R Min16(R a, R b) { return _mm_min_epi16(a, b); }
  static R Add32(R a, R b) { return _mm_add_epi32(a, b); }
  static R Sll16(R a, int n) { return _mm_slli_epi16(a, n); }
  static R Srl16(R a, int n) { return _mm_srli_epi16(a, n); }
  static R Srl32(R a, int n) { return _mm_srli_epi32(a, n); }
  static R Sll32(R a, int n) { return _mm_slli_epi32(a, n); }
  static R And(R a, R b) { return _mm_and_si128(a, b); }
  static R Or(R a, R b) { return _mm_or_si128(a, b); }
  static R AndNot(R a, R b) { return _mm_andnot_si128(a, b); }
  // Each 32-bit lane becomes all ones where the two operands are equal and zero elsewhere.
  static R CmpEq32(R a, R b) { return _mm_cmpeq_epi32(a, b); }
  static int MoveMask8(R a) { return _mm_movemask_epi8(a); }
};

}  // namespace
}  // namespace tarvo::gfx

#include "gfx/RowKernelsSimd.inl"

namespace tarvo::gfx {

// The table is built once on the first call; later calls return the same pointer.
const RowKernels* Sse2RowKernels() {
  static const RowKernels kernels = SimdKernels<Sse2>::Make(PixelVariant::kSse2);
  return &kernels;
}

}  // namespace tarvo::gfx

#else

namespace tarvo::gfx {

// This build has no SSE2 loops, so the result must be tested for null before use.
const RowKernels* Sse2RowKernels() {
  return nullptr;
}

}  // namespace tarvo::gfx

#endif
