// The attendance table's view.
#include "pages/AttendanceTableView.h"

#include <QHeaderView>

#include <algorithm>

#include "pages/AttendanceShareDelegate.h"
#include "pages/AttendanceTableModel.h"

namespace tarvo {
namespace {

// Room on either side of a night's mark.
constexpr int kCellPadding = 6;

void SetUpHeader(QHeaderView* header) {
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
}

}  // namespace

AttendanceTableView::AttendanceTableView(AttendanceTableModel* model, QWidget* parent)
    : FrozenFirstColumnView(parent), model_(model) {
  setModel(model);
  auto* bars = new AttendanceShareDelegate(this);
  for (int column = AttendanceTableModel::kFirstShareColumn; column < AttendanceTableModel::kFirstNightColumn;
       ++column) {
    setItemDelegateForColumn(column, bars);
  }
  for (QTableView* view : {static_cast<QTableView*>(this), Frozen()}) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the controls round the table; the arrow keys move within it.
  setTabKeyNavigation(false);
  setWordWrap(false);
  // The nights run off to the right: the table scrolls sideways within its width.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  QHeaderView* header = horizontalHeader();
  SetUpHeader(header);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  // The names stay in sight while the nights scroll.
  SetUpHeader(Frozen()->horizontalHeader());
  Frozen()->setTabKeyNavigation(false);
  for (QHeaderView* titles : {header, Frozen()->horizontalHeader()}) {
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
      if (onTitleClicked) onTitleClicked(column);
    });
  }
}

std::vector<int> AttendanceTableView::LeadingWidths() const {
  std::vector<int> widths;
  if (model_->rowCount() == 0) return widths;
  for (int column = 0; column < AttendanceTableModel::kFirstNightColumn; ++column)
    widths.push_back(columnWidth(column));
  return widths;
}

// A night's cells hold a mark at most, so its title alone sets its width: measuring every cell of a
// year's nights would slow each rebuild.
void AttendanceTableView::FitColumns(const std::vector<int>& leadingWidths) {
  QHeaderView* header = horizontalHeader();
  for (int column = 0; column < AttendanceTableModel::kFirstNightColumn; ++column) {
    resizeColumnToContents(column);
    if (static_cast<std::size_t>(column) < leadingWidths.size() &&
        leadingWidths[static_cast<std::size_t>(column)] > columnWidth(column))
      setColumnWidth(column, leadingWidths[static_cast<std::size_t>(column)]);
  }
  const int mark = fontMetrics().horizontalAdvance("○") + 2 * kCellPadding;
  for (int column = AttendanceTableModel::kFirstNightColumn; column < model_->columnCount(); ++column)
    header->resizeSection(column, std::max(header->sectionSizeHint(column), mark));
}

void AttendanceTableView::ShowSortIndicator(int column, bool descending) {
  const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
  horizontalHeader()->setSortIndicator(column, order);
  Frozen()->horizontalHeader()->setSortIndicator(column == AttendanceTableModel::kNameColumn ? column : -1,
                                                 order);
}

}  // namespace tarvo
