// A table view whose first column stays in place while the other columns scroll sideways, so that a
// wide table never loses sight of whose row it is. A second view over the same model and selection
// shows that column on top of the first one's left edge, with a header of its own.
#pragma once

#include <QTableView>

namespace tarvo {

class FrozenFirstColumnView : public QTableView {
 public:
  explicit FrozenFirstColumnView(QWidget* parent);

  // The model's first column is also shown by the frozen view; call once, before showing.
  void setModel(QAbstractItemModel* model) override;
  // The view over the first column, for its header's clicks and sort arrow; it takes the same
  // selection behaviour and mode as this view.
  QTableView* Frozen() const { return frozen_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  // A cell reached by the keyboard never ends up under the frozen column.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void ShowFirstColumnOnly();
  void PlaceFrozen();

  QTableView* frozen_ = nullptr;  // null until the constructor's body made it
};

}  // namespace tarvo
