// Chat logs for the import tests: lines with a time stamp, a plain front-to-back reading of the line
// rules to check the fast code against, and random logs full of the cases that are easy to get wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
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

inline bool PlainIsStamp(std::string_view bytes) {
  static const std::regex kStampForm(
      R"(\[... (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ( [1-9]|0[1-9]|[12][0-9]|3[01]) )"
      R"(([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] [0-9]{4}\] )");
  return bytes.size() >= 27 && std::regex_match(bytes.begin(), bytes.begin() + 27, kStampForm);
}

// A whole line of at most one piece, with a stamp of its own, that is not a header by its text but ends
// with a second stamp and a header's text: the kind of that header.
inline std::optional<BlockKind> PlainGluedHeader(const std::vector<PlainLine>& lines, std::size_t i,
                                                 bool channelLists) {
  const std::string& line = lines[i].bytes;
  bool wholeLine = (i == 0 || lines[i - 1].bytes.ends_with('\n')) && line.ends_with('\n');
  if (!wholeLine || !PlainIsStamp(line)) return std::nullopt;
  std::string text = PlainText(line);
  bool channelText = text.starts_with("Channel ") && text.ends_with(" members:\n");
  if (text == "Players on EverQuest:\n" || text == "Players in EverQuest:\n" || (channelLists && channelText))
    return std::nullopt;
  for (std::size_t at = line.size(); at-- > 27;) {
    if (!PlainIsStamp(std::string_view(line).substr(at))) continue;
    std::string header = line.substr(at + 27);
    if (header == "Players on EverQuest:\n" || header == "Players in EverQuest:\n") return BlockKind::kWho;
    if (channelLists && header.starts_with("Channel ") && header.ends_with(" members:\n"))
      return BlockKind::kChannel;
  }
  return std::nullopt;
}

// Pass 1 read front to back, line by line; a header the game wrote onto a torn line is never taken.
inline std::optional<PlayerBlock> PlainLatestBlock(std::string_view log, bool channelLists) {
  std::vector<PlainLine> lines = PlainLines(log);
  std::optional<PlayerBlock> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = PlainText(lines[i].bytes);
    std::optional<BlockKind> glued = PlainGluedHeader(lines, i, channelLists);
    if (glued == BlockKind::kWho || text == "Players on EverQuest:\n" || text == "Players in EverQuest:\n") {
      if (i + 1 == lines.size()) break;
      if (PlainText(lines[i + 1].bytes) == "---------------------------\n")
        found = PlayerBlock{BlockKind::kWho, lines[i + 1].end};
      if (!PlainGluedHeader(lines, i + 1, channelLists)) ++i;
      continue;
    }
    if (glued == BlockKind::kChannel ||
        (channelLists && text.starts_with("Channel ") && text.ends_with(" members:\n"))) {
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
    switch (Pick(12)) {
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
      case 6: {  // a line torn off by the game, with the next line's stamp and text glued onto it
        std::string torn = kTexts[static_cast<std::size_t>(Pick(static_cast<int>(kTexts.size())))];
        torn.resize(static_cast<std::size_t>(Pick(static_cast<int>(torn.size()) + 1)));
        std::string stamp = Chance(4) ? kStamp.substr(0, 26) + "x" : kStamp;
        return kStamp + torn + stamp + kTexts[static_cast<std::size_t>(Pick(4))];
      }
      default:
        return kStamp + kTexts[static_cast<std::size_t>(Pick(static_cast<int>(kTexts.size())))];
    }
  }

  std::mt19937 random_;
};

}  // namespace tarvo::test
