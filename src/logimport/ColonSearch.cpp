// Searching backwards for ':' followed by a line end, 64 bytes a step where the processor allows.
#include "logimport/ColonSearch.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "cpu/CpuFeatures.h"

namespace tarvo {
namespace {

constexpr bool IsColonAtLineEnd(const char* bytes, std::size_t i) {
  // Reads the byte after i, so bytes[i + 1] must be readable.
  return bytes[i] == ':' && (bytes[i + 1] == '\n' || bytes[i + 1] == '\r');
}

constexpr bool IsCandidate(const char* bytes, std::size_t i, bool whoHeadersOnly) {
  return IsColonAtLineEnd(bytes, i) &&
         (!whoHeadersOnly || i < kWhoHeaderLead || bytes[i - kWhoHeaderLead] == 'P');
}

// Where a vector step may start: far enough in for the 'P' before it to be readable.
constexpr std::size_t Lead(bool whoHeadersOnly) {
  // Without the header filter there is no look-behind, so vector steps may reach position 0.
  return whoHeadersOnly ? kWhoHeaderLead : 0;
}

}  // namespace

namespace {

std::size_t FindLastColonBeforeLineEndPlain(const char* bytes, std::size_t limit, bool whoHeadersOnly) {
  // Walks from limit - 1 down to 0 and returns the first hit, which is the highest matching
  // position. A limit of 0 gives kNoColon at once.
  for (std::size_t i = limit; i > 0; --i) {
    if (IsCandidate(bytes, i - 1, whoHeadersOnly)) return i - 1;
  }
  return kNoColon;
}

#if defined(__x86_64__)

// One bit per position i of the 32 at `at` where bytes[i] is ':' and bytes[i + 1] a line end (and, for
// /who headers only, bytes[i - 20] a 'P').
__attribute__((target("avx2"))) inline std::uint32_t ColonMask32(const char* at, bool whoHeadersOnly) {
  const __m256i colon = _mm256_set1_epi8(':');
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  const __m256i carriageReturn = _mm256_set1_epi8('\r');
  __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  // The load shifted by one byte pairs each position with its successor, so a ':' on the block's
  // last byte is tested against the byte just past the block.
  __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  __m256i lineEnd =
      _mm256_or_si256(_mm256_cmpeq_epi8(next, lineFeed), _mm256_cmpeq_epi8(next, carriageReturn));
  __m256i found = _mm256_and_si256(_mm256_cmpeq_epi8(here, colon), lineEnd);
  if (whoHeadersOnly) {
    __m256i lead = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - kWhoHeaderLead));
    found = _mm256_and_si256(found, _mm256_cmpeq_epi8(lead, _mm256_set1_epi8('P')));
  }
  // movemask takes the top bit of each byte, so bit k stands for position at + k.
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

__attribute__((target("avx2"))) std::size_t FindLastColonAvx2(const char* bytes, std::size_t limit,
                                                              bool whoHeadersOnly) {
  // Steps down through 64-byte blocks that end at end. The upper 32 bytes are tested first,
  // because the search wants the last match.
  std::size_t end = limit;
  // Each step keeps at at or above the lead, so the look-behind load never reads before bytes.
  while (end >= 64 + Lead(whoHeadersOnly)) {
    std::size_t at = end - 64;
    std::uint32_t high = ColonMask32(bytes + at + 32, whoHeadersOnly);
    std::uint32_t low = ColonMask32(bytes + at, whoHeadersOnly);
    if ((high | low) != 0) {
      // The highest set bit is the last match. A high mask of 0x5 has 29 leading zeros, and 31 -
      // 29 = 2 gives position at + 34.
      if (high != 0) return at + 32 + 31 - static_cast<std::size_t>(__builtin_clz(high));
      return at + 31 - static_cast<std::size_t>(__builtin_clz(low));
    }
    end = at;
  }
  // The front bytes, fewer than 64 plus the lead, go to the plain loop.
  return FindLastColonBeforeLineEndPlain(bytes, end, whoHeadersOnly);
}

// Two 64-byte masks a step; the mask registers make the pairing of ':' with the next byte cheap.
__attribute__((target("avx512f,avx512bw"))) std::size_t FindLastColonAvx512(const char* bytes,
                                                                            std::size_t limit,
                                                                            bool whoHeadersOnly) {
  const __m512i colon = _mm512_set1_epi8(':');
  const __m512i lineFeed = _mm512_set1_epi8('\n');
  const __m512i carriageReturn = _mm512_set1_epi8('\r');
  const __m512i p = _mm512_set1_epi8('P');
  // Same test as ColonMask32, but over 64 positions, with the result produced straight into a mask
  // register.
  auto maskAt = [&](const char* at) __attribute__((target("avx512f,avx512bw"))) {
    __m512i here = _mm512_loadu_si512(at);
    __m512i next = _mm512_loadu_si512(at + 1);
    __mmask64 found = _mm512_cmpeq_epi8_mask(here, colon) &
                      (_mm512_cmpeq_epi8_mask(next, lineFeed) | _mm512_cmpeq_epi8_mask(next, carriageReturn));
    if (whoHeadersOnly) found &= _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at - kWhoHeaderLead), p);
    return found;
  };
  std::size_t end = limit;
  while (end >= 128 + Lead(whoHeadersOnly)) {
    std::size_t at = end - 128;
    std::uint64_t high = maskAt(bytes + at + 64);
    std::uint64_t low = maskAt(bytes + at);
    if ((high | low) != 0) {
      // 63 minus the leading zeros of the 64-bit mask is the highest match.
      if (high != 0) return at + 64 + 63 - static_cast<std::size_t>(__builtin_clzll(high));
      return at + 63 - static_cast<std::size_t>(__builtin_clzll(low));
    }
    end = at;
  }
  // The front part, under 128 bytes plus the lead, goes to the AVX2 search, which in turn leaves
  // its last bytes to the plain loop.
  return FindLastColonAvx2(bytes, end, whoHeadersOnly);
}

// SSE2 is part of every x86-64 processor.
inline std::uint32_t ColonMask16(const char* at, bool whoHeadersOnly) {
  const __m128i colon = _mm_set1_epi8(':');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
  __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(next, lineFeed), _mm_cmpeq_epi8(next, carriageReturn));
  __m128i found = _mm_and_si128(_mm_cmpeq_epi8(here, colon), lineEnd);
  if (whoHeadersOnly) {
    __m128i lead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - kWhoHeaderLead));
    found = _mm_and_si128(found, _mm_cmpeq_epi8(lead, _mm_set1_epi8('P')));
  }
  return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}

std::size_t FindLastColonSse2(const char* bytes, std::size_t limit, bool whoHeadersOnly) {
  std::size_t end = limit;
  while (end >= 16 + Lead(whoHeadersOnly)) {
    std::size_t at = end - 16;
    if (std::uint32_t mask = ColonMask16(bytes + at, whoHeadersOnly))
      return at + 31 - static_cast<std::size_t>(__builtin_clz(mask));
    end = at;
  }
  return FindLastColonBeforeLineEndPlain(bytes, end, whoHeadersOnly);
}

#endif

}  // namespace

std::vector<ColonSearchVariant> ColonSearchVariants() {
  // The plain loop always comes first. Wider variants are appended from narrow to wide, each only
  // when the processor reports its feature, so the last entry is the widest one available.
  std::vector<ColonSearchVariant> variants{{"plain", FindLastColonBeforeLineEndPlain}};
#if defined(__x86_64__)
  variants.push_back({"sse2", FindLastColonSse2});
  const CpuFeatures& features = ProcessorFeatures();
  if (features.avx2) variants.push_back({"avx2", FindLastColonAvx2});
  if (features.avx512bw) variants.push_back({"avx512bw", FindLastColonAvx512});
#endif
  return variants;
}

std::size_t FindLastColonBeforeLineEnd(const char* bytes, std::size_t limit, bool whoHeadersOnly) {
  // The variant is picked on the first call and kept for the program's life; the static's
  // initialisation runs only once.
  static const ColonSearchFunction fastest = ColonSearchVariants().back().search;
  return fastest(bytes, limit, whoHeadersOnly);
}

}  // namespace tarvo
