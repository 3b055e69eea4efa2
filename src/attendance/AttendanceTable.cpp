// Building, sorting and exporting the attendance table.
#include "attendance/AttendanceTable.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace tarvo {
namespace {

std::vector<std::size_t> RecordsByTime(const std::vector<AttendanceRecord>& records) {
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return records[a].time < records[b].time; });
  return order;
}

// Each record's night, by the record's place in `byTime`.
std::vector<int> SplitIntoNights(const std::vector<AttendanceRecord>& records,
                                 const std::vector<std::size_t>& byTime, LocalSeconds gap,
                                 std::vector<AttendanceNight>& nights) {
  std::vector<int> nightOf(records.size(), 0);
  for (std::size_t record : byTime) {
    const LocalSeconds time = records[record].time;
    if (nights.empty() || time - nights.back().end >= gap) nights.push_back({time, time, 0});
    nights.back().end = time;
    ++nights.back().records;
    nightOf[record] = static_cast<int>(nights.size()) - 1;
  }
  return nightOf;
}

class RowIndex {
 public:
  RowIndex(const std::vector<Member>& roster, const std::vector<AttendanceRecord>& records) {
    for (const Member& member : roster) Add(member.name.View(), true);
    std::vector<std::string_view> others;
    for (const AttendanceRecord& record : records) {
      for (const std::string& name : record.names) {
        if (!byName_.contains(name)) others.push_back(name);
      }
    }
    std::sort(others.begin(), others.end());
    for (std::string_view name : others) Add(name, false);
  }

  int Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? -1 : found->second;
  }
  std::vector<AttendanceRow>& Rows() { return rows_; }

 private:
  void Add(std::string_view name, bool member) {
    if (!byName_.emplace(name, static_cast<int>(rows_.size())).second) return;
    AttendanceRow row;
    row.name = std::string(name);
    row.member = member;
    row.order = static_cast<int>(rows_.size());
    rows_.push_back(std::move(row));
  }

  std::unordered_map<std::string_view, int> byName_;
  std::vector<AttendanceRow> rows_;
};

// present[row][night] for every night.
std::vector<std::vector<std::uint8_t>> PresentMarks(const std::vector<AttendanceRecord>& records,
                                                    const std::vector<int>& nightOf, std::size_t nights,
                                                    const RowIndex& index, std::size_t rows) {
  std::vector<std::vector<std::uint8_t>> marks(rows, std::vector<std::uint8_t>(nights, 0));
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (const std::string& name : records[r].names) {
      if (const int row = index.Find(name); row >= 0)
        marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(nightOf[r])] = 1;
    }
  }
  return marks;
}

void CountShares(AttendanceRow& row, const std::vector<std::uint8_t>& marks,
                 const std::vector<AttendanceNight>& nights, LocalSeconds now) {
  for (std::size_t w = 0; w < kShareWindowDays.size(); ++w) {
    const LocalSeconds from = now - kShareWindowDays[w] * kSecondsPerDay;
    AttendanceShare& share = row.shares[w];
    for (std::size_t n = 0; n < nights.size(); ++n) {
      if (nights[n].start < from) continue;
      ++share.nights;
      share.present += marks[n];
    }
  }
}

std::size_t FirstShownNight(const std::vector<AttendanceNight>& nights,
                            const AttendanceTableOptions& options) {
  if (options.shownDays <= 0) return 0;
  const LocalSeconds from = options.now - options.shownDays * kSecondsPerDay;
  std::size_t first = 0;
  while (first < nights.size() && nights[first].start < from) ++first;
  return first;
}

std::string NightHeading(const AttendanceNight& night) {
  return FormatLocalTime(night.start).substr(0, 16);  // YYYY-MM-DD HH:MM
}

std::string PercentText(const AttendanceShare& share) {
  const std::optional<int> percent = share.Percent();
  return percent ? std::to_string(*percent) : std::string();
}

}  // namespace

std::optional<int> AttendanceShare::Percent() const {
  if (nights <= 0) return std::nullopt;
  return (present * 200 + nights) / (2 * nights);
}

AttendanceTable BuildAttendanceTable(const std::vector<AttendanceRecord>& records,
                                     const std::vector<Member>& roster,
                                     const AttendanceTableOptions& options) {
  AttendanceTable table;
  const std::vector<std::size_t> byTime = RecordsByTime(records);
  const LocalSeconds gap = static_cast<LocalSeconds>(options.nightGapHours) * 3600;
  const std::vector<int> nightOf = SplitIntoNights(records, byTime, gap, table.nights);
  RowIndex index(roster, records);
  table.rows = std::move(index.Rows());
  const auto marks = PresentMarks(records, nightOf, table.nights.size(), index, table.rows.size());
  const std::size_t first = FirstShownNight(table.nights, options);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    CountShares(table.rows[r], marks[r], table.nights, options.now);
    table.rows[r].present.assign(marks[r].begin() + static_cast<std::ptrdiff_t>(first), marks[r].end());
  }
  table.nights.erase(table.nights.begin(), table.nights.begin() + static_cast<std::ptrdiff_t>(first));
  return table;
}

void SortAttendanceRows(AttendanceTable& table, AttendanceSortKey key, bool descending) {
  auto less = [key](const AttendanceRow& a, const AttendanceRow& b) {
    switch (key) {
      case AttendanceSortKey::kOrder:
        return a.order < b.order;
      case AttendanceSortKey::kName:
        return a.name < b.name;
      default:
        break;
    }
    const std::size_t window =
        static_cast<std::size_t>(key) - static_cast<std::size_t>(AttendanceSortKey::kLast30);
    return a.shares[window].Percent().value_or(-1) < b.shares[window].Percent().value_or(-1);
  };
  auto hasValue = [key](const AttendanceRow& row) {
    if (key == AttendanceSortKey::kOrder || key == AttendanceSortKey::kName) return true;
    const std::size_t window =
        static_cast<std::size_t>(key) - static_cast<std::size_t>(AttendanceSortKey::kLast30);
    return row.shares[window].Percent().has_value();
  };
  std::stable_sort(table.rows.begin(), table.rows.end(), [&](const AttendanceRow& a, const AttendanceRow& b) {
    if (hasValue(a) != hasValue(b)) return hasValue(a);
    return descending ? less(b, a) : less(a, b);
  });
}

std::vector<std::string> AttendanceCsvLines(const AttendanceTable& table) {
  std::vector<std::string> lines;
  std::string heading = "Name";
  for (const AttendanceNight& night : table.nights) heading.append(",").append(NightHeading(night));
  for (int days : kShareWindowDays) heading.append(",").append(std::to_string(days)).append("d");
  lines.push_back(std::move(heading));
  for (const AttendanceRow& row : table.rows) {
    std::string line = row.name;
    for (std::uint8_t mark : row.present) line.append(mark ? ",1" : ",0");
    for (const AttendanceShare& share : row.shares) line.append(",").append(PercentText(share));
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tarvo
