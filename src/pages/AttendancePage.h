// The attendance page: who was present at each raid night, read from attendance.txt, with each name's
// share of the nights of the last 30, 60 and 90 days. The officer chooses which nights show as
// columns, how far apart two records of one night may lie and whether names outside the roster show,
// sorts by the name or a share, exports the table as shown to a CSV file, and opens the same table in
// a window of its own.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "data/AttendanceFile.h"
#include "data/CivilTime.h"
#include "data/DataModel.h"
#include "platform/Modal.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tarvo {

class AttendanceTableModel;
class AttendanceTableView;
class AttendanceWindow;

class AttendancePage : public QWidget {
 public:
  AttendancePage(State& state, QWidget* parent);
  // The attendance window has no owner; it ends with the page.
  ~AttendancePage() override;

  // Reads attendance.txt again and shows it; the main panel calls it whenever the page comes to the
  // front, and an import may call it after writing records. The warning about an unreadable file or
  // damaged records is shown once: reading the same damage again says nothing more.
  void Reload();
  // The wall clock where the shares' windows end; the machine's own unless set.
  void SetClock(std::function<LocalSeconds()> now);
  // The attendance window, while it is open.
  AttendanceWindow* Window() const;

 private:
  // The table anew from the records read last, with the current choices; the sort stays.
  void Rebuild();
  // The views shown: the tab's, and the window's while it is open.
  std::vector<AttendanceTableView*> Views() const;
  // Changes the model with `change`, each view keeping the widths the officer gave its columns.
  void ChangeTable(const std::function<void()>& change);
  void SortByColumn(int column);
  void ShowSortIndicator();
  void ExportCsv();
  void OpenWindow();

  State& state_;
  platform::QtReporter reporter_;
  std::function<LocalSeconds()> now_;
  std::vector<AttendanceRecord> records_;
  // What the last warning was about: its texts and the damaged lines. Nothing is said while they stay.
  std::vector<std::string> warned_;
  std::vector<int> warnedLines_;
  // -1 while the rows are in their first order.
  int sortColumn_ = -1;
  bool descending_ = false;

  AttendanceTableModel* model_;
  AttendanceTableView* table_;
  QPointer<AttendanceWindow> window_;
  QLabel* emptyHint_;
  QComboBox* shownNights_;
  QSpinBox* nightHours_;
  QCheckBox* hideOthers_;
  QPushButton* csvButton_;
  QPushButton* windowButton_;
};

}  // namespace tarvo
