// How the game's chat log is cut into lines. A CR right before a LF is dropped, as a text-mode read
// drops it; what remains is taken in pieces of at most 254 bytes, each ending at its line feed when
// the line ends within it, and every piece counts as a line of its own. The first 27 bytes of a line
// are the game's time stamp; the rest is its text, the line feed included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "logimport/ByteSource.h"

namespace tarvo {

enum class BlockKind { kWho, kChannel };

inline constexpr std::size_t kLogPieceBytes = 254;
inline constexpr std::size_t kStampBytes = 27;
// A piece, its CR and its LF: enough raw bytes to measure any piece.
inline constexpr std::size_t kPieceLookahead = kLogPieceBytes + 2;

inline constexpr std::string_view kWhoHeaderOn = "Players on EverQuest:\n";
inline constexpr std::string_view kWhoHeaderIn = "Players in EverQuest:\n";
inline constexpr std::string_view kWhoRule = "---------------------------\n";
inline constexpr std::string_view kChannelHeaderStart = "Channel ";
inline constexpr std::string_view kChannelHeaderEnd = " members:\n";

// The text of a line: everything after the time stamp; a line of 27 bytes or less has none.
constexpr std::string_view TextOf(std::string_view line) {
  return line.size() > kStampBytes ? line.substr(kStampBytes) : std::string_view{};
}

constexpr bool IsWhoHeader(std::string_view text) {
  return text == kWhoHeaderOn || text == kWhoHeaderIn;
}
constexpr bool IsWhoRule(std::string_view text) {
  return text == kWhoRule;
}
constexpr bool IsChannelHeader(std::string_view text) {
  return text.starts_with(kChannelHeaderStart) && text.ends_with(kChannelHeaderEnd);
}

// A list header that the game began on a line it never finished: the game stopped mid-line, and at its
// next start wrote the header's stamp and text straight after the torn bytes, so that one whole line
// reads "[stamp] torn text[stamp] Players on EverQuest:". Such a line starts a list like the header it
// ends with, and no header before it takes it. `line` is one whole line of the log, CR dropped; a line
// that is itself a header by its text, or longer than a piece, is not one.
std::optional<BlockKind> GluedHeaderKind(std::string_view line, bool channelLists);

// Where the piece that starts at raw.data() ends. `raw` holds at least kPieceLookahead bytes, or
// everything up to the end of the log.
struct PieceExtent {
  std::size_t rawBytes = 0;  // bytes of the log the piece covers, a dropped CR included
  std::size_t bytes = 0;     // bytes of the piece itself
  bool droppedCr = false;    // the piece ends in CR LF and reads as ending in LF
};
PieceExtent MeasurePiece(std::string_view raw);

// One line of the log, copied out with its CR dropped.
class LogLine {
 public:
  void Assign(std::string_view raw, const PieceExtent& extent);
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, kLogPieceBytes> bytes_{};
  std::size_t size_ = 0;
};

// Reads the lines of a stretch of the log front to back, a large block at a time.
class LogLineReader {
 public:
  LogLineReader(ByteSource& source, std::uint64_t begin, std::uint64_t end);

  // The next line; false at the end of the stretch.
  bool Next(LogLine& line);
  // Where the next line starts.
  std::uint64_t Position() const { return position_; }

 private:
  void Refill();

  ByteSource& source_;
  std::uint64_t position_;
  std::uint64_t end_;
  std::vector<char> buffer_;
  std::uint64_t bufferStart_ = 0;
  std::size_t bufferBytes_ = 0;
};

}  // namespace tarvo
