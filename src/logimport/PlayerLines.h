// The lines inside a player list: a /who player line ("[60 Warlord] Abc (Human) <Guild> ...") and a
// channel names line ("  Abc, Def, Ghi").
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "data/DataModel.h"

namespace tarvo {

// Names in the log are cut to what the roster holds; guilds to what the line can show.
inline constexpr std::size_t kLogNameBytes = 16;
inline constexpr std::size_t kLogGuildBytes = 40;

// The /who lines of the original game ("[60 Warlord] Abc ...") or of today's game ("[105 Huntmaster
// (Ranger)] <LINKDEAD>Abc ...": three-digit levels, the base class after the title, markers before
// the name).
enum class WhoForm { kClassic, kCurrent };

struct WhoLineName {
  std::string_view name;         // cut to 16 bytes
  std::size_t nameEnd = 0;       // the space that ends the uncut name
  std::size_t bracketClose = 0;  // the ']' of the first "] "
};

// The player named by a /who line; empty when the line has no "] " or no space after the name.
std::optional<WhoLineName> ReadWhoName(std::string_view text, WhoForm form = WhoForm::kClassic);

struct NewPlayer {
  std::string_view classCode;  // a code of `classes`, or "???"
  int level = 0;               // 0: unknown
  int levelAboveLimit = 0;     // the level the line shows when it lies above the highest level, else 0
};

// What a player who is not yet a member is added with: the guild test when only the guild's players
// are added, then the bracket's level and title. Empty when the line is skipped.
std::optional<NewPlayer> ReadWhoDetails(std::string_view text, const WhoLineName& who,
                                        const Settings& settings, const std::vector<ClassEntry>& classes,
                                        WhoForm form = WhoForm::kClassic);

// The bracket's level and class alone, whatever the guild. A level above `levelMax` is 0.
std::optional<NewPlayer> ReadWhoBracket(std::string_view text, const WhoLineName& who, int levelMax,
                                        const std::vector<ClassEntry>& classes, WhoForm form);

// The names of a channel names line: each run of ASCII letters from its third byte, cut to 16.
std::vector<std::string_view> ReadChannelNames(std::string_view text);

// Whether a name from the log may become a member: 1 to 16 ASCII letters, as the member file holds.
bool IsMemberName(std::string_view name);

}  // namespace tarvo
