// Following the chat log while the game writes it: each player list that the game completes after
// following began is imported as the member page's log import would import it at that moment.
//
// The follower holds its place in the file and, on each Poll, reads only the bytes appended since
// the last one, with positioned reads: the cost of an update is the appended bytes, however large
// the log. A line still being written waits for its end; a list waits for its closing line. What it
// holds between polls is its place with the few bytes read just before it (to see the log rewritten
// under it), the unfinished piece of a line (under 256 bytes, since the log is cut into 254-byte
// pieces) and the list being written (capped), never the log.
//
// It does no waiting of its own: the caller polls when the file may have changed (a file watcher,
// inotify) and at a low rate besides, since notifications can be missed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "data/FileInput.h"
#include "data/Reporter.h"
#include "logimport/LatestBlock.h"
#include "logimport/LogImport.h"

namespace tarvo {

enum class FollowEventKind {
  kImported,       // a list was read into the roster: see `report`
  kNoMemberFound,  // a list named no member and added nobody; the reporter has said so
  kLogMissing,     // the log is gone; the follower waits for a file at its path
  kLogUnreadable,  // something is at the path that cannot be read (permissions, not a file); waits
  kLogBack,        // a log is at the path again: followed from its start
  kLogReplaced,    // another file now has the log's path (rotated): followed from its start
  kLogTruncated,   // the log shrank or was written over: followed from the start of what it holds now
  kListCutOff,     // a list never got its closing line (a crash, say) before another began
  kListTooLong,    // a list grew past kMaxFollowedListBytes without closing: not imported
  kBinaryData,     // bytes that are no text (NULs) were appended
};

struct FollowEvent {
  FollowEventKind kind = FollowEventKind::kImported;
  ImportReport report;  // for kImported
};

// What the officer is told of an event other than an import; empty for kImported and
// kNoMemberFound, whose messages the import gives.
std::string_view FollowEventText(FollowEventKind kind);

// The most a list may hold before it closes: far beyond the game's longest /who.
inline constexpr std::size_t kMaxFollowedListBytes = 1024 * 1024;
// How many of the bytes just before its place the follower keeps and reads again on each poll, to see
// them rewritten: a log emptied and written past the old place between two polls is as long as ever,
// but its bytes there are others (each line begins with its time stamp).
inline constexpr std::size_t kFollowPlaceMarkBytes = 32;

class LogFollower {
 public:
  explicit LogFollower(std::filesystem::path path);
  ~LogFollower();
  LogFollower(const LogFollower&) = delete;
  LogFollower& operator=(const LogFollower&) = delete;

  // Begins at the end of the log as it is now (at the start of an unfinished last line), so that the
  // lists already in it are not imported again. With `importLatest`, the latest list already in the
  // log is imported first, as the member page's log import would. A missing log is waited for.
  std::vector<FollowEvent> Start(State& state, Reporter& reporter, const ImportHooks& hooks,
                                 bool importLatest);

  // Reads what was appended since the last call and imports every list it completes, in order.
  // Nothing happens when nothing was appended. Uses the import settings as they are at the call.
  std::vector<FollowEvent> Poll(State& state, Reporter& reporter, const ImportHooks& hooks);

  const std::filesystem::path& Path() const { return path_; }
  bool LogOpen() const { return descriptor_ >= 0; }
  std::uint64_t Position() const { return position_; }
  // The bytes the follower holds between polls, for the benchmark's flat-memory check.
  std::size_t HeldBytes() const;

 private:
  enum class ListState { kIdle, kAfterWhoHeader, kInWho, kInChannel };
  class Poller;
  friend class Poller;

  void Close();
  void ForgetUnfinished();

  std::filesystem::path path_;
  int descriptor_ = -1;
  FileFacts identity_;  // of the file we hold, to see it replaced at the path
  std::uint64_t position_ = 0;
  std::string placeMark_;        // the last bytes read before position_, to see the log rewritten
  bool reportedAbsent_ = false;  // kLogMissing or kLogUnreadable said once until the log is back
  bool inBinary_ = false;        // kBinaryData said once per run of such bytes
  std::string unfinished_;       // appended bytes not yet cut into pieces: less than a piece
  ListState listState_ = ListState::kIdle;
  bool pieceStartsLine_ = true;  // the next piece is the first of its line
  BlockKind listKind_ = BlockKind::kWho;
  std::string list_;         // the raw bytes of the list being written, from its first line on
  std::vector<char> chunk_;  // one read's worth, reused
};

}  // namespace tarvo
