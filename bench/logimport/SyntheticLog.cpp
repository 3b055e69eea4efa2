// Writing a synthetic chat log, a large block at a time.
#include "SyntheticLog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

#include <unistd.h>

namespace tarvo::bench {
namespace {

// Flush threshold: Line writes the buffer out once it holds at least this many bytes. The
// constructor reserves a little more so that the line crossing the threshold does not reallocate.
constexpr std::size_t kFlushBytes = 4 << 20;

const std::array<std::string_view, 12> kNames = {"Aldric", "Brynja", "Corvin", "Dagny",  "Emrys",   "Finnian",
                                                 "Galen",  "Hilde",  "Isolde", "Jorund", "Kaelith", "Lirael"};
const std::array<std::string_view, 8> kTitles = {"Warlord",    "High Priest", "Crusader", "Warder",
                                                 "Grave Lord", "Hierophant",  "Virtuoso", "Assassin"};
const std::array<std::string_view, 24> kWords = {
    "raid", "at",    "nine", "bring",  "potions",  "the",   "dragon", "pull", "camp", "mana", "heal",  "tank",
    "loot", "group", "zone", "Qeynos", "Freeport", "spell", "buff",   "rez",  "plz",  "inc",  "train", "oom"};
const std::array<std::string_view, 6> kSayings = {" tells the guild, '", " says out of character, '",
                                                  " shouts, '",          " says, '",
                                                  " tells you, '",       " auctions, '"};

// Deterministic generator: the same seed always produces the same log, byte for byte.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Returns a value in [0, n). Since it takes a modulo, n must not be zero.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

class LogWriter {
 public:
  LogWriter(std::FILE* file, std::uint64_t seed, bool everQuestColons)
      : file_(file), random_(seed), everQuestColons_(everQuestColons) {
    buffer_.reserve(kFlushBytes + 4096);
  }

  // Counts bytes already flushed plus bytes still buffered, so the size loop in WriteSyntheticLog
  // sees the log grow between flushes.
  std::uint64_t Written() const { return written_ + buffer_.size(); }

  void Line(std::string_view text) {
    Stamp();
    buffer_ += text;
    buffer_ += "\r\n";
    if (buffer_.size() >= kFlushBytes) Flush();
  }

  void ChatLine() {
    std::string text(kNames[random_.Below(kNames.size())]);
    text += kSayings[random_.Below(kSayings.size())];
    // Gives 3 to 16 words. About one line in a hundred gets 60 more, which makes it longer than a
    // 254-byte piece.
    std::size_t words = 3 + random_.Below(14);
    if (random_.Below(100) == 0) words += 60;  // longer than a piece
    for (std::size_t i = 0; i < words; ++i) {
      if (i > 0) text += ' ';
      text += kWords[random_.Below(kWords.size())];
    }
    // With everQuestColons, every line ends in " EverQuest:". Otherwise about one line in a
    // thousand ends in ":" instead of the closing quote.
    text += everQuestColons_ ? " EverQuest:" : random_.Below(1000) == 0 ? ":" : "'";
    Line(text);
  }

  void WhoResult(int players) {
    Line("Players on EverQuest:");
    Line("---------------------------");
    for (int i = 0; i < players; ++i) {
      // Appended, not added: GCC 12 at -O3 misreads a literal + string as an overlapping copy.
      std::string text("[");
      // Levels run from 40 to 65.
      text.append(std::to_string(40 + random_.Below(26))).append(" ");
      text += kTitles[random_.Below(kTitles.size())];
      text += "] ";
      text += kNames[random_.Below(kNames.size())];
      text += " (Human) <Ember Vanguard> ZONE: poknowledge";
      Line(text);
    }
    Line(std::string("There are ").append(std::to_string(players)).append(" players in EverQuest."));
  }

  void ChannelList() {
    Line("Channel raidcall(12) members:");
    Line("  Aldric, Brynja, Corvin, Dagny");
    Line("  Emrys, Finnian");
  }

  // On a short write this returns false, but it still counts the bytes and clears the buffer, so
  // Written keeps growing and the caller's loop still ends.
  bool Flush() {
    bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    written_ += buffer_.size();
    buffer_.clear();
    return ok;
  }

 private:
  void Stamp() {
    // The stamp advances one second per line, and the hour wraps modulo 24.
    ++seconds_;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[Sat Dec 12 %02u:%02u:%02u 2026] ", (seconds_ / 3600) % 24,
                  (seconds_ / 60) % 60, seconds_ % 60);
    buffer_ += stamp;
  }

  std::FILE* file_;
  Random random_;
  bool everQuestColons_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  unsigned seconds_ = 0;
};

// For a sparse tail, the file is flushed so that ftell gives its real end, then ftruncate extends
// it by nulTail and leaves a hole. Otherwise zeros are written in chunks of kFlushBytes; for
// example, a 10 MiB tail goes out as 4, 4 and 2 MiB.
bool WriteNulTail(std::FILE* file, const SyntheticLogShape& shape) {
  if (shape.sparseTail) {
    return std::fflush(file) == 0 &&
           ::ftruncate(::fileno(file),
                       static_cast<off_t>(std::ftell(file) + static_cast<long>(shape.nulTail))) == 0;
  }
  const std::string zeros(kFlushBytes, '\0');
  for (std::uint64_t left = shape.nulTail; left > 0;) {
    std::size_t now = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
    if (std::fwrite(zeros.data(), 1, now, file) != now) return false;
    left -= now;
  }
  return true;
}

}  // namespace

std::vector<std::string> SyntheticGuildNames() {
  return {kNames.begin(), kNames.end()};
}

bool WriteSyntheticLog(const std::filesystem::path& path, const SyntheticLogShape& shape) {
  // The deleter closes the file on every return path.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  LogWriter writer(file.get(), shape.seed, shape.everQuestColons);
  const int lists = shape.whoResults + shape.channelLists;
  // This is the offset by which the last list is due. If lastWhoFromEnd is at least bytes, it is 0
  // and every list comes at the very start.
  const std::uint64_t lastWhoAt = shape.bytes > shape.lastWhoFromEnd ? shape.bytes - shape.lastWhoFromEnd : 0;
  // Example: 100 MiB with lastWhoFromEnd 50 KiB and 400 lists gives a spacing of about 256 KiB.
  const std::uint64_t spacing = lists > 0 ? lastWhoAt / static_cast<std::uint64_t>(lists) : 0;
  int whoLeft = shape.whoResults;
  int channelLeft = shape.channelLists;
  while (writer.Written() < shape.bytes) {
    // The k-th list, where k is the number of lists written plus one, is due once Written reaches
    // spacing times k, so the last one falls near lastWhoAt.
    bool listDue =
        (whoLeft > 0 || channelLeft > 0) &&
        writer.Written() >= spacing * static_cast<std::uint64_t>(lists - whoLeft - channelLeft + 1);
    // Channel lists come between the /who results; the last list is a /who result.
    bool channelNext = channelLeft > 0 && (whoLeft <= 1 || (whoLeft + channelLeft) % 4 == 0);
    // Once one /who result or fewer remains, all remaining channel lists are written before it.
    if (!listDue) {
      writer.ChatLine();
    } else if (channelNext) {
      writer.ChannelList();
      --channelLeft;
    } else {
      // Each /who result names 6 to 35 players, varying with whoLeft.
      writer.WhoResult(6 + (whoLeft * 7) % 30);
      --whoLeft;
    }
  }
  // This flushes the remaining buffer. The NUL tail is written only if that flush succeeded.
  return writer.Flush() && WriteNulTail(file.get(), shape);
}

}  // namespace tarvo::bench
