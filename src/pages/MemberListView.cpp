// The member list's view.
#include "pages/MemberListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "platform/Controls.h"

namespace tarvo {
namespace {

SortDirection Flipped(SortDirection direction) {
  return direction == SortDirection::kAscending ? SortDirection::kDescending : SortDirection::kAscending;
}

// The arrow is always reserved in the header's widths, also while no column is sorted, so that it
// never covers a title; section -1 draws none.
void SetUpHeader(QHeaderView* header) {
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
}

// The selection stays visible while another control has the focus.
void KeepSelectionColours(QWidget* list) {
  QPalette palette = list->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  list->setPalette(palette);
}

}  // namespace

MemberListView::MemberListView(MemberListModel& model, QWidget* parent) : QTableView(parent), model_(model) {
  platform::WithControlId(this, 1006);
  setModel(&model_);
  // The columns start narrow and grow to fit what they show.
  for (int c = 0; c < MemberListModel::kColumns; ++c)
    setColumnWidth(c, horizontalHeader()->minimumSectionSize());
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the buttons under the list; the arrow keys move within it.
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  SetUpHeader(horizontalHeader());
  KeepSelectionColours(this);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &MemberListView::SortByColumn);
}

// The focus stays on the row it was on, as far as the list still reaches.
void MemberListView::ShowRosterOrder() {
  QModelIndex current = currentIndex();
  model_.ShowRosterOrder();
  clearSelection();
  if (current.isValid() && current.row() < model_.rowCount()) {
    selectionModel()->setCurrentIndex(model_.index(current.row(), current.column()),
                                      QItemSelectionModel::NoUpdate);
  }
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  FitColumns();
}

// Every column is at least as wide as its title with the sort arrow and its widest cell; a column the
// user widened stays as wide. The list is wide enough to show them all beside its scroll bar.
void MemberListView::FitColumns() {
  QHeaderView* header = horizontalHeader();
  int total = 0;
  for (int column = 0; column < header->count(); ++column) {
    int fit = std::max(sizeHintForColumn(column), header->sectionSizeHint(column));
    if (columnWidth(column) < fit) setColumnWidth(column, fit);
    total += columnWidth(column);
  }
  int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  setMinimumWidth(total + scrollBar + 2 * frameWidth());
}

std::vector<int> MemberListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void MemberListView::SelectAndShowRow(int row) {
  if (row < 0 || row >= model_.rowCount()) return;
  QModelIndex index = model_.index(row, std::max(currentIndex().column(), 0));
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

// Enter is taken here so that it never reaches the panel's default button. Ctrl+Space keeps toggling
// the selection of the focused row, as in every list.
void MemberListView::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
    if (onToggleKey) onToggleKey();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// The style draws its focus frame round one cell at most, and only after a key moved the focus: the
// list draws its own round the whole row, whatever brought the focus, over a selected row as well.
void MemberListView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  QModelIndex current = currentIndex();
  if (!hasFocus() || !current.isValid()) return;
  QRect row = visualRect(model_.index(current.row(), 0))
                  .united(visualRect(model_.index(current.row(), model_.columnCount() - 1)));
  if (row.isEmpty()) return;
  QPainter painter(viewport());
  QPen pen(palette().color(QPalette::Active, QPalette::WindowText), 2, Qt::DashLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(row.adjusted(1, 1, -1, -1));
}

// The frame spans the row, wider than what the view itself repaints for a change of focus.
void MemberListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void MemberListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void MemberListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  viewport()->update();
}

void MemberListView::SortByColumn(int column) {
  if (column < 0 || column >= static_cast<int>(directions_.size())) return;
  SortDirection& direction = directions_[static_cast<std::size_t>(column)];
  direction = Flipped(direction);
  model_.SortRows(column, direction == SortDirection::kAscending);
  horizontalHeader()->setSortIndicator(
      column, direction == SortDirection::kAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
  FocusSelection();
}

// The selection has moved with its rows. The focus stays on its row when that row is selected, else
// it goes to the first selected row, and the list scrolls to show it: the row a command acts on is
// the row the user sees marked.
void MemberListView::FocusSelection() {
  QModelIndex current = currentIndex();
  std::vector<int> selected = SelectedRows();
  int focus = current.isValid() ? current.row() : -1;
  if (!selected.empty() && !std::binary_search(selected.begin(), selected.end(), focus))
    focus = selected.front();
  if (focus < 0) return;
  QModelIndex index = model_.index(focus, std::max(current.column(), 0));
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  scrollTo(index);
}

}  // namespace tarvo
