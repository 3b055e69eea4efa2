// Reading the chat log's time stamps.
#include "logimport/LogStamp.h"

#include <algorithm>
#include <array>

#include "logimport/LogLines.h"

namespace tarvo {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Any byte that is not a digit rejects the field. The fields read here have at most four digits,
// so the value cannot overflow.
std::optional<int> Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Months are numbered 1 to 12 in the order of kMonths; any other name gives no month.
std::optional<int> Month(std::string_view name) {
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (kMonths[m] == name) return static_cast<int>(m) + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LocalSeconds> ReadLogStamp(std::string_view line) {
  if (line.size() < kStampBytes) return std::nullopt;
  const std::string_view stamp = line.substr(0, kStampBytes);
  // The stamp has a fixed layout: bytes 1 to 3 are not checked, the month sits at 5 to 7, the day
  // at 9 to 10, the time at 12 to 19 and the year at 21 to 24.
  if (stamp[0] != '[' || stamp[4] != ' ' || stamp[8] != ' ' || stamp[11] != ' ' || stamp[14] != ':' ||
      stamp[17] != ':' || stamp[20] != ' ' || stamp[25] != ']' || stamp[26] != ' ') {
    return std::nullopt;
  }
  // The day of the month may come padded with a space instead of a zero.
  std::string_view day = stamp.substr(9, 2);
  if (day[0] == ' ') day.remove_prefix(1);
  const auto month = Month(stamp.substr(5, 3));
  const auto dayNumber = Number(day);
  const auto hour = Number(stamp.substr(12, 2)), minute = Number(stamp.substr(15, 2));
  const auto second = Number(stamp.substr(18, 2)), year = Number(stamp.substr(21, 4));
  if (!month || !dayNumber || !hour || !minute || !second || !year) return std::nullopt;
  const CivilDate date{*year, *month, *dayNumber};
  // A second of 60 passes the check and is then counted as 59, so that a leap second still yields
  // a stamp.
  if (!IsValidDate(date) || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  return ToLocalSeconds(date, *hour, *minute, std::min(*second, 59));
}

}  // namespace tarvo
