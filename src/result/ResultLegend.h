// The small legend of the result window: what the colours of a main row mean. A level gap is pink, a
// group the user rule describes cyan, and a group that is both is pink above and cyan below, as the
// grid and its picture draw them.
#pragma once

#include <QWidget>

namespace tarvo {

class ResultLegend : public QWidget {
 public:
  explicit ResultLegend(QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvo
