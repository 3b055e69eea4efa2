// Following the chat log: the file's identity and size on each poll, the appended bytes cut into
// pieces as the whole-log import cuts them, and the pieces run through the same list rules.
#include "logimport/LogFollower.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "Messages.h"
#include "data/FileInput.h"
#include "logimport/LogLines.h"

namespace tarvo {
namespace {

constexpr std::size_t kReadChunkBytes = 64 * 1024;
// How far back the start looks for the beginning of an unfinished last line.
constexpr std::size_t kLastLineSearchBytes = 64 * 1024;
constexpr std::string_view kWhoClosingThere = "There ";
constexpr std::string_view kWhoClosingYour = "Your ";
constexpr std::string_view kChannelLineStart = "  ";

// Where the log's last line starts when it has no line end yet; `size` when it has one.
std::uint64_t StartOfUnfinishedLine(int descriptor, std::uint64_t size) {
  std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(size, kLastLineSearchBytes));
  std::string tail(length, '\0');
  tail.resize(ReadFileAt(descriptor, size - length, tail));
  std::size_t lineFeed = tail.rfind('\n');
  if (lineFeed != std::string::npos) return size - tail.size() + lineFeed + 1;
  return length == size ? 0 : size;  // a line longer than the search is joined where it stands
}

// A piece can be cut once its line end is in view or the longest piece is.
bool PieceComplete(std::string_view rest) {
  return rest.size() >= kPieceLookahead ||
         rest.substr(0, kPieceLookahead).find('\n') != std::string_view::npos;
}

bool IsWhoClosing(std::string_view text) {
  return text.starts_with(kWhoClosingThere) || text.starts_with(kWhoClosingYour);
}

}  // namespace

// One Poll or Start: what it was given and the events it found.
class LogFollower::Poller {
 public:
  Poller(LogFollower& follower, State& state, Reporter& reporter, const ImportHooks& hooks)
      : f_(follower), state_(state), reporter_(reporter), hooks_(hooks) {}

  std::vector<FollowEvent> Take() { return std::move(events_); }
  void Note(FollowEventKind kind) { events_.push_back(FollowEvent{kind, {}}); }

  // Where the path stands now against the file we hold.
  void Poll() {
    std::optional<FileFacts> atPath = FactsAt(f_.path_);
    if (f_.descriptor_ >= 0) {
      if (atPath && atPath->SameFileAs(f_.identity_)) return ReadAppended();
      ReadAppended();  // what the old file got before it went is still ours
      f_.Close();
      f_.ForgetUnfinished();
      if (OpenAt(0)) return Followed(FollowEventKind::kLogReplaced);
      return Absent();
    }
    if (OpenAt(0)) {
      if (f_.reportedAbsent_) Note(FollowEventKind::kLogBack);
      f_.reportedAbsent_ = false;
      ReadAppended();
      return;
    }
    if (!f_.reportedAbsent_) Absent();
  }

  void Start(bool importLatest) {
    if (!OpenAt(0)) return Absent();
    std::uint64_t size = FactsOf(f_.descriptor_).value_or(FileFacts{}).size;
    if (importLatest) ImportLatest();
    f_.position_ = StartOfUnfinishedLine(f_.descriptor_, size);
    f_.placeMark_ = BytesBeforePlace(kFollowPlaceMarkBytes);
  }

 private:
  void Followed(FollowEventKind kind) {
    Note(kind);
    ReadAppended();
  }

  void Absent() {
    OpenStatus status = OpenStatus::kMissing;
    int probe = OpenForReading(f_.path_, status);
    if (probe >= 0) CloseFile(probe);
    Note(status == OpenStatus::kMissing ? FollowEventKind::kLogMissing : FollowEventKind::kLogUnreadable);
    f_.reportedAbsent_ = true;
  }

  bool OpenAt(std::uint64_t position) {
    OpenStatus status = OpenStatus::kMissing;
    int descriptor = OpenForReading(f_.path_, status);
    if (descriptor < 0) return false;
    f_.descriptor_ = descriptor;
    f_.identity_ = FactsOf(descriptor).value_or(FileFacts{});
    f_.position_ = position;
    f_.placeMark_.clear();
    return true;
  }

  std::string BytesBeforePlace(std::size_t count) const {
    std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(count, f_.position_));
    std::string bytes(length, '\0');
    bytes.resize(ReadFileAt(f_.descriptor_, f_.position_ - length, bytes));
    return bytes;
  }

  // Whether the file still holds, just before our place, the bytes we read there.
  bool PlaceStillHolds() const {
    return f_.placeMark_.empty() || BytesBeforePlace(f_.placeMark_.size()) == f_.placeMark_;
  }

  void KeepPlaceMark(std::string_view justRead) {
    std::string& mark = f_.placeMark_;
    if (justRead.size() >= kFollowPlaceMarkBytes) {
      mark.assign(justRead.substr(justRead.size() - kFollowPlaceMarkBytes));
      return;
    }
    mark.append(justRead);
    if (mark.size() > kFollowPlaceMarkBytes) mark.erase(0, mark.size() - kFollowPlaceMarkBytes);
  }

  void ImportLatest() {
    std::optional<FileByteSource> log = FileByteSource::Open(f_.path_);
    if (!log) return;
    std::optional<PlayerBlock> block = FindLatestBlock(*log, state_.settings.lop3 != 0);
    if (block) return Import(*log, *block);
  }

  void ReadAppended() {
    std::optional<FileFacts> file = FactsOf(f_.descriptor_);
    if (!file) return;
    std::uint64_t size = file->size;
    if (size < f_.position_ || !PlaceStillHolds()) {
      Note(FollowEventKind::kLogTruncated);
      f_.position_ = 0;
      f_.placeMark_.clear();
      f_.ForgetUnfinished();
    }
    f_.chunk_.resize(kReadChunkBytes);
    while (f_.position_ < size) {
      std::size_t wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(kReadChunkBytes, size - f_.position_));
      std::size_t got = ReadFileAt(f_.descriptor_, f_.position_, std::span<char>(f_.chunk_.data(), wanted));
      if (got == 0) break;  // it shrank while we read: the next poll sees the new size
      f_.position_ += got;
      KeepPlaceMark(std::string_view(f_.chunk_.data(), got));
      f_.unfinished_.append(f_.chunk_.data(), got);
      CutPieces();
    }
  }

  void CutPieces() {
    std::string_view bytes(f_.unfinished_);
    std::size_t at = 0;
    while (at < bytes.size() && PieceComplete(bytes.substr(at))) {
      std::string_view rest = bytes.substr(at);
      PieceExtent extent = MeasurePiece(rest);
      LogLine line;
      line.Assign(rest, extent);
      Piece(rest.substr(0, extent.rawBytes), line.View());
      at += extent.rawBytes;
    }
    f_.unfinished_.erase(0, at);
  }

  void Piece(std::string_view raw, std::string_view line) {
    NoteBinary(line);
    bool startsLine = std::exchange(f_.pieceStartsLine_, line.ends_with('\n'));
    if (std::optional<BlockKind> glued =
            startsLine ? GluedHeaderKind(line, state_.settings.lop3 != 0) : std::nullopt) {
      return GluedHeader(*glued);
    }
    std::string_view text = TextOf(line);
    switch (f_.listState_) {
      case ListState::kIdle:
        return StartIfHeader(text);
      case ListState::kAfterWhoHeader:
        f_.listState_ = IsWhoRule(text) ? ListState::kInWho : ListState::kIdle;
        f_.listKind_ = BlockKind::kWho;
        f_.list_.clear();
        return;
      case ListState::kInWho:
        return WhoPiece(raw, line, text);
      case ListState::kInChannel:
        return ChannelPiece(raw, line, text);
    }
  }

  void NoteBinary(std::string_view line) {
    bool binary = line.find('\0') != std::string_view::npos;
    if (binary && !f_.inBinary_) Note(FollowEventKind::kBinaryData);
    f_.inBinary_ = binary;
  }

  bool IsHeader(std::string_view text) const {
    return IsWhoHeader(text) || (state_.settings.lop3 && IsChannelHeader(text));
  }

  void StartIfHeader(std::string_view text) {
    if (IsWhoHeader(text)) {
      f_.listState_ = ListState::kAfterWhoHeader;
    } else if (state_.settings.lop3 && IsChannelHeader(text)) {
      f_.listState_ = ListState::kInChannel;
      f_.listKind_ = BlockKind::kChannel;
      f_.list_.clear();
    }
  }

  // The game began a header on a torn line: the list being written, if any, was cut off there.
  void GluedHeader(BlockKind kind) {
    if (f_.listState_ == ListState::kInWho || f_.listState_ == ListState::kInChannel)
      Note(FollowEventKind::kListCutOff);
    f_.listState_ = kind == BlockKind::kWho ? ListState::kAfterWhoHeader : ListState::kInChannel;
    f_.listKind_ = kind;
    f_.list_.clear();
  }

  // A /who list ends at the game's closing line; a header before it means the list was cut off.
  void WhoPiece(std::string_view raw, std::string_view line, std::string_view text) {
    if (line != "\n" && IsHeader(text)) {
      Note(FollowEventKind::kListCutOff);
      f_.listState_ = ListState::kIdle;
      return StartIfHeader(text);
    }
    if (!Keep(raw)) return;
    if (line != "\n" && IsWhoClosing(text)) ImportList();
  }

  // A channel list ends at the first line that is not a names line, which may itself be a header.
  void ChannelPiece(std::string_view raw, std::string_view line, std::string_view text) {
    if (line == "\n" || text.starts_with(kChannelLineStart)) {
      Keep(raw);
      return;
    }
    ImportList();
    StartIfHeader(text);
  }

  bool Keep(std::string_view raw) {
    if (f_.list_.size() + raw.size() <= kMaxFollowedListBytes) {
      f_.list_.append(raw);
      return true;
    }
    Note(FollowEventKind::kListTooLong);
    f_.listState_ = ListState::kIdle;
    std::string().swap(f_.list_);
    return false;
  }

  void ImportList() {
    MemoryByteSource list(std::exchange(f_.list_, std::string()));
    f_.listState_ = ListState::kIdle;
    Import(list, PlayerBlock{f_.listKind_, 0});
  }

  void Import(ByteSource& log, const PlayerBlock& block) {
    FollowEvent event;
    ImportOutcome outcome = ImportPlayerList(log, block, state_, reporter_, hooks_, &event.report);
    if (outcome == ImportOutcome::kNoMemberFound) event.kind = FollowEventKind::kNoMemberFound;
    events_.push_back(std::move(event));
  }

  LogFollower& f_;
  State& state_;
  Reporter& reporter_;
  const ImportHooks& hooks_;
  std::vector<FollowEvent> events_;
};

std::string_view FollowEventText(FollowEventKind kind) {
  switch (kind) {
    case FollowEventKind::kLogMissing:
      return msg::kFollowLogMissing;
    case FollowEventKind::kLogUnreadable:
      return msg::kFollowLogUnreadable;
    case FollowEventKind::kLogBack:
      return msg::kFollowLogBack;
    case FollowEventKind::kLogReplaced:
      return msg::kFollowLogReplaced;
    case FollowEventKind::kLogTruncated:
      return msg::kFollowLogTruncated;
    case FollowEventKind::kListCutOff:
      return msg::kFollowListCutOff;
    case FollowEventKind::kListTooLong:
      return msg::kFollowListTooLong;
    case FollowEventKind::kBinaryData:
      return msg::kFollowBinaryData;
    case FollowEventKind::kImported:
    case FollowEventKind::kNoMemberFound:
      break;
  }
  return {};
}

LogFollower::LogFollower(std::filesystem::path path) : path_(std::move(path)) {}

LogFollower::~LogFollower() {
  Close();
}

std::vector<FollowEvent> LogFollower::Start(State& state, Reporter& reporter, const ImportHooks& hooks,
                                            bool importLatest) {
  Close();
  ForgetUnfinished();
  reportedAbsent_ = false;
  Poller poller(*this, state, reporter, hooks);
  poller.Start(importLatest);
  return poller.Take();
}

std::vector<FollowEvent> LogFollower::Poll(State& state, Reporter& reporter, const ImportHooks& hooks) {
  Poller poller(*this, state, reporter, hooks);
  poller.Poll();
  return poller.Take();
}

std::size_t LogFollower::HeldBytes() const {
  return unfinished_.capacity() + list_.capacity() + chunk_.capacity() + placeMark_.capacity();
}

void LogFollower::Close() {
  if (descriptor_ >= 0) CloseFile(descriptor_);
  descriptor_ = -1;
}

void LogFollower::ForgetUnfinished() {
  unfinished_.clear();
  list_.clear();
  listState_ = ListState::kIdle;
  pieceStartsLine_ = true;
  inBinary_ = false;
}

}  // namespace tarvo
