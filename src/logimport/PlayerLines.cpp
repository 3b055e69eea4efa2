// Reading the player lines of a /who result and a channel list.
#include "logimport/PlayerLines.h"

#include <algorithm>

#include "text/AsciiText.h"

namespace tarvo {
namespace {

constexpr std::string_view kAnonymous = "ANONYMOUS";
constexpr std::string_view kLinkDead = "<LINKDEAD>";

// The code of the first class after the unknown one that shows `title` in /who; none when no class does.
std::optional<std::string_view> ClassOfTitle(std::string_view title, const std::vector<ClassEntry>& classes) {
  if (title.empty())
    return std::nullopt;  // an empty title names no class, not a class with a blank /who name
  for (std::size_t i = 1; i < classes.size(); ++i) {
    const ClassEntry& entry = classes[i];
    if (std::any_of(entry.whoNames.begin(), entry.whoNames.end(),
                    [&](const WhoName& n) { return n == title; })) {
      return entry.code.View();
    }
  }
  return std::nullopt;
}

// "TITLE (CLASS)": the class in the parentheses names it; when the class file does not know that
// name, the title may.
std::string_view ClassOfCurrentTitle(std::string_view title, const std::vector<ClassEntry>& classes) {
  std::size_t open = title.rfind('(');
  if (open != std::string_view::npos && title.ends_with(')')) {
    std::string_view named = title.substr(open + 1, title.size() - open - 2);
    if (std::optional<std::string_view> code = ClassOfTitle(named, classes)) return *code;
    std::string_view bare = title.substr(0, open);
    while (bare.ends_with(' ')) bare.remove_suffix(1);
    if (std::optional<std::string_view> code = ClassOfTitle(bare, classes)) return *code;
  }
  return ClassOfTitle(title, classes).value_or(kUnknownClassCode);
}

// Level and title of a bracket such as "60 Warlord": one or two digits (up to three in today's form),
// a space, the title.
std::optional<NewPlayer> ReadLevelAndTitle(std::string_view bracket, int levelMax,
                                           const std::vector<ClassEntry>& classes, WhoForm form) {
  const std::size_t maxDigits = form == WhoForm::kCurrent ? 3 : 2;
  std::size_t digits = 0;
  while (digits < bracket.size() && digits <= maxDigits && IsAsciiDigit(bracket[digits])) ++digits;
  if (digits == 0 || digits > maxDigits || digits >= bracket.size() || bracket[digits] != ' ')
    return std::nullopt;
  int level = 0;
  for (std::size_t i = 0; i < digits; ++i) level = level * 10 + (bracket[i] - '0');
  const int aboveLimit = level > levelMax ? level : 0;
  if (aboveLimit > 0) level = 0;
  std::string_view title = bracket.substr(digits + 1);
  if (form == WhoForm::kCurrent) return NewPlayer{ClassOfCurrentTitle(title, classes), level, aboveLimit};
  return NewPlayer{ClassOfTitle(title, classes).value_or(kUnknownClassCode), level, aboveLimit};
}

// A bracket that hides the level: "ANONYMOUS", and in today's form any word of capitals
// ("ROLEPLAYING").
bool HidesLevel(std::string_view bracket, WhoForm form) {
  if (bracket == kAnonymous) return true;
  return form == WhoForm::kCurrent && !bracket.empty() &&
         std::all_of(bracket.begin(), bracket.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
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

std::optional<WhoLineName> ReadWhoName(std::string_view text, WhoForm form) {
  std::size_t bracketClose = text.find("] ");
  if (bracketClose == std::string_view::npos) return std::nullopt;
  std::size_t nameStart = bracketClose + 2;
  if (form == WhoForm::kCurrent && text.substr(nameStart).starts_with(kLinkDead)) {
    nameStart += kLinkDead.size();
    while (nameStart < text.size() && text[nameStart] == ' ') ++nameStart;
  }
  std::size_t nameEnd = text.find(' ', nameStart);
  if (nameEnd == std::string_view::npos) return std::nullopt;
  std::string_view name = text.substr(nameStart, nameEnd - nameStart).substr(0, kLogNameBytes);
  return WhoLineName{name, nameEnd, bracketClose};
}

std::optional<NewPlayer> ReadWhoDetails(std::string_view text, const WhoLineName& who,
                                        const Settings& settings, const std::vector<ClassEntry>& classes,
                                        WhoForm form) {
  if (settings.lop2c && !IsOfGuild(text, who.nameEnd, settings)) return std::nullopt;
  return ReadWhoBracket(text, who, settings.lvlMax, classes, form);
}

std::optional<NewPlayer> ReadWhoBracket(std::string_view text, const WhoLineName& who, int levelMax,
                                        const std::vector<ClassEntry>& classes, WhoForm form) {
  std::size_t bracketOpen = text.find('[');
  if (bracketOpen == std::string_view::npos || bracketOpen >= who.bracketClose) return std::nullopt;
  std::string_view bracket = text.substr(bracketOpen + 1, who.bracketClose - bracketOpen - 1);
  if (HidesLevel(bracket, form)) return NewPlayer{kUnknownClassCode, 0, 0};
  return ReadLevelAndTitle(bracket, levelMax, classes, form);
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
