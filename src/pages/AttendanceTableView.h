// A view of the attendance table: the names frozen on the left, the shares drawn as bars, a row
// selected at a time, the titles clickable for sorting. The tab and the attendance window each show
// one over the same model.
#pragma once

#include <functional>
#include <vector>

#include "pages/FrozenFirstColumnView.h"

namespace tarvo {

class AttendanceTableModel;

class AttendanceTableView final : public FrozenFirstColumnView {
 public:
  AttendanceTableView(AttendanceTableModel* model, QWidget* parent);

  // The name and share columns' widths as they stand, so that a new table keeps a column the officer
  // widened; none while the table shows nobody.
  std::vector<int> LeadingWidths() const;
  // The name and share columns as wide as their titles (with room for the sort arrow) and their widest
  // cells, the share columns with room for their bars, and never narrower than `leadingWidths`; the
  // nights as wide as their titles.
  void FitColumns(const std::vector<int>& leadingWidths);
  // The sort arrow on `column` (-1: none), on the frozen names' title too when it is theirs.
  void ShowSortIndicator(int column, bool descending);

  // A click on a column's title, in this view or on the frozen names.
  std::function<void(int column)> onTitleClicked;

 private:
  AttendanceTableModel* model_;
};

}  // namespace tarvo
