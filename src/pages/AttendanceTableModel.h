// The attendance table as a table model: a row per name, the columns Name, the shares of the last 30,
// 60 and 90 days, then one column per raid night, the newest first. Names that are not in the roster
// show greyed, or not at all when they are hidden. The rows can be sorted by the name or a share; a new
// table keeps the sort and what is hidden.
#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <string>

#include "attendance/AttendanceTable.h"

namespace tarvo {

class AttendanceTableModel final : public QAbstractTableModel {
 public:
  static constexpr int kNameColumn = 0;
  static constexpr int kFirstShareColumn = 1;
  static constexpr int kFirstNightColumn = kFirstShareColumn + static_cast<int>(kShareWindowDays.size());
  // Qt::UserRole of a share cell: its whole percentage, nothing when its window holds no night.
  static constexpr int kPercentRole = Qt::UserRole;

  explicit AttendanceTableModel(QObject* parent);

  // Shows `table` (its rows in their first order), sorted as the rows were sorted before.
  void SetTable(AttendanceTable table);
  // Sorts the rows (ties keep their first order), the selection moving with them; kOrder shows the
  // first order again. Each row's `order` must be its place in that first order.
  void Sort(AttendanceSortKey key, bool descending);
  // Hides the rows of names that are not in the roster, or shows them again.
  void SetOthersHidden(bool hidden);
  // The table as shown: the rows in their shown order (without the hidden ones), the nights oldest first.
  const AttendanceTable& Shown() const { return shown_; }
  // The table as shown as CSV lines, column for column as the view has them: a heading ("Name", "30d",
  // "60d", "90d", then each night's start as YYYY-MM-DD HH:MM, the newest first), then one line a
  // shown row: the name, the percentages (empty without nights), 1 for present and 0 for absent.
  // Handed out one at a time, so that a table of many names and nights is never whole in memory as text.
  void ForEachCsvLine(const std::function<void(const std::string&)>& line) const;

  // The sort key of a column; nothing for the night columns.
  static std::optional<AttendanceSortKey> SortKeyOfColumn(int column);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void ApplySort();
  // The night a column shows, as an index into the table's nights (oldest first).
  std::size_t NightOfColumn(int column) const;

  AttendanceTable built_;  // the rows in their first order
  AttendanceTable shown_;
  AttendanceSortKey sortKey_ = AttendanceSortKey::kOrder;
  bool descending_ = false;
  bool othersHidden_ = false;
};

}  // namespace tarvo
