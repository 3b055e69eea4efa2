// The member list's table model.
#include "pages/MemberListModel.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <array>
#include <numeric>

#include "Messages.h"
#include "platform/Cp932Qt.h"
#include "platform/ShownText.h"
#include "text/AsciiText.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

// The first pair colours the rows of participating members and the second the rows of the others;
// data() picks the pair from the member's flag, so every cell of a row shares its colours.
const QColor kOkText(0, 0, 128);
const QColor kOkBackground(255, 255, 208);
const QColor kNgText(160, 160, 160);
const QColor kNgBackground(255, 255, 255);

// The participation cell texts in code page 932, as the other cells hold theirs.
const std::string& OkCell() {
  // Converted once, on first use; if the text cannot be encoded, the ASCII fallback is used
  // instead, so the cell is never empty.
  static const std::string text = Utf8ToCp932("●OK").value_or("OK");
  return text;
}
const std::string& NgCell() {
  static const std::string text = Utf8ToCp932("×NG").value_or("NG");
  return text;
}

// Each byte is compared as unsigned after lowering ASCII letters, so bytes of 0x80 and above sort
// after all ASCII instead of before it, as negative chars would. Example: "abc" against "ABD"
// compares 'c' with 'd' and returns true.
bool TextBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(ToLowerAscii(x)) < static_cast<unsigned char>(ToLowerAscii(y));
  });
}

}  // namespace

// Row i starts out showing member i. Subscribing lets the roster's notifications reach the
// overrides that refresh rows.
MemberListModel::MemberListModel(Roster& roster, QObject* parent)
    : QAbstractTableModel(parent), roster_(roster) {
  rows_.resize(static_cast<std::size_t>(roster_.Size()));
  std::iota(rows_.begin(), rows_.end(), 0);
  roster_.Subscribe(*this);
}

// The roster is held by reference and must outlive the model, which leaves its observers here.
MemberListModel::~MemberListModel() {
  roster_.Unsubscribe(*this);
}

// A flat table: only the invisible root has rows.
int MemberListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MemberListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

// `row` must be in range. Columns 0 to 3 are named, and any other column gets the account. A level
// of 0 shows as "?".
std::string MemberListModel::CellText(int row, int column) const {
  const Member& member = roster_.At(MemberOfRow(row));
  switch (column) {
    case 0:
      return member.participating ? OkCell() : NgCell();
    case 1:
      return member.classCode.Str();
    case 2:
      return member.name.Str();
    case 3:
      return member.level == 0 ? std::string("?") : std::to_string(member.level);
    default:
      return member.account.Str();
  }
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const {
  // Rows that an import has not shown yet may name members beyond the roster for a moment.
  if (!index.isValid() || index.row() >= rowCount() || MemberOfRow(index.row()) >= roster_.Size()) return {};
  // Any nonzero participation value counts as taking part.
  const bool ok = roster_.At(MemberOfRow(index.row())).participating != 0;
  switch (role) {
    case Qt::DisplayRole:
      // CellText holds code page 932 bytes, which are converted for display here.
      return platform::ToQString(Cp932View(CellText(index.row(), index.column())));
    case Qt::ForegroundRole:
      return QBrush(ok ? kOkText : kNgText);
    case Qt::BackgroundRole:
      return QBrush(ok ? kOkBackground : kNgBackground);
    case kMemberRole:
      // The roster position, not the row, so a caller's answer stays right after a sort.
      return MemberOfRow(index.row());
    default:
      return {};
  }
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) {
    // Vertical headers, other roles and sections out of range get the base class's answer.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  // The participation heading is in the run's language; the others read the same in both.
  const std::array<std::string_view, kColumns> titles = {msg::kParticipationColumn, "Class", "Name", "Lv.",
                                                         "Acc."};
  return platform::Shown(titles[static_cast<std::size_t>(section)]);
}

void MemberListModel::ShowRosterOrder() {
  // A reset rather than row signals, because the row count may have changed and every row's member
  // may differ.
  beginResetModel();
  rows_.resize(static_cast<std::size_t>(roster_.Size()));
  std::iota(rows_.begin(), rows_.end(), 0);
  endResetModel();
}

void MemberListModel::SortRows(int column, bool ascending) {
  // `order` lists current row numbers to be sorted by their cell texts, which are all built
  // beforehand, so each cell is converted only once.
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> texts;
  for (int row = 0; row < rowCount(); ++row) texts.push_back(CellText(row, column));
  // The sort is stable and TextBefore is strict both ways round, so equal texts keep their current
  // order in either direction.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const std::string& left = texts[static_cast<std::size_t>(a)];
    const std::string& right = texts[static_cast<std::size_t>(b)];
    return ascending ? TextBefore(left, right) : TextBefore(right, left);
  });
  // Sent before rows_ changes, so views still see the old layout.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> sorted;
  std::vector<int> newRowOfOld(order.size());
  // Example: rows_ {5,2,7} with order {2,0,1} gives sorted {7,5,2} and newRowOfOld {1,2,0}.
  for (std::size_t row = 0; row < order.size(); ++row) {
    sorted.push_back(rows_[static_cast<std::size_t>(order[row])]);
    newRowOfOld[static_cast<std::size_t>(order[row])] = static_cast<int>(row);
  }
  rows_ = std::move(sorted);
  // Persistent indexes such as the selection and the current cell still carry old row numbers and
  // are moved to the new ones.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  for (const QModelIndex& index : before) {
    after.push_back(this->index(newRowOfOld[static_cast<std::size_t>(index.row())], index.column()));
  }
  changePersistentIndexList(before, after);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MemberListModel::ShowMember(int member) {
  // The member's row after a sort is not known, so every row is checked; the whole row is
  // repainted because its colours follow participation.
  for (int row = 0; row < rowCount(); ++row) {
    if (MemberOfRow(row) == member) Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1));
  }
}

}  // namespace tarvo
