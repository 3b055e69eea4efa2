// The attendance table in a window of its own, for when the tab is too narrow to show more than a
// night or two: a view over the tab's own model, so it shows the same rows, sort and nights and
// follows every change made on the tab. It can be resized and maximised; its normal size and whether
// it was maximised are kept in our own settings. Like the result window it has no owner, so neither it
// nor the main panel ever blocks the other.
#pragma once

#include <QDialog>

#include "data/DataModel.h"

class QPushButton;
class QScreen;

namespace tarvo {

class AttendanceTableModel;
class AttendanceTableView;

class AttendanceWindow final : public QDialog {
 public:
  AttendanceWindow(State& state, AttendanceTableModel* model);

  // Shows the window in front: at the size the officer gave it last, else as large as the table needs
  // within `screen`, centred there; maximised when it was closed maximised. The view's columns must
  // have their widths already.
  void Open(QScreen* screen);
  // Raises and activates the window, restoring it from the task bar but never un-maximising it.
  void BringForward();

  AttendanceTableView* Table() const { return table_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape reaches a dialog as reject(), which would only hide it; it closes the window instead.
  void reject() override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSize FittingSize(const QRect& area) const;
  void KeepNormalSize();
  void KeepSize(QSize size);

  State& state_;
  AttendanceTableView* table_;
  QPushButton* closeButton_;
  QSize normal_;          // the window's size when neither maximised nor minimised
  QSize previousNormal_;  // the one before it; invalid until the officer sized the window
  bool opening_ = true;
  bool wasMaximised_ = false;
};

}  // namespace tarvo
