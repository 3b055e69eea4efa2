// Finding the latest player list of the chat log: the /who result or channel list that a reading of
// the whole log from its start, line by line, would settle on last.
//
// Read forwards, a /who header ("Players on EverQuest:" or "Players in EverQuest:") takes the line
// after it: when that line is the rule of 27 hyphens, a /who list starts after the rule; either way
// the taken line is never tested as a header itself. With channel lists counted, a line
// "Channel ... members:" starts a channel list after it. The last list started wins.
//
// The officer has almost always just typed /who, so the search runs from the end of the log and
// stops at the first header that counts: its time depends on how far the list lies from the end, not
// on the size of the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "logimport/ByteSource.h"
#include "logimport/LogLines.h"

namespace tarvo {

struct PlayerBlock {
  BlockKind kind = BlockKind::kWho;
  std::uint64_t position = 0;  // where the first line after the header (and rule) starts
  friend bool operator==(const PlayerBlock&, const PlayerBlock&) = default;
};

// How much of the log the search looks at a time: a small first chunk, because the list is usually
// near the end, then chunks that double up to the largest, so that a log without any list is searched
// in large mapped windows. Tests make them tiny to cross chunk edges often.
struct SearchChunks {
  std::size_t first = 64 * 1024;
  std::size_t largest = 16 * 1024 * 1024;
  std::size_t mapFrom = 1024 * 1024;  // a smaller chunk is cheaper to read than to map
};

std::optional<PlayerBlock> FindLatestBlock(ByteSource& log, bool channelLists, SearchChunks chunks = {});

}  // namespace tarvo
