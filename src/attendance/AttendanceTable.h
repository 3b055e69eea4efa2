// The attendance table: raid nights as columns, members as rows, a present mark where a member was
// listed on a night, and each member's share of the nights of the last 30, 60 and 90 days. A night is
// a run of records each less than the night gap after the one before it, so the several imports of
// one evening count once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttendanceFile.h"
#include "data/CivilTime.h"
#include "data/DataModel.h"

namespace tarvo {

inline constexpr int kDefaultNightGapHours = 6;
inline constexpr std::array<int, 3> kShareWindowDays = {30, 60, 90};

struct AttendanceNight {
  LocalSeconds start = 0;  // the time of its first record
  LocalSeconds end = 0;    // of its last
  int records = 0;
};

struct AttendanceShare {
  int present = 0;  // nights of the window the member was present at
  int nights = 0;   // nights of the window
  // The whole percentage, half rounded up; nothing when the window holds no night.
  std::optional<int> Percent() const;
};

// A row's name and nights point into the store of the table it came with (kept alive by every copy of
// that table), so that a row takes the same small room whatever it holds: a table of millions of names
// grows with the file, never with names times nights.
struct AttendanceRow {
  std::string_view name;  // code page 932 bytes
  bool member = false;    // in the roster; the others are names of the records alone
  int order = 0;          // the row's place before any sort: the roster's order, then the others by name
  // The nights of the table the name was present at, by index, ascending: only the presences that exist.
  std::span<const int> presentNights;
  std::array<AttendanceShare, kShareWindowDays.size()> shares;

  bool Present(std::size_t night) const;
};

struct AttendanceTableStore {
  std::string names;           // every row's name, one after another
  std::vector<int> presences;  // every row's nights, row after row
};

struct AttendanceTable {
  std::vector<AttendanceNight> nights;  // oldest first
  std::vector<AttendanceRow> rows;
  std::shared_ptr<const AttendanceTableStore> store;  // what the rows point into
};

struct AttendanceTableOptions {
  int nightGapHours = kDefaultNightGapHours;
  LocalSeconds now = 0;  // the windows of the shares end here
  // More than 0: only the nights that began in the last this many days are columns (the shares count
  // all nights of their windows).
  int shownDays = 0;
};

// A window of `days` days holds the nights that began at or after `now` less that many days.
AttendanceTable BuildAttendanceTable(const std::vector<AttendanceRecord>& records,
                                     const std::vector<Member>& roster,
                                     const AttendanceTableOptions& options);

enum class AttendanceSortKey { kOrder, kName, kLast30, kLast60, kLast90 };

// Rows without a percentage come last in either direction; ties keep the rows' order.
void SortAttendanceRows(AttendanceTable& table, AttendanceSortKey key, bool descending);

// The table as CSV lines: a heading ("Name", each night's start as YYYY-MM-DD HH:MM, "30d", "60d",
// "90d"), then one line a row: 1 for present, 0 for absent, the percentages (empty without nights).
// Handed out one at a time, so that a table of many names and nights is never whole in memory as text.
void ForEachAttendanceCsvLine(const AttendanceTable& table,
                              const std::function<void(const std::string&)>& line);
std::vector<std::string> AttendanceCsvLines(const AttendanceTable& table);

}  // namespace tarvo
