// A share cell of the attendance table: the percentage as a horizontal bar across the cell, as long as
// the share is of the cell's width, with the number over it.
#pragma once

#include <QStyledItemDelegate>

namespace tarvo {

class AttendanceShareDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Room for "100%" and a bar that still reads beside it.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tarvo
