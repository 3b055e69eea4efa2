// Wall-clock times as the game and the officer see them: a local date and time without a zone, held
// as seconds since 1970-01-01 00:00:00 of that same wall clock. The game's log stamps and the guild
// dump's dates carry no zone either, so comparing them needs none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

using LocalSeconds = std::int64_t;

inline constexpr LocalSeconds kSecondsPerDay = 86400;

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Whether the day exists in that month of that year.
bool IsValidDate(const CivilDate& date);

// Days since 1970-01-01 of a valid date.
std::int64_t DaysSinceEpoch(const CivilDate& date);
CivilDate DateOfDay(std::int64_t days);

// Seconds of a wall-clock time; the date must be valid and the time of day within 00:00:00..23:59:59.
LocalSeconds ToLocalSeconds(const CivilDate& date, int hour, int minute, int second);

// "YYYY-MM-DD HH:MM:SS", and its exact reading (nothing for any other text or an impossible time).
std::string FormatLocalTime(LocalSeconds time);
std::optional<LocalSeconds> ParseLocalTime(std::string_view text);

// The machine's wall clock now.
LocalSeconds LocalNow();

}  // namespace tarvo
