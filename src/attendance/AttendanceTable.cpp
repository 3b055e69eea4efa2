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

// Where each name's row is: the roster's names in a map (few), the other names of the records sorted
// (possibly very many, so no map node each).
class RowIndex {
 public:
  RowIndex(const std::vector<Member>& roster, const std::vector<AttendanceRecord>& records) {
    for (const Member& member : roster) {
      if (members_.emplace(member.name.View(), static_cast<int>(members_.size())).second)
        memberNames_.push_back(member.name.View());
    }
    for (const AttendanceRecord& record : records) {
      for (const std::string& name : record.names) {
        if (!members_.contains(name)) others_.push_back(name);
      }
    }
    std::sort(others_.begin(), others_.end());
    others_.erase(std::unique(others_.begin(), others_.end()), others_.end());
    others_.shrink_to_fit();
  }

  int Find(std::string_view name) const {
    if (const auto member = members_.find(name); member != members_.end()) return member->second;
    const auto other = std::lower_bound(others_.begin(), others_.end(), name);
    if (other == others_.end() || *other != name) return -1;
    return static_cast<int>(members_.size() + static_cast<std::size_t>(other - others_.begin()));
  }

  // The roster's names in its order, then the others by name.
  std::vector<AttendanceRow> MakeRows() const {
    std::vector<AttendanceRow> rows(memberNames_.size() + others_.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const bool member = r < memberNames_.size();
      rows[r].name = std::string(member ? memberNames_[r] : others_[r - memberNames_.size()]);
      rows[r].member = member;
      rows[r].order = static_cast<int>(r);
    }
    return rows;
  }

 private:
  std::unordered_map<std::string_view, int> members_;
  std::vector<std::string_view> memberNames_;
  std::vector<std::string_view> others_;
};

// Each row's nights, every night once, ascending: the records are visited in time order, so a row's
// nights come in order and a repeat is the last one added.
void MarkPresences(const std::vector<AttendanceRecord>& records, const std::vector<std::size_t>& byTime,
                   const std::vector<int>& nightOf, const RowIndex& index, std::vector<AttendanceRow>& rows) {
  for (std::size_t r : byTime) {
    const int night = nightOf[r];
    for (const std::string& name : records[r].names) {
      const int row = index.Find(name);
      if (row < 0) continue;
      std::vector<int>& nights = rows[static_cast<std::size_t>(row)].presentNights;
      if (nights.empty() || nights.back() != night) nights.push_back(night);
    }
  }
}

// The first night (oldest first) that began at or after `from`.
std::size_t FirstNightFrom(const std::vector<AttendanceNight>& nights, LocalSeconds from) {
  return static_cast<std::size_t>(
      std::partition_point(nights.begin(), nights.end(),
                           [from](const AttendanceNight& night) { return night.start < from; }) -
      nights.begin());
}

// Nights begin in time order, so a window's nights are the last ones: counted from its first.
void CountShares(AttendanceRow& row, const std::vector<AttendanceNight>& nights, LocalSeconds now) {
  for (std::size_t w = 0; w < kShareWindowDays.size(); ++w) {
    const std::size_t first = FirstNightFrom(nights, now - kShareWindowDays[w] * kSecondsPerDay);
    const auto present = std::lower_bound(row.presentNights.begin(), row.presentNights.end(), first);
    row.shares[w].nights = static_cast<int>(nights.size() - first);
    row.shares[w].present = static_cast<int>(row.presentNights.end() - present);
  }
}

std::size_t FirstShownNight(const std::vector<AttendanceNight>& nights,
                            const AttendanceTableOptions& options) {
  if (options.shownDays <= 0) return 0;
  return FirstNightFrom(nights, options.now - options.shownDays * kSecondsPerDay);
}

// Only the shown nights stay, counted from the first shown.
void KeepShownNights(AttendanceRow& row, std::size_t first) {
  std::vector<int>& nights = row.presentNights;
  const auto shown = std::lower_bound(nights.begin(), nights.end(), static_cast<int>(first));
  nights.erase(nights.begin(), shown);
  for (int& night : nights) night -= static_cast<int>(first);
}

std::string NightHeading(const AttendanceNight& night) {
  return FormatLocalTime(night.start).substr(0, 16);  // YYYY-MM-DD HH:MM
}

std::string PercentText(const AttendanceShare& share) {
  const std::optional<int> percent = share.Percent();
  return percent ? std::to_string(*percent) : std::string();
}

}  // namespace

bool AttendanceRow::Present(std::size_t night) const {
  return std::binary_search(presentNights.begin(), presentNights.end(), static_cast<int>(night));
}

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
  const RowIndex index(roster, records);
  table.rows = index.MakeRows();
  MarkPresences(records, byTime, nightOf, index, table.rows);
  const std::size_t first = FirstShownNight(table.nights, options);
  for (AttendanceRow& row : table.rows) {
    CountShares(row, table.nights, options.now);
    KeepShownNights(row, first);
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

void ForEachAttendanceCsvLine(const AttendanceTable& table,
                              const std::function<void(const std::string&)>& line) {
  std::string text = "Name";
  for (const AttendanceNight& night : table.nights) text.append(",").append(NightHeading(night));
  for (int days : kShareWindowDays) text.append(",").append(std::to_string(days)).append("d");
  line(text);
  for (const AttendanceRow& row : table.rows) {
    text = row.name;
    auto present = row.presentNights.begin();
    for (std::size_t night = 0; night < table.nights.size(); ++night) {
      const bool here = present != row.presentNights.end() && *present == static_cast<int>(night);
      if (here) ++present;
      text.append(here ? ",1" : ",0");
    }
    for (const AttendanceShare& share : row.shares) text.append(",").append(PercentText(share));
    line(text);
  }
}

std::vector<std::string> AttendanceCsvLines(const AttendanceTable& table) {
  std::vector<std::string> lines;
  ForEachAttendanceCsvLine(table, [&lines](const std::string& text) { lines.push_back(text); });
  return lines;
}

}  // namespace tarvo
