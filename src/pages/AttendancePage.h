// The attendance page: who was present at each raid night, read from attendance.txt, with each name's
// share of the nights of the last 30, 60 and 90 days. The officer chooses which nights show as
// columns and how far apart two records of one night may lie, sorts by the name or a share, and
// exports the table as shown to a CSV file.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "data/AttendanceFile.h"
#include "data/CivilTime.h"
#include "data/DataModel.h"
#include "platform/Modal.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tarvo {

class AttendanceTableModel;
class FrozenFirstColumnView;

class AttendancePage : public QWidget {
 public:
  AttendancePage(State& state, QWidget* parent);

  // Reads attendance.txt again and shows it; the main panel calls it whenever the page comes to the
  // front, and an import may call it after writing records. The warning about an unreadable file or
  // damaged records is shown once: reading the same damage again says nothing more.
  void Reload();
  // The wall clock where the shares' windows end; the machine's own unless set.
  void SetClock(std::function<LocalSeconds()> now);

 private:
  // The table anew from the records read last, with the current choices; the sort stays.
  void Rebuild();
  std::vector<int> LeadingWidths() const;
  void FitColumns(const std::vector<int>& leadingWidths);
  void SortByColumn(int column);
  void ShowSortIndicator();
  void ExportCsv();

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
  FrozenFirstColumnView* table_;
  QLabel* emptyHint_;
  QComboBox* shownNights_;
  QSpinBox* nightHours_;
  QPushButton* csvButton_;
};

}  // namespace tarvo
