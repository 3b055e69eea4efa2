// The vectorised part of finding the latest player list: every header line ends in ':' and a line
// end, a pair that is rare in chat lines (the time stamp's colons are followed by digits).
#pragma once

#include <cstddef>
#include <vector>

namespace tarvo {

inline constexpr std::size_t kNoColon = static_cast<std::size_t>(-1);

// Position of the last ':' before `limit` that is followed by a LF or a CR, or kNoColon.
// bytes[limit] must be readable.
std::size_t FindLastColonBeforeLineEnd(const char* bytes, std::size_t limit);

using ColonSearchFunction = std::size_t (*)(const char* bytes, std::size_t limit);
struct ColonSearchVariant {
  const char* name;
  ColonSearchFunction search;
};

// Every variant this processor can run, the plain loop first; the fastest is the one used.
std::vector<ColonSearchVariant> ColonSearchVariants();

}  // namespace tarvo
