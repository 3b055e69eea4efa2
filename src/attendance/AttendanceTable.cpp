// Building, sorting and exporting the attendance table.
#include "attendance/AttendanceTable.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace tarvo {
namespace {

// Indexes into `records`, ordered by time; the stable sort keeps records with the same time in
// their given order.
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
    // A night ends when the next record comes `gap` or more after the latest one, not after the
    // night's start. With a 6-hour gap, records at 20:00, 23:00 and 05:30 next day make two
    // nights, because 23:00 to 05:30 is 6.5 hours.
    if (nights.empty() || time - nights.back().end >= gap) nights.push_back({time, time, 0});
    nights.back().end = time;
    ++nights.back().records;
    nightOf[record] = static_cast<int>(nights.size()) - 1;
  }
  return nightOf;
}

// The rows, each name once: the roster's names in its order, then the other names of the records by
// name, all kept in the table's store.
class RowIndex {
 public:
  RowIndex(const std::vector<Member>& roster, const std::vector<AttendanceRecord>& records,
           AttendanceTableStore& store, std::vector<AttendanceRow>& rows)
      : rows_(rows) {
    std::vector<std::string_view> names;
    for (const Member& member : roster) {
      // A name that appears twice in the roster keeps its first place, and its later entries add
      // no row.
      if (members_.emplace(member.name.View(), static_cast<int>(names.size())).second)
        names.push_back(member.name.View());
    }
    const std::size_t memberCount = names.size();
    for (const AttendanceRecord& record : records) {
      for (std::string_view name : record.names) {
        if (!members_.contains(name)) names.push_back(name);
      }
    }
    // Only the names after the roster's are sorted, so the roster order stays as given and Find
    // can binary-search the tail.
    std::sort(names.begin() + static_cast<std::ptrdiff_t>(memberCount), names.end());
    names.erase(std::unique(names.begin() + static_cast<std::ptrdiff_t>(memberCount), names.end()),
                names.end());
    MakeRows(names, memberCount, store);
  }

  int Find(std::string_view name) const {
    if (const auto member = members_.find(name); member != members_.end()) return member->second;
    // members_ holds one entry per roster row, so its size is also where the sorted rows of the
    // other names begin.
    const auto others = rows_.begin() + static_cast<std::ptrdiff_t>(members_.size());
    const auto other = std::lower_bound(
        others, rows_.end(), name, [](const AttendanceRow& row, std::string_view n) { return row.name < n; });
    if (other == rows_.end() || other->name != name) return -1;
    return static_cast<int>(other - rows_.begin());
  }

 private:
  // The names go into the store first, each ended by a line feed (no name holds one), so that their
  // list is gone before the rows take its place.
  void MakeRows(std::vector<std::string_view>& names, std::size_t memberCount, AttendanceTableStore& store) {
    std::size_t bytes = 0;
    for (std::string_view name : names) bytes += name.size() + 1;
    store.names.reserve(bytes);
    for (std::string_view name : names) store.names.append(name).append(1, kNameEnd);
    const std::size_t count = names.size();
    std::vector<std::string_view>().swap(names);
    rows_.resize(count);
    std::string_view kept = store.names;
    for (std::size_t r = 0; r < count; ++r) {
      AttendanceRow& row = rows_[r];
      row.member = r < memberCount;
      row.order = static_cast<int>(r);
      // Each row's name is a view into store.names, so the rows are valid only while the store
      // lives; the table keeps the store for that reason.
      row.name = kept.substr(0, kept.find(kNameEnd));
      kept.remove_prefix(row.name.size() + 1);
    }
  }

  static constexpr char kNameEnd = '\n';

  std::unordered_map<std::string_view, int> members_;
  std::vector<AttendanceRow>& rows_;
};

// Each row's nights, every night once, ascending, row after row in the store: counted first, then
// written. The records are visited in time order, so a row's nights come in order and a repeat is the
// last one seen. Each name is looked up once.
void MarkPresences(const std::vector<AttendanceRecord>& records, const std::vector<std::size_t>& byTime,
                   const std::vector<int>& nightOf, const RowIndex& index, std::vector<AttendanceRow>& rows,
                   std::vector<int>& presences) {
  std::vector<int> rowOf;  // each name of the records in time order: its row, or -1 when it has none
  std::size_t names = 0;
  for (const AttendanceRecord& record : records) names += record.names.size();
  rowOf.reserve(names);
  std::vector<int> lastNight(rows.size(), -1);
  std::vector<int> count(rows.size(), 0);
  for (std::size_t r : byTime) {
    for (std::string_view name : records[r].names) {
      int row = index.Find(name);
      // The nights of a row only grow as records go by in time order. So a name seen again within
      // the night it was last counted for becomes -1 and adds nothing, in this pass and the next.
      if (row >= 0 && lastNight[static_cast<std::size_t>(row)] == nightOf[r]) row = -1;
      if (row >= 0) {
        lastNight[static_cast<std::size_t>(row)] = nightOf[r];
        ++count[static_cast<std::size_t>(row)];
      }
      rowOf.push_back(row);
    }
  }
  std::vector<int>().swap(lastNight);
  std::size_t total = 0;
  for (int c : count) total += static_cast<std::size_t>(c);
  // All presences share one vector, sized once here and never resized after. The spans the rows
  // take into it therefore stay valid.
  presences.resize(total);
  std::size_t at = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    rows[row].presentNights =
        std::span<const int>(presences.data() + at, static_cast<std::size_t>(count[row]));
    at += static_cast<std::size_t>(count[row]);
  }
  // The counts are used again, now as each row's write position within its own span.
  std::fill(count.begin(), count.end(), 0);
  auto next = rowOf.begin();
  for (std::size_t r : byTime) {
    for (std::size_t n = 0; n < records[r].names.size(); ++n, ++next) {
      if (*next < 0) continue;
      const std::size_t row = static_cast<std::size_t>(*next);
      const std::size_t start = static_cast<std::size_t>(rows[row].presentNights.data() - presences.data());
      presences[start + static_cast<std::size_t>(count[row]++)] = nightOf[r];
    }
  }
}

// The first night (oldest first) that began at or after `from`.
std::size_t FirstNightFrom(const std::vector<AttendanceNight>& nights, LocalSeconds from) {
  // partition_point needs the nights ordered by start, which SplitIntoNights gives because it
  // walks the records in time order.
  return static_cast<std::size_t>(
      std::partition_point(nights.begin(), nights.end(),
                           [from](const AttendanceNight& night) { return night.start < from; }) -
      nights.begin());
}

// Nights begin in time order, so a window's nights are the last ones: counted from its first.
void CountShares(AttendanceRow& row, const std::vector<AttendanceNight>& nights, LocalSeconds now) {
  for (std::size_t w = 0; w < kShareWindowDays.size(); ++w) {
    // For a 30-day window with ten nights, of which the last four began within those 30 days,
    // first is 6, the window has 4 nights, and the row counts its presences numbered 6 or more.
    const std::size_t first = FirstNightFrom(nights, now - kShareWindowDays[w] * kSecondsPerDay);
    const auto present = std::lower_bound(row.presentNights.begin(), row.presentNights.end(), first);
    row.shares[w].nights = static_cast<int>(nights.size() - first);
    row.shares[w].present = static_cast<int>(row.presentNights.end() - present);
  }
}

std::size_t FirstShownNight(const std::vector<AttendanceNight>& nights,
                            const AttendanceTableOptions& options) {
  // A shownDays of zero or less keeps every night.
  if (options.shownDays <= 0) return 0;
  return FirstNightFrom(nights, options.now - options.shownDays * kSecondsPerDay);
}

// Only the shown nights stay, counted from the first shown: every presence is renumbered at once in the
// store, and each row keeps the part of its nights that are not before the first.
void KeepShownNights(std::vector<AttendanceRow>& rows, std::vector<int>& presences, std::size_t first) {
  if (first == 0) return;
  // After the subtraction, nights before the first shown one are negative. Since each row's nights
  // are ascending, lower_bound of 0 cuts exactly those from the front of its span.
  for (int& night : presences) night -= static_cast<int>(first);
  for (AttendanceRow& row : rows) {
    const auto shown = std::lower_bound(row.presentNights.begin(), row.presentNights.end(), 0);
    row.presentNights =
        row.presentNights.subspan(static_cast<std::size_t>(shown - row.presentNights.begin()));
  }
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
  // The percentage is rounded half up with integers only: 2 of 3 gives (400 + 3) / 6 = 67, and 1
  // of 8 gives (200 + 8) / 16 = 13.
  return (present * 200 + nights) / (2 * nights);
}

AttendanceTable BuildAttendanceTable(const std::vector<AttendanceRecord>& records,
                                     const std::vector<Member>& roster,
                                     const AttendanceTableOptions& options) {
  AttendanceTable table;
  const std::vector<std::size_t> byTime = RecordsByTime(records);
  const LocalSeconds gap = static_cast<LocalSeconds>(options.nightGapHours) * 3600;
  const std::vector<int> nightOf = SplitIntoNights(records, byTime, gap, table.nights);
  auto store = std::make_shared<AttendanceTableStore>();
  // The rows must exist before presences are marked, because MarkPresences sizes its counters by
  // them and looks names up through the index.
  const RowIndex index(roster, records, *store, table.rows);
  MarkPresences(records, byTime, nightOf, index, table.rows, store->presences);
  // Shares are counted over every night, before the shown nights are cut. So the 30-day share does
  // not depend on shownDays.
  for (AttendanceRow& row : table.rows) CountShares(row, table.nights, options.now);
  const std::size_t first = FirstShownNight(table.nights, options);
  KeepShownNights(table.rows, store->presences, first);
  table.store = std::move(store);
  // The nights are erased last, once the presences are renumbered, so night 0 of the table is the
  // first shown night.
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
    // The key's offset from kLast30 is the index of its window in `shares`, so share keys must
    // follow the order of kShareWindowDays.
    const std::size_t window =
        static_cast<std::size_t>(key) - static_cast<std::size_t>(AttendanceSortKey::kLast30);
    // The -1 is never what decides the order between rows, because rows without a percent are
    // placed before this comparison is reached.
    return a.shares[window].Percent().value_or(-1) < b.shares[window].Percent().value_or(-1);
  };
  auto hasValue = [key](const AttendanceRow& row) {
    if (key == AttendanceSortKey::kOrder || key == AttendanceSortKey::kName) return true;
    const std::size_t window =
        static_cast<std::size_t>(key) - static_cast<std::size_t>(AttendanceSortKey::kLast30);
    return row.shares[window].Percent().has_value();
  };
  std::stable_sort(table.rows.begin(), table.rows.end(), [&](const AttendanceRow& a, const AttendanceRow& b) {
    // Rows without a percent, which have no nights in that window, go last whether the order is
    // ascending or descending. The stable sort keeps their earlier order among themselves.
    if (hasValue(a) != hasValue(b)) return hasValue(a);
    return descending ? less(b, a) : less(a, b);
  });
}

void ForEachAttendanceCsvLine(const AttendanceTable& table,
                              const std::function<void(const std::string&)>& line) {
  // Each header column after the names is one night, then one column per share window, such as
  // "30d".
  std::string text = "Name";
  for (const AttendanceNight& night : table.nights) text.append(",").append(NightHeading(night));
  for (int days : kShareWindowDays) text.append(",").append(std::to_string(days)).append("d");
  line(text);
  for (const AttendanceRow& row : table.rows) {
    text = row.name;
    auto present = row.presentNights.begin();
    for (std::size_t night = 0; night < table.nights.size(); ++night) {
      // Both the nights and the row's presences ascend, so one cursor walks them together instead
      // of searching for each cell.
      const bool here = present != row.presentNights.end() && *present == static_cast<int>(night);
      if (here) ++present;
      text.append(here ? ",1" : ",0");
    }
    // A window without nights leaves its field empty rather than writing 0.
    for (const AttendanceShare& share : row.shares) text.append(",").append(PercentText(share));
    line(text);
  }
}

// Gathers every line the callback-based export would give, header first, one line per row in the
// table's current order.
std::vector<std::string> AttendanceCsvLines(const AttendanceTable& table) {
  std::vector<std::string> lines;
  ForEachAttendanceCsvLine(table, [&lines](const std::string& text) { lines.push_back(text); });
  return lines;
}

}  // namespace tarvo
