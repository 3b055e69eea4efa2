// Finding the latest player list from the end of the log.
//
// Every header is the last piece of its physical line and ends in ':' and a line end, so the search
// walks back over such colons only and judges each candidate by the lines around it. A line after a
// /who header is taken by that header; whether a header is itself taken depends on the run of /who
// headers right before it: in a run, the first counts, the second is taken, the third counts, and so
// on. Only the last header of a run can be followed by the rule, so a judged run is skipped whole.
#include "logimport/LatestBlock.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "logimport/ColonSearch.h"
#include "logimport/LogLines.h"
#include "logimport/MappedRead.h"

namespace tarvo {
namespace {

constexpr std::size_t kFirstLineStartStep = 512;
constexpr std::size_t kLargestLineStartStep = 1024 * 1024;
// What the candidate's line shows right before its colon when it can be a header: a /who header's whole
// text, so that chat that merely ends in "EverQuest:" costs no more than any other line.
constexpr std::string_view kWhoHeaderOnTail = kWhoHeaderOn.substr(0, kWhoHeaderOn.size() - 2);
constexpr std::string_view kWhoHeaderInTail = kWhoHeaderIn.substr(0, kWhoHeaderIn.size() - 2);
constexpr std::string_view kChannelHeaderTail = " members";
static_assert(kWhoHeaderOnTail.size() == kWhoHeaderLead && kWhoHeaderOnTail.front() == 'P' &&
              kWhoHeaderInTail.size() == kWhoHeaderLead && kWhoHeaderInTail.front() == 'P');

// A line of the log, located by where it ends.
struct LocatedLine {
  std::uint64_t start = 0;      // where the piece starts in the log
  std::uint64_t lineStart = 0;  // where its physical line starts
  LogLine line;
  bool FirstOfItsLine() const { return start == lineStart; }
  std::string_view Text() const { return TextOf(line.View()); }
};

struct WhoRun {
  bool lastCounts = true;        // the run's last header is not taken by the one before it
  std::uint64_t firstStart = 0;  // where the run's first header starts
};

// One step of the chunk search, plain enough to run over mapped memory under the guard: the last
// colon before `limit` that ends a line which can be a header.
struct CandidateScan {
  const char* bytes = nullptr;
  std::size_t bytesLength = 0;
  std::size_t limit = 0;
  bool channelLists = false;
  bool startsTheLog = false;
  std::size_t colon = kNoColon;
  std::size_t lineEnd = 0;
};

// Where the line ends when the colon is followed by LF or CR LF; 0 otherwise.
std::size_t LineEndAfter(const CandidateScan& scan, std::size_t colon) {
  if (scan.bytes[colon + 1] == '\n') return colon + 2;
  if (colon + 2 < scan.bytesLength && scan.bytes[colon + 1] == '\r' && scan.bytes[colon + 2] == '\n')
    return colon + 3;
  return 0;
}

// A quick look at the bytes before the colon, where the chunk holds them.
bool CanBeHeader(const CandidateScan& scan, std::size_t colon) {
  std::string_view before(scan.bytes, colon);
  if (colon < kWhoHeaderOnTail.size() && !scan.startsTheLog) return true;
  return before.ends_with(kWhoHeaderOnTail) || before.ends_with(kWhoHeaderInTail) ||
         (scan.channelLists && before.ends_with(kChannelHeaderTail));
}

void FindCandidate(void* context) {
  CandidateScan& scan = *static_cast<CandidateScan*>(context);
  std::size_t limit = scan.limit;
  scan.colon = kNoColon;
  while (limit > 0) {
    std::size_t colon = FindLastColonBeforeLineEnd(scan.bytes, limit, !scan.channelLists);
    if (colon == kNoColon) return;
    limit = colon;
    std::size_t lineEnd = LineEndAfter(scan, colon);
    if (lineEnd != 0 && CanBeHeader(scan, colon)) {
      scan.colon = colon;
      scan.lineEnd = lineEnd;
      return;
    }
  }
}

struct CopyJob {
  char* into;
  const char* from;
  std::size_t length;
};

void Copy(void* context) {
  CopyJob& job = *static_cast<CopyJob*>(context);
  std::memcpy(job.into, job.from, job.length);
}

struct Verdict {
  std::optional<PlayerBlock> block;
  std::uint64_t searchBelow = 0;  // candidates at or after this were judged with this one
};

class BackwardSearch {
 public:
  BackwardSearch(ByteSource& log, bool channelLists, SearchChunks chunks)
      : log_(log), size_(log.Size()), channelLists_(channelLists), chunks_(chunks) {}

  std::optional<PlayerBlock> Run() {
    std::optional<PlayerBlock> block = Search();
    if (!faulted_) return block;
    // The file shrank under the mapping: search again with ordinary reads, which see the new end.
    faulted_ = false;
    mapping_ = false;
    searchBelow_ = UINT64_MAX;
    return Search();
  }

 private:
  std::optional<PlayerBlock> Search() {
    std::uint64_t end = size_;
    std::size_t chunkBytes = std::max<std::size_t>(chunks_.first, 1);
    while (end > 0) {
      std::uint64_t start = end > chunkBytes ? end - chunkBytes : 0;
      // Holes read as NULs, which hold no header: only the part with data is looked at.
      if (std::optional<ByteRange> data = log_.DataWithin(start, end)) {
        LoadChunk(data->start, data->end);
        std::optional<PlayerBlock> block = SearchChunk(data->start, data->end);
        if (block || faulted_) return block;
      }
      end = std::min(start, searchBelow_);
      chunkBytes = std::max(chunkBytes, std::min(chunkBytes * 2, chunks_.largest));
    }
    return std::nullopt;
  }

  // Holds [start, end + 2), so that a colon just before `end` shows its line end: mapped where the
  // source allows, read into our buffer otherwise.
  void LoadChunk(std::uint64_t start, std::uint64_t end) {
    std::size_t wanted = static_cast<std::size_t>(std::min(end + 2, size_) - start);
    chunkStart_ = start;
    if (mapping_ && wanted >= chunks_.mapFrom) {
      if (std::optional<std::string_view> window = log_.MapWindow(start, wanted)) {
        chunk_ = window->data();
        chunkBytes_ = window->size();
        chunkMapped_ = true;
        return;
      }
      mapping_ = false;
    }
    buffer_.resize(wanted);
    chunk_ = buffer_.data();
    chunkBytes_ = log_.ReadAt(start, std::span<char>(buffer_.data(), wanted));
    chunkMapped_ = false;
  }

  bool ReadChunk(void (*read)(void*), void* context) {
    if (chunkMapped_) return GuardedMappedRead(read, context);
    read(context);
    return true;
  }

  std::optional<PlayerBlock> SearchChunk(std::uint64_t start, std::uint64_t end) {
    if (chunkBytes_ == 0) return std::nullopt;
    // The vectorised search reads one byte past its limit; a colon in the chunk's last byte has no
    // line end after it anyway.
    std::size_t limit = static_cast<std::size_t>(std::min(end, std::max(searchBelow_, start)) - start);
    limit = std::min(limit, chunkBytes_ - 1);
    while (limit > 0) {
      CandidateScan scan{chunk_, chunkBytes_, limit, channelLists_, start == 0};
      if (!ReadChunk(FindCandidate, &scan)) {
        faulted_ = true;
        return std::nullopt;
      }
      if (scan.colon == kNoColon) break;
      limit = scan.colon;
      Verdict verdict = Judge(start + scan.lineEnd);
      if (faulted_) return std::nullopt;
      if (verdict.block) return verdict.block;
      searchBelow_ = std::min(searchBelow_, verdict.searchBelow);
      limit = static_cast<std::size_t>(std::min<std::uint64_t>(limit, std::max(searchBelow_, start) - start));
    }
    return std::nullopt;
  }

  Verdict Judge(std::uint64_t lineEnd) {
    LocatedLine last = LastLineEndingAt(lineEnd);
    std::optional<BlockKind> glued = GluedHeaderOf(last);
    if (glued == BlockKind::kChannel) return {PlayerBlock{BlockKind::kChannel, lineEnd}, last.lineStart};
    if (glued == BlockKind::kWho || IsWhoHeader(last.Text())) {
      WhoRun run = glued ? WhoRun{true, last.start} : WalkBackOverWhoRun(last);
      Verdict verdict{std::nullopt, run.firstStart};
      if (run.lastCounts) verdict.block = WhoListAfter(lineEnd);
      return verdict;
    }
    if (channelLists_ && IsChannelHeader(last.Text()) && !TakenByWhoHeader(last)) {
      return {PlayerBlock{BlockKind::kChannel, lineEnd}, lineEnd};
    }
    return {std::nullopt, lineEnd};
  }

  std::optional<BlockKind> GluedHeaderOf(const LocatedLine& line) const {
    if (!line.FirstOfItsLine()) return std::nullopt;
    return GluedHeaderKind(line.line.View(), channelLists_);
  }

  // A header whose line the game began anew is never taken, so it starts a run of its own.
  WhoRun WalkBackOverWhoRun(LocatedLine header) {
    int before = 0;
    while (header.FirstOfItsLine() && header.start > 0) {
      LocatedLine previous = LastLineEndingAt(header.start);
      std::optional<BlockKind> glued = GluedHeaderOf(previous);
      if (glued == BlockKind::kWho) return {before % 2 == 1, previous.start};
      if (glued || !IsWhoHeader(previous.Text())) break;
      ++before;
      header = previous;
    }
    return {before % 2 == 0, header.start};
  }

  // Whether the line before this one is a /who header that counts, which takes this line.
  bool TakenByWhoHeader(const LocatedLine& line) {
    if (!line.FirstOfItsLine() || line.start == 0) return false;
    LocatedLine previous = LastLineEndingAt(line.start);
    if (GluedHeaderOf(previous) == BlockKind::kWho) return true;
    return IsWhoHeader(previous.Text()) && WalkBackOverWhoRun(previous).lastCounts;
  }

  // The list that starts after the rule when the header's next line is the rule.
  std::optional<PlayerBlock> WhoListAfter(std::uint64_t headerEnd) {
    std::string_view raw = Bytes(headerEnd, kPieceLookahead);
    if (raw.empty()) return std::nullopt;  // the header is the log's last line
    PieceExtent extent = MeasurePiece(raw);
    LogLine next;
    next.Assign(raw, extent);
    if (!IsWhoRule(TextOf(next.View()))) return std::nullopt;
    return PlayerBlock{BlockKind::kWho, headerEnd + extent.rawBytes};
  }

  // The last piece of the physical line that ends (with its line feed) at `lineEnd`.
  LocatedLine LastLineEndingAt(std::uint64_t lineEnd) {
    LocatedLine located;
    located.lineStart = LineStartOf(lineEnd);
    std::uint64_t length = lineEnd - located.lineStart;
    if (length >= 2 && ByteAt(lineEnd - 2) == '\r') --length;
    located.start = located.lineStart + (length - 1) / kLogPieceBytes * kLogPieceBytes;
    std::string_view raw = Bytes(located.start, static_cast<std::size_t>(lineEnd - located.start));
    located.line.Assign(raw, MeasurePiece(raw));
    return located;
  }

  // Where the physical line starts that ends at `lineEnd`: after the previous line feed.
  std::uint64_t LineStartOf(std::uint64_t lineEnd) {
    std::uint64_t position = lineEnd - 1;
    std::size_t step = kFirstLineStartStep;
    while (position > 0) {
      std::uint64_t from = position > step ? position - step : 0;
      std::string_view bytes = Bytes(from, static_cast<std::size_t>(position - from));
      std::size_t lineFeed = bytes.rfind('\n');
      if (lineFeed != std::string_view::npos) return from + lineFeed + 1;
      position = from;
      step = std::min(step * 4, kLargestLineStartStep);
    }
    return 0;
  }

  char ByteAt(std::uint64_t offset) {
    std::string_view byte = Bytes(offset, 1);
    return byte.empty() ? '\0' : byte[0];
  }

  // The bytes [offset, offset + length), cut at the end of the log: from the chunk when it holds
  // them, otherwise read. The view lasts until the next call.
  std::string_view Bytes(std::uint64_t offset, std::size_t length) {
    if (offset >= size_) return {};
    length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
    if (offset >= chunkStart_ && offset + length <= chunkStart_ + chunkBytes_) {
      const char* from = chunk_ + (offset - chunkStart_);
      if (!chunkMapped_) return {from, length};
      scratch_.resize(length);
      CopyJob job{scratch_.data(), from, length};
      if (!GuardedMappedRead(Copy, &job)) {
        faulted_ = true;
        return {};
      }
      return {scratch_.data(), length};
    }
    scratch_.resize(length);
    std::size_t got = log_.ReadAt(offset, std::span<char>(scratch_.data(), length));
    return {scratch_.data(), got};
  }

  ByteSource& log_;
  std::uint64_t size_;
  bool channelLists_;
  SearchChunks chunks_;
  bool mapping_ = true;  // until the source cannot map or the file shrinks under a mapping
  bool faulted_ = false;
  const char* chunk_ = nullptr;
  std::size_t chunkBytes_ = 0;
  std::uint64_t chunkStart_ = 0;
  bool chunkMapped_ = false;
  std::vector<char> buffer_;
  std::vector<char> scratch_;
  std::uint64_t searchBelow_ = UINT64_MAX;
};

}  // namespace

std::optional<PlayerBlock> FindLatestBlock(ByteSource& log, bool channelLists, SearchChunks chunks) {
  return BackwardSearch(log, channelLists, chunks).Run();
}

}  // namespace tarvo
