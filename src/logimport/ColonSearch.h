// The vectorised part of finding the latest player list: every header line ends in ':' and a line
// end, a pair that is rare in chat lines (the time stamp's colons are followed by digits).
#pragma once

#include <cstddef>
#include <vector>

namespace tarvo {

inline constexpr std::size_t kNoColon = static_cast<std::size_t>(-1);

// "Players on EverQuest" and "Players in EverQuest": a /who header's colon lies this far after its 'P'.
inline constexpr std::size_t kWhoHeaderLead = 20;

// Position of the last ':' before `limit` that is followed by a LF or a CR, or kNoColon.
// bytes[limit] must be readable. With `whoHeadersOnly`, only such a colon kWhoHeaderLead bytes after a
// 'P' counts (one nearer the start than that is left for the caller to judge), so that a log whose chat
// lines all end in a colon is passed over at the vector's speed.
std::size_t FindLastColonBeforeLineEnd(const char* bytes, std::size_t limit, bool whoHeadersOnly = false);

using ColonSearchFunction = std::size_t (*)(const char* bytes, std::size_t limit, bool whoHeadersOnly);
struct ColonSearchVariant {
  const char* name;
  ColonSearchFunction search;
};

// Every variant this processor can run, the plain loop first; the fastest is the one used.
std::vector<ColonSearchVariant> ColonSearchVariants();

}  // namespace tarvo
