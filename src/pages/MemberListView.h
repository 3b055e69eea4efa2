// The member list as the page shows it (control 1006): rows selected whole, columns that grow to fit
// their texts, and a click on a column's title that sorts the rows by it, each click the other way.
// While the list has the focus, a frame round the whole row shows where it is; Space switches the
// participation of the selected members, and Enter stays in the list (it never starts a grouping).
#pragma once

#include <QTableView>

#include <array>
#include <functional>
#include <vector>

#include "pages/MemberListModel.h"

namespace tarvo {

enum class SortDirection { kNone, kAscending, kDescending };

class MemberListView final : public QTableView {
 public:
  // `model` must outlive the view's use of it; the page owns both.
  MemberListView(MemberListModel& model, QWidget* parent);

  // Shows the rows in roster order again with nothing selected and no column sorted.
  void ShowRosterOrder();
  // Widens the columns to their texts and titles and the list to its columns.
  void FitColumns();
  // The selected rows, in ascending order.
  std::vector<int> SelectedRows() const;
  // Selects this row alone, puts the focus on it and scrolls it into view.
  void SelectAndShowRow(int row);

  // Space: the page switches the selected members' participation.
  std::function<void()> onToggleKey;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void SortByColumn(int column);
  void FocusSelection();

  MemberListModel& model_;
  // Kept for the whole run, also across list rebuilds.
  std::array<SortDirection, MemberListModel::kColumns> directions_{
      SortDirection::kAscending, SortDirection::kNone, SortDirection::kNone, SortDirection::kNone,
      SortDirection::kNone};
};

}  // namespace tarvo
