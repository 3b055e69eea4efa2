// Wall-clock times without a zone.
#include "data/CivilTime.h"

#include <cstdio>
#include <ctime>

namespace tarvo {
namespace {

// Converts wall-clock dates and times without a zone to and from seconds since 1970-01-01
// 00:00:00, and writes and reads them as "YYYY-MM-DD HH:MM:SS". Dates become day counts through
// era arithmetic that counts years from March, and day counts become dates by the reverse steps.
// ParseLocalTime checks each field and the date itself before converting, so it returns only times
// that exist.
bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1..12 for the table index, which IsValidDate checks first. A year divisible
  // by 100 leaps only when also divisible by 400, so 2000 has a 29 February and 1900 has none.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A run of exactly `digits` decimal digits at `offset`.
std::optional<int> DigitsAt(std::string_view text, std::size_t offset, std::size_t digits) {
  if (offset + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = offset; i < offset + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool IsValidDate(const CivilDate& date) {
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12) return false;
  return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// The days-from-civil count of the proleptic Gregorian calendar, in eras of 400 years.
std::int64_t DaysSinceEpoch(const CivilDate& date) {
  // Counting from March puts the leap day last. 1970-01-01 becomes year 1969, month 10 from March,
  // day 306 of the year and day 135080 of era 4, and 4 × 146097 + 135080 − 719468 gives 0.
  const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
  // Subtracting 399 first makes the division floor for negative years.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(std::int64_t days) {
  // Shifts the count to start at the March-first base that DaysSinceEpoch subtracts.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

LocalSeconds ToLocalSeconds(const CivilDate& date, int hour, int minute, int second) {
  return DaysSinceEpoch(date) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string FormatLocalTime(LocalSeconds time) {
  std::int64_t days = time / kSecondsPerDay;
  std::int64_t inDay = time % kSecondsPerDay;
  // Division truncates toward zero, so a time before the epoch borrows a day: −1 becomes day −1 at
  // 86399 seconds, 1969-12-31 23:59:59.
  if (inDay < 0) {
    inDay += kSecondsPerDay;
    --days;
  }
  const CivilDate date = DateOfDay(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                static_cast<int>(inDay % 60));
  return text;
}

std::optional<LocalSeconds> ParseLocalTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
  const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2), second = DigitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const CivilDate date{*year, *month, *day};
  // Seconds stop at 59, so a leap second 60 is refused.
  if (!IsValidDate(date) || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return ToLocalSeconds(date, *hour, *minute, *second);
}

LocalSeconds LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return ToLocalSeconds(CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

}  // namespace tarvo
