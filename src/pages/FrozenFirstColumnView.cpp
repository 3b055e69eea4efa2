// The table view with its first column frozen.
#include "pages/FrozenFirstColumnView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tarvo {

FrozenFirstColumnView::FrozenFirstColumnView(QWidget* parent) : QTableView(parent) {
  frozen_ = new QTableView(this);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setWordWrap(false);
  // The frozen view draws its own frame edge over the scrolling cells' left border.
  frozen_->setStyleSheet("QTableView { border: none; }");
  viewport()->stackUnder(frozen_);

  // Both views scroll up and down together; only this one has the scroll bar.
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (column != 0) return;
    frozen_->setColumnWidth(0, width);
    PlaceFrozen();
  });
}

void FrozenFirstColumnView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  frozen_->setModel(model);
  frozen_->setSelectionModel(selectionModel());
  // New nights come as new columns: the frozen view keeps showing the first alone.
  connect(model, &QAbstractItemModel::modelReset, this, &FrozenFirstColumnView::ShowFirstColumnOnly);
  connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenFirstColumnView::ShowFirstColumnOnly);
  ShowFirstColumnOnly();
}

void FrozenFirstColumnView::ShowFirstColumnOnly() {
  if (model() == nullptr) return;
  for (int column = 1; column < model()->columnCount(); ++column) frozen_->setColumnHidden(column, true);
  frozen_->setColumnWidth(0, columnWidth(0));
  PlaceFrozen();
}

void FrozenFirstColumnView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFrozen();
}

void FrozenFirstColumnView::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFrozen();
}

// Over the first column, from the header's top to the cells' bottom, rows as high as here.
void FrozenFirstColumnView::PlaceFrozen() {
  if (frozen_ == nullptr) return;  // while the frozen view is being made
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  frozen_->setGeometry(frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0),
                       frameWidth(), columnWidth(0), viewport()->height() + horizontalHeader()->height());
  frozen_->setVisible(model() != nullptr && model()->columnCount() > 0 && !isColumnHidden(0));
}

void FrozenFirstColumnView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (index.column() == 0) return;
  // The cell may still lie under the frozen column: scroll the rest of the way.
  const int hidden = columnWidth(0) - visualRect(index).left();
  if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

}  // namespace tarvo
