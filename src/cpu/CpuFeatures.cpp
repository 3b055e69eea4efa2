// Probing the processor's features.
#include "cpu/CpuFeatures.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace tarvo {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// The registers the operating system saves on a task switch; wider vector code faults without them.
constexpr unsigned kXmmAndYmmState = 0x6;
constexpr unsigned kAvx512State = 0xE0;  // the opmask registers and both halves of the ZMM registers

unsigned SavedRegisterState() {
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return low;
}
#endif

}  // namespace

CpuFeatures DetectCpuFeatures() {
  CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return features;
  features.sse2 = (edx & bit_SSE2) != 0;
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return features;
  unsigned saved = SavedRegisterState();
  if ((saved & kXmmAndYmmState) != kXmmAndYmmState) return features;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return features;
  features.avx2 = (ebx & bit_AVX2) != 0;
  features.avx512bw = features.avx2 && (ebx & bit_AVX512BW) != 0 && (saved & kAvx512State) == kAvx512State;
#endif
  return features;
}

const CpuFeatures& ProcessorFeatures() {
  static const CpuFeatures features = DetectCpuFeatures();
  return features;
}

}  // namespace tarvo
