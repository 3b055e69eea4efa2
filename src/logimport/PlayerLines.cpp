// Reading the player lines of a /who result and a channel list.
#include "logimport/PlayerLines.h"

#include <algorithm>

#include "text/AsciiText.h"

namespace tarvo {
namespace {

constexpr std::string_view kAnonymous = "ANONYMOUS";

// Level and title of a bracket such as "60 Warlord": one or two digits, a space, the title.
std::optional<NewPlayer> ReadLevelAndTitle(std::string_view bracket, const Settings& settings,
                                           const std::vector<ClassEntry>& classes) {
  std::size_t digits = 0;
  while (digits < bracket.size() && digits < 3 && IsAsciiDigit(bracket[digits])) ++digits;
  if (digits == 0 || digits > 2 || digits >= bracket.size() || bracket[digits] != ' ') return std::nullopt;
  int level = 0;
  for (std::size_t i = 0; i < digits; ++i) level = level * 10 + (bracket[i] - '0');
  if (level > settings.lvlMax) level = 0;
  std::string_view title = bracket.substr(digits + 1);
  NewPlayer player{kUnknownClassCode, level};
  if (title.empty()) return player;  // an empty title names no class, not a class with a blank /who name
  for (std::size_t i = 1; i < classes.size(); ++i) {
    const ClassEntry& entry = classes[i];
    if (std::any_of(entry.whoNames.begin(), entry.whoNames.end(),
                    [&](const WhoName& n) { return n == title; })) {
      player.classCode = entry.code.View();
      return player;
    }
  }
  return player;
}

bool IsOfGuild(std::string_view text, std::size_t from, const Settings& settings) {
  std::size_t open = text.find('<', from);
  if (open == std::string_view::npos) return false;
  std::size_t close = text.find('>', open + 1);
  if (close == std::string_view::npos) return false;
  std::string_view guild = text.substr(open + 1, close - open - 1).substr(0, kLogGuildBytes);
  return guild == settings.lop2g.View();
}

}  // namespace

std::optional<WhoLineName> ReadWhoName(std::string_view text) {
  std::size_t bracketClose = text.find("] ");
  if (bracketClose == std::string_view::npos) return std::nullopt;
  std::size_t nameStart = bracketClose + 2;
  std::size_t nameEnd = text.find(' ', nameStart);
  if (nameEnd == std::string_view::npos) return std::nullopt;
  std::string_view name = text.substr(nameStart, nameEnd - nameStart).substr(0, kLogNameBytes);
  return WhoLineName{name, nameEnd, bracketClose};
}

std::optional<NewPlayer> ReadWhoDetails(std::string_view text, const WhoLineName& who,
                                        const Settings& settings, const std::vector<ClassEntry>& classes) {
  if (settings.lop2c && !IsOfGuild(text, who.nameEnd, settings)) return std::nullopt;
  std::size_t bracketOpen = text.find('[');
  if (bracketOpen == std::string_view::npos || bracketOpen >= who.bracketClose) return std::nullopt;
  std::string_view bracket = text.substr(bracketOpen + 1, who.bracketClose - bracketOpen - 1);
  if (bracket == kAnonymous) return NewPlayer{kUnknownClassCode, 0};
  return ReadLevelAndTitle(bracket, settings, classes);
}

std::vector<std::string_view> ReadChannelNames(std::string_view text) {
  std::vector<std::string_view> names;
  std::size_t at = 2;
  while (at < text.size() && text[at] != '\n') {
    if (!IsAsciiLetter(text[at])) {
      ++at;
      continue;
    }
    std::size_t start = at;
    while (at < text.size() && IsAsciiLetter(text[at])) ++at;
    names.push_back(text.substr(start, at - start).substr(0, kLogNameBytes));
  }
  return names;
}

bool IsMemberName(std::string_view name) {
  return !name.empty() && name.size() <= kLogNameBytes &&
         std::all_of(name.begin(), name.end(), IsAsciiLetter);
}

}  // namespace tarvo
