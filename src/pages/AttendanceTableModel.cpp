// The attendance table's model.
#include "pages/AttendanceTableModel.h"
#include "Messages.h"

#include <QBrush>
#include <QColor>
#include <QString>

#include <vector>

#include "platform/Cp932Qt.h"
#include "platform/ShownText.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// The grey of the member list's rows that do not take part.
const QColor kNotInRosterText(160, 160, 160);

// A night's start with its year and without seconds, for the CSV's heading.
std::string NightHeading(const AttendanceNight& night) {
  return FormatLocalTime(night.start).substr(0, 16);  // YYYY-MM-DD HH:MM
}

QString TimeOfDay(LocalSeconds time) {
  // LocalSeconds already holds the wall clock, so the remainder is the seconds since that day's
  // midnight. For example, 72180 seconds is 20 hours (72000) and 180 seconds, which shows as
  // "20:03".
  const LocalSeconds seconds = time % kSecondsPerDay;
  return QString("%1:%2")
      .arg(static_cast<int>(seconds / 3600), 2, 10, QChar('0'))
      .arg(static_cast<int>(seconds % 3600 / 60), 2, 10, QChar('0'));
}

// "12/13" above "20:03": the night's start, short enough for a narrow column.
QString NightTitle(const AttendanceNight& night) {
  // Whole days since the epoch give the civil date. Month and day are not zero-padded, which keeps
  // the column narrow.
  const CivilDate date = DateOfDay(night.start / kSecondsPerDay);
  return QString("%1/%2\n%3").arg(date.month).arg(date.day).arg(TimeOfDay(night.start));
}

// The year the title leaves out, and when the night's last record came.
QString NightToolTip(const AttendanceNight& night) {
  return QString::fromStdString(NightHeading(night))
      .append(platform::Shown(msg::kNightUntil))
      .append(TimeOfDay(night.end));
}

}  // namespace

AttendanceTableModel::AttendanceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void AttendanceTableModel::SetTable(AttendanceTable table) {
  // A full reset, and the model's sort and hiding are applied to the new table. So the officer's
  // sort outlives each rebuild.
  beginResetModel();
  built_ = std::move(table);
  ApplySort();
  endResetModel();
}

void AttendanceTableModel::SetOthersHidden(bool hidden) {
  // Returning early when nothing changes avoids a reset, which would clear the views' selection.
  if (hidden == othersHidden_) return;
  beginResetModel();
  othersHidden_ = hidden;
  ApplySort();
  endResetModel();
}

void AttendanceTableModel::Sort(AttendanceSortKey key, bool descending) {
  // A layout change rather than a reset keeps the persistent indexes alive, so they can be moved
  // below.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> orderOfOldRow;
  // Records each shown row's first order before the sort reshuffles shown_.
  for (const AttendanceRow& row : shown_.rows) orderOfOldRow.push_back(row.order);
  sortKey_ = key;
  descending_ = descending;
  ApplySort();
  // The selection and the current row move with their rows; a row's first order names it.
  std::vector<int> newRowOfOrder(built_.rows.size());
  for (std::size_t row = 0; row < shown_.rows.size(); ++row)
    newRowOfOrder[static_cast<std::size_t>(shown_.rows[row].order)] = static_cast<int>(row);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  // Maps each old row to its first order and then to its new row, keeping the column. Hiding does
  // not change here, so every old row is still shown.
  for (const QModelIndex& index : before) {
    const int order = orderOfOldRow[static_cast<std::size_t>(index.row())];
    after.push_back(this->index(newRowOfOrder[static_cast<std::size_t>(order)], index.column()));
  }
  changePersistentIndexList(before, after);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Always from the first order, so that ties come in the roster's order whatever was sorted before.
void AttendanceTableModel::ApplySort() {
  // Copies the whole built table each time, then filters before sorting. This means a sort never
  // sees hidden rows.
  shown_ = built_;
  if (othersHidden_) std::erase_if(shown_.rows, [](const AttendanceRow& row) { return !row.member; });
  // kOrder leaves the rows as built.
  if (sortKey_ != AttendanceSortKey::kOrder) SortAttendanceRows(shown_, sortKey_, descending_);
}

// Only the name column and the three share columns sort. Night columns get nothing, which
// SortByColumn reads as "do not sort".
std::optional<AttendanceSortKey> AttendanceTableModel::SortKeyOfColumn(int column) {
  switch (column) {
    case kNameColumn:
      return AttendanceSortKey::kName;
    case kFirstShareColumn:
      return AttendanceSortKey::kLast30;
    case kFirstShareColumn + 1:
      return AttendanceSortKey::kLast60;
    case kFirstShareColumn + 2:
      return AttendanceSortKey::kLast90;
    default:
      return std::nullopt;
  }
}

void AttendanceTableModel::ForEachCsvLine(const std::function<void(const std::string&)>& line) const {
  const int columns = columnCount();
  // The heading row: "Name", then each share window's day count followed by "d", then each night's
  // start in the columns' newest-first order.
  std::string text = "Name";
  for (int column = kFirstShareColumn; column < columns; ++column) {
    text.append(",");
    if (column < kFirstNightColumn) {
      text.append(std::to_string(kShareWindowDays[static_cast<std::size_t>(column - kFirstShareColumn)]))
          .append("d");
    } else {
      text.append(NightHeading(shown_.nights[NightOfColumn(column)]));
    }
  }
  line(text);
  for (const AttendanceRow& row : shown_.rows) {
    // The text is reused across rows and restarts with the name bytes as stored.
    text = row.name;
    for (int column = kFirstShareColumn; column < columns; ++column) {
      if (column < kFirstNightColumn) {
        const std::optional<int> percent =
            row.shares[static_cast<std::size_t>(column - kFirstShareColumn)].Percent();
        text.append(",");
        // A window without nights leaves the field empty, where the table shows "-".
        if (percent) text.append(std::to_string(*percent));
      } else {
        // Presence is 1, absence is 0.
        text.append(row.Present(NightOfColumn(column)) ? ",1" : ",0");
      }
    }
    line(text);
  }
}

// The newest night stands beside the shares: the raids an officer looks at most are in view without
// scrolling sideways, and the older ones follow further to the right.
std::size_t AttendanceTableModel::NightOfColumn(int column) const {
  // Column kFirstNightColumn maps to the last night. For example, with 3 nights, that column gives
  // index 2 and the next one gives 1. It needs at least one night and a column at or after
  // kFirstNightColumn.
  return shown_.nights.size() - 1 - static_cast<std::size_t>(column - kFirstNightColumn);
}

int AttendanceTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(shown_.rows.size());
}

int AttendanceTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFirstNightColumn + static_cast<int>(shown_.nights.size());
}

QVariant AttendanceTableModel::data(const QModelIndex& index, int role) const {
  // Guards indexes that outlived a shrink of the table.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const AttendanceRow& row = shown_.rows[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  const bool share = column >= kFirstShareColumn && column < kFirstNightColumn;
  // Applies to every column of a non-member's row. The share delegate tests it to grey the bar as
  // well.
  if (role == Qt::ForegroundRole) return row.member ? QVariant() : QBrush(kNotInRosterText);
  if (column == kNameColumn)
    return role == Qt::DisplayRole ? platform::ToQString(Cp932View(row.name)) : QVariant();
  if (share) {
    const AttendanceShare& counts = row.shares[static_cast<std::size_t>(column - kFirstShareColumn)];
    const std::optional<int> percent = counts.Percent();
    switch (role) {
      case Qt::DisplayRole:
        return percent ? QString("%1%").arg(*percent) : QString("-");
      case Qt::ToolTipRole:
        // The counts behind the percentage, for example "7/10".
        return QString("%1/%2").arg(counts.present).arg(counts.nights);
      case kPercentRole:
        // Read by the share delegate. An invalid value draws no bar.
        return percent ? QVariant(*percent) : QVariant();
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      default:
        return {};
    }
  }
  switch (role) {
    case Qt::DisplayRole:
      return row.Present(NightOfColumn(column)) ? QString("○") : QString();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
      return {};
  }
}

QVariant AttendanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and out-of-range sections get Qt's defaults.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (section >= kFirstNightColumn) {
    const AttendanceNight& night = shown_.nights[NightOfColumn(section)];
    if (role == Qt::DisplayRole) return NightTitle(night);
    if (role == Qt::ToolTipRole) return NightToolTip(night);
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (section == kNameColumn) return QString("Name");
  // The share titles carry their window's day count through the run's language.
  return platform::Shown(FormatMessage(
      msg::kShareDaysTitle, {kShareWindowDays[static_cast<std::size_t>(section - kFirstShareColumn)]}));
}

}  // namespace tarvo
