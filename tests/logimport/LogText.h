// Chat logs for the import tests: lines with a time stamp, a plain front-to-back reading of the line
// rules to check the fast code against, and random logs full of the cases that are easy to get wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "logimport/LatestBlock.h"

namespace tarvo {

inline void PrintTo(const PlayerBlock& block, std::ostream* out) {
  *out << (block.kind == BlockKind::kWho ? "who list at " : "channel list at ") << block.position;
}

}  // namespace tarvo

namespace tarvo::test {

inline const std::string kStamp = "[Sat Dec 12 20:00:07 2026] ";  // 27 bytes, as the game writes them

inline std::string LogOf(const std::vector<std::string>& texts, std::string_view lineEnd = "\n") {
  std::string log;
  for (const std::string& text : texts) log += kStamp + text + std::string(lineEnd);
  return log;
}

// The byte position where line `index` of LogOf(texts, lineEnd) starts.
inline std::uint64_t PositionOfLine(const std::vector<std::string>& texts, std::size_t index,
                                    std::string_view lineEnd = "\n") {
  std::uint64_t position = 0;
  for (std::size_t i = 0; i < index; ++i) position += kStamp.size() + texts[i].size() + lineEnd.size();
  return position;
}

struct PlainLine {
  std::string bytes;      // with the CR before the LF dropped
  std::uint64_t end = 0;  // where the next line starts in the log
};

// One byte at a time, as a text-mode stream hands them out: CR LF reads as LF, and a line is handed
// out when it reaches its LF or 254 bytes.
inline std::vector<PlainLine> PlainLines(std::string_view log) {
  std::vector<PlainLine> lines;
  std::string current;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i] == '\r' && i + 1 < log.size() && log[i + 1] == '\n') continue;
    current += log[i];
    if (log[i] == '\n' || current.size() == 254) {
      lines.push_back({current, i + 1});
      current.clear();
    }
  }
  if (!current.empty()) lines.push_back({current, log.size()});
  return lines;
}

inline std::string PlainText(const std::string& line) {
  return line.size() > 27 ? line.substr(27) : std::string();
}

// Pass 1 read front to back, line by line.
inline std::optional<PlayerBlock> PlainLatestBlock(std::string_view log, bool channelLists) {
  std::vector<PlainLine> lines = PlainLines(log);
  std::optional<PlayerBlock> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = PlainText(lines[i].bytes);
    if (text == "Players on EverQuest:\n" || text == "Players in EverQuest:\n") {
      if (++i == lines.size()) break;
      if (PlainText(lines[i].bytes) == "---------------------------\n")
        found = PlayerBlock{BlockKind::kWho, lines[i].end};
      continue;
    }
    if (channelLists && text.starts_with("Channel ") && text.ends_with(" members:\n")) {
      found = PlayerBlock{BlockKind::kChannel, lines[i].end};
    }
  }
  return found;
}

// A random log made of headers, rules, channel headers, player and chat lines, in runs, split across
// 254-byte pieces, with LF or CR LF, sometimes without the last line feed.
class RandomLog {
 public:
  explicit RandomLog(unsigned seed) : random_(seed) {}

  std::string Make(int lines) {
    std::string log;
    bool crLf = Chance(2);
    for (int i = 0; i < lines; ++i) {
      log += Line();
      if (Chance(8)) crLf = !crLf;
      log += crLf ? "\r\n" : "\n";
    }
    if (Chance(3)) log += Line();  // the game is still writing the last line
    return log;
  }

 private:
  bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random_) == 0; }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  std::string Line() {
    static const std::vector<std::string> kTexts = {"Players on EverQuest:",
                                                    "Players in EverQuest:",
                                                    "---------------------------",
                                                    "Channel raid(3) members:",
                                                    "Channel members:",
                                                    "  Abc, Def1ghi",
                                                    "[60 Warlord] Abc (Human) <Dawn>",
                                                    "There are 3 players in EverQuest.",
                                                    "Abc says, 'note:'",
                                                    "Players on EverQuest: ",
                                                    "players on EverQuest:",
                                                    "-------------------------",
                                                    "Channel x members: ",
                                                    "You say, 'Players on EverQuest:'"};
    switch (Pick(11)) {
      case 0:  // a line of the wrong length: a short stamp or none
        return kStamp.substr(0, static_cast<std::size_t>(Pick(28))) +
               kTexts[static_cast<std::size_t>(Pick(5))];
      case 1:  // a long line whose later piece is a line of its own
        return std::string(static_cast<std::size_t>(254 * (1 + Pick(2)) + Pick(3) - 1),
                           Chance(2) ? 'x' : ':') +
               kStamp + kTexts[static_cast<std::size_t>(Pick(static_cast<int>(kTexts.size())))];
      case 2:  // a line ending near a piece edge
        return std::string(static_cast<std::size_t>(250 + Pick(8)), 'y') + (Chance(2) ? ":" : "");
      case 3:
        return std::string(static_cast<std::size_t>(Pick(30)), Chance(2) ? '\r' : 'z');
      case 4: {  // a run of /who headers, one after another
        std::string run = kStamp + kTexts[static_cast<std::size_t>(Pick(2))];
        for (int more = Pick(4); more > 0; --more)
          run += "\n" + kStamp + kTexts[static_cast<std::size_t>(Pick(2))];
        return run;
      }
      case 5:  // a channel header of any length, up to more than a piece
        return kStamp + "Channel " + std::string(static_cast<std::size_t>(200 + Pick(20)), 'r') + " members:";
      default:
        return kStamp + kTexts[static_cast<std::size_t>(Pick(static_cast<int>(kTexts.size())))];
    }
  }

  std::mt19937 random_;
};

}  // namespace tarvo::test
