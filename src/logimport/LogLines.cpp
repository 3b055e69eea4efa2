// Cutting the chat log into lines.
#include "logimport/LogLines.h"

#include <algorithm>
#include <cstring>

#include "logimport/LogStamp.h"

namespace tarvo {

// Looks at no more than 256 bytes. A line feed counts as the piece's end only when the content
// before it, excluding a CR, is under 254 bytes. For example, "abc\r\n" gives {5, 4, true}. A line
// with exactly 254 content bytes gives a 254-byte piece with no line feed, and then a piece
// holding only "\n".
PieceExtent MeasurePiece(std::string_view raw) {
  std::string_view window = raw.substr(0, kPieceLookahead);
  std::size_t lineFeed = window.find('\n');
  if (lineFeed != std::string_view::npos) {
    bool crBefore = lineFeed > 0 && window[lineFeed - 1] == '\r';
    std::size_t content = lineFeed - (crBefore ? 1 : 0);
    if (content < kLogPieceBytes) return {lineFeed + 1, content + 1, crBefore};
  }
  std::size_t bytes = std::min(raw.size(), kLogPieceBytes);
  return {bytes, bytes, false};
}

std::optional<BlockKind> GluedHeaderKind(std::string_view line, bool channelLists) {
  // Candidates must be stamped, end in a line feed and fit in one piece. A line that is already a
  // header by its own text is left to the normal header check.
  if (line.size() > kLogPieceBytes || !line.ends_with('\n') || !ReadLogStamp(line)) return std::nullopt;
  std::string_view text = TextOf(line);
  if (IsWhoHeader(text) || (channelLists && IsChannelHeader(text))) return std::nullopt;
  auto stampedAt = [&](std::size_t at) { return ReadLogStamp(text.substr(at)).has_value(); };
  // The tail must be a whole stamp followed by the who header. The two who headers have the same
  // length, so the length of one serves for both.
  constexpr std::size_t kGluedWho = kStampBytes + kWhoHeaderOn.size();
  if (text.size() >= kGluedWho && IsWhoHeader(text.substr(text.size() - kWhoHeaderOn.size())) &&
      stampedAt(text.size() - kGluedWho)) {
    return BlockKind::kWho;
  }
  if (!channelLists) return std::nullopt;
  // The last stamp that a channel header's text follows; a stamp ends in "] ".
  constexpr std::string_view kStampEndAndChannel = "] Channel ";
  // A stamp's ']' sits at byte 25 of its 27 bytes, so a match of "] Channel " at offset f means a
  // stamp may start at f - 25.
  constexpr std::size_t kStampEndAt = kStampBytes - 2;
  // Matches are tried from the last one backwards. The `found >= kStampEndAt` test keeps the
  // subtraction from going below zero, and a match at 0 ends the search.
  for (std::size_t found = text.rfind(kStampEndAndChannel);
       found != std::string_view::npos && found >= kStampEndAt;
       found = found == 0 ? std::string_view::npos : text.rfind(kStampEndAndChannel, found - 1)) {
    std::size_t stamp = found - kStampEndAt;
    if (stampedAt(stamp) && IsChannelHeader(text.substr(stamp + kStampBytes))) return BlockKind::kChannel;
  }
  return std::nullopt;
}

void LogLine::Assign(std::string_view raw, const PieceExtent& extent) {
  if (extent.droppedCr) {
    // The piece's last byte in `raw` is the CR, so it is overwritten with the line feed.
    std::memcpy(bytes_.data(), raw.data(), extent.bytes - 1);
    bytes_[extent.bytes - 1] = '\n';
  } else {
    std::memcpy(bytes_.data(), raw.data(), extent.bytes);
  }
  size_ = extent.bytes;
}

namespace {
constexpr std::size_t kReadBlockBytes = 64 * 1024;
}

LogLineReader::LogLineReader(ByteSource& source, std::uint64_t begin, std::uint64_t end)
    : source_(source), position_(begin), end_(std::min(end, source.Size())), buffer_(kReadBlockBytes) {}

bool LogLineReader::Next(LogLine& line) {
  if (position_ >= end_) return false;
  std::uint64_t buffered = bufferStart_ + bufferBytes_;
  // Refills when the position falls before the buffer, or when the buffer does not hold a full
  // lookahead (or everything up to `end`). This way MeasurePiece always sees enough bytes.
  if (position_ < bufferStart_ || buffered < std::min(end_, position_ + kPieceLookahead)) Refill();
  std::size_t at = static_cast<std::size_t>(position_ - bufferStart_);
  // ReadAt may return fewer bytes than asked when the file shrank. Reading then stops instead of
  // measuring past the buffer.
  if (at >= bufferBytes_) return false;  // the file shrank under us
  std::string_view raw(buffer_.data() + at, bufferBytes_ - at);
  PieceExtent extent = MeasurePiece(raw);
  line.Assign(raw, extent);
  position_ += extent.rawBytes;
  return true;
}

void LogLineReader::Refill() {
  bufferStart_ = position_;
  // Reads up to 64 KiB starting at the next line, never past `end`.
  std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), end_ - position_));
  bufferBytes_ = source_.ReadAt(position_, std::span<char>(buffer_.data(), wanted));
}

}  // namespace tarvo
