// The member list as a table model over the roster: one row per member, five columns (participation,
// class, name, level, account), the row colours of participation, and a sort of the rows by the text
// of one column that leaves the roster itself in its order. It follows the roster's changes.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "roster/Roster.h"

namespace tarvo {

class MemberListModel final : public QAbstractTableModel, public RosterObserver {
 public:
  static constexpr int kColumns = 5;
  // Qt::UserRole of any cell: the member the row shows, by its roster position.
  static constexpr int kMemberRole = Qt::UserRole;

  MemberListModel(Roster& roster, QObject* parent);
  ~MemberListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows in roster order again.
  void ShowRosterOrder();
  // Orders the rows by the text of `column`, byte by byte with ASCII letters compared without regard
  // to case (so "9" comes after "60" in the level column); rows of equal text keep their order. The
  // selection and the current row move with their rows.
  void SortRows(int column, bool ascending);
  int MemberOfRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  // The cell's text as the roster holds it, code page 932.
  std::string CellText(int row, int column) const;

  void ParticipationChanged(int member) override { ShowMember(member); }
  void MemberChanged(int member, const Member&) override { ShowMember(member); }
  void MemberAdded(int) override { ShowRosterOrder(); }
  void RowsMoved(const std::vector<int>&) override { ShowRosterOrder(); }
  void Reset() override { ShowRosterOrder(); }

 private:
  void ShowMember(int member);

  Roster& roster_;
  std::vector<int> rows_;  // the member of each row
};

}  // namespace tarvo
