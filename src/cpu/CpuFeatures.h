// The processor's features that the faster loops of the program need, probed once for the whole
// program. The drawing framework and the log search pick their loops from this one answer.
#pragma once

namespace tarvo {

struct CpuFeatures {
  bool sse2 = false;
  bool avx2 = false;
  bool avx512bw = false;
};

// What this processor and operating system can run (CPUID and XGETBV on x86; nothing elsewhere).
CpuFeatures DetectCpuFeatures();

// DetectCpuFeatures, asked once.
const CpuFeatures& ProcessorFeatures();

}  // namespace tarvo
