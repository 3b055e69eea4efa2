// The attendance page.
#include "pages/AttendancePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "Messages.h"
#include "attendance/AttendanceTable.h"
#include "data/ChooserFolders.h"
#include "data/FileWriter.h"
#include "data/OwnSettingsFile.h"
#include "pages/AttendanceTableModel.h"
#include "pages/AttendanceTableView.h"
#include "pages/AttendanceWindow.h"
#include "platform/Controls.h"
#include "platform/ShownText.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::WithControlId;

struct ShownNights {
  const Text* text;  // read when shown, in the run's language
  int days;          // 0: every night
};
constexpr std::array<ShownNights, 4> kShownNights = {
    {{&msg::kAllNights, 0}, {&msg::kLast30Days, 30}, {&msg::kLast60Days, 60}, {&msg::kLast90Days, 90}}};

// The messages of one reading, held until the page knows whether they are news.
class HeldMessages final : public Reporter {
 public:
  bool Show(MessageKind kind, std::string_view text) override {
    messages.emplace_back(kind, std::string(text));
    return true;
  }
  std::vector<std::pair<MessageKind, std::string>> messages;
};

}  // namespace

AttendancePage::AttendancePage(State& state, QWidget* parent)
    : QWidget(parent), state_(state), reporter_(this), now_(LocalNow) {
  platform::AsControlScope(this, 132);
  shownNights_ = WithControlId(new QComboBox(this), 1051);
  for (const ShownNights& choice : kShownNights)
    shownNights_->addItem(platform::Shown(*choice.text), choice.days);
  nightHours_ = WithControlId(new QSpinBox(this), 1052);
  nightHours_->setRange(1, kMaxNightHours);
  nightHours_->setValue(std::clamp(state_.ownSettings.nightHours, 1, kMaxNightHours));

  model_ = new AttendanceTableModel(this);
  model_->SetOthersHidden(state_.ownSettings.attendanceHidesOthers);
  table_ = WithControlId(new AttendanceTableView(model_, this), 1050);
  table_->onTitleClicked = [this](int column) { SortByColumn(column); };
  emptyHint_ = WithControlId(new QLabel(platform::Shown(msg::kNoAttendanceRecords), this), 1054);
  emptyHint_->setWordWrap(true);
  emptyHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Under the table, in the order Tab takes them.
  hideOthers_ = WithControlId(new QCheckBox(platform::Shown(msg::kHideNamesOutsideRoster), this), 1055);
  hideOthers_->setChecked(state_.ownSettings.attendanceHidesOthers);
  windowButton_ = WithControlId(new QPushButton(platform::Shown(msg::kOpenAttendanceWindow), this), 1056);
  csvButton_ = WithControlId(new QPushButton(platform::Shown(msg::kCsvExport), this), 1053);
  // Enter stays the panel's create groups.
  windowButton_->setAutoDefault(false);
  csvButton_->setAutoDefault(false);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(platform::Shown(msg::kShownNightsLabel), this));
  choices->addWidget(shownNights_);
  choices->addSpacing(12);
  choices->addWidget(new QLabel(platform::Shown(msg::kNightHoursLabel), this));
  choices->addWidget(nightHours_);
  choices->addStretch();
  auto* exportRow = new QHBoxLayout;
  exportRow->addWidget(hideOthers_);
  exportRow->addStretch();
  exportRow->addWidget(windowButton_);
  exportRow->addWidget(csvButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(emptyHint_, 1);
  layout->addWidget(table_, 1);
  layout->addLayout(exportRow);

  connect(shownNights_, &QComboBox::currentIndexChanged, this, &AttendancePage::Rebuild);
  connect(nightHours_, &QSpinBox::valueChanged, this, [this](int hours) {
    if (hours != state_.ownSettings.nightHours) {
      state_.ownSettings.nightHours = hours;
      state_.ownSettingsChanged = true;
    }
    Rebuild();
  });
  connect(hideOthers_, &QCheckBox::toggled, this, [this](bool hidden) {
    if (hidden != state_.ownSettings.attendanceHidesOthers) {
      state_.ownSettings.attendanceHidesOthers = hidden;
      state_.ownSettingsChanged = true;
    }
    ChangeTable([this, hidden] { model_->SetOthersHidden(hidden); });
  });
  connect(csvButton_, &QPushButton::clicked, this, &AttendancePage::ExportCsv);
  connect(windowButton_, &QPushButton::clicked, this, &AttendancePage::OpenWindow);
  Rebuild();
}

AttendancePage::~AttendancePage() {
  delete window_;
}

AttendanceWindow* AttendancePage::Window() const {
  return window_;
}

void AttendancePage::SetClock(std::function<LocalSeconds()> now) {
  now_ = std::move(now);
}

void AttendancePage::Reload() {
  HeldMessages held;
  AttendanceLog log = LoadAttendance(state_.dataDirectory, held);
  records_ = std::move(log.records);
  Rebuild();
  std::vector<std::string> texts;
  for (const auto& message : held.messages) texts.push_back(message.second);
  if (texts == warned_ && log.damagedLines == warnedLines_) return;
  warned_ = std::move(texts);
  warnedLines_ = std::move(log.damagedLines);
  for (const auto& [kind, text] : held.messages) reporter_.Show(kind, text);
}

void AttendancePage::Rebuild() {
  AttendanceTableOptions options;
  options.nightGapHours = state_.ownSettings.nightHours;
  options.now = now_();
  options.shownDays = shownNights_->currentData().toInt();
  ChangeTable([&] { model_->SetTable(BuildAttendanceTable(records_, state_.members, options)); });
  const bool empty = records_.empty();
  emptyHint_->setVisible(empty);
  table_->setVisible(!empty);
  csvButton_->setEnabled(!empty);
  windowButton_->setEnabled(!empty);
}

std::vector<AttendanceTableView*> AttendancePage::Views() const {
  std::vector<AttendanceTableView*> views = {table_};
  if (window_) views.push_back(window_->Table());
  return views;
}

// A new table (each time the tab comes to the front) keeps the name and share columns the officer
// widened, in each view.
void AttendancePage::ChangeTable(const std::function<void()>& change) {
  const std::vector<AttendanceTableView*> views = Views();
  std::vector<std::vector<int>> widths;
  for (const AttendanceTableView* view : views) widths.push_back(view->LeadingWidths());
  change();
  ShowSortIndicator();
  for (std::size_t v = 0; v < views.size(); ++v) views[v]->FitColumns(widths[v]);
}

// A first click sorts by the name from A, by a share from the highest; the next click on the same
// title turns the order round. The night columns do not sort.
void AttendancePage::SortByColumn(int column) {
  if (const std::optional<AttendanceSortKey> key = AttendanceTableModel::SortKeyOfColumn(column)) {
    if (column == sortColumn_) {
      descending_ = !descending_;
    } else {
      sortColumn_ = column;
      descending_ = column != AttendanceTableModel::kNameColumn;
    }
    model_->Sort(*key, descending_);
  }
  // Also takes back the arrow the header moved by itself onto a night column.
  ShowSortIndicator();
}

void AttendancePage::ShowSortIndicator() {
  for (AttendanceTableView* view : Views()) view->ShowSortIndicator(sortColumn_, descending_);
}

// The table as shown, its columns in the view's order, its sort, its nights and without the hidden
// rows, in code page 932 with CR LF line ends.
void AttendancePage::ExportCsv() {
  std::optional<std::filesystem::path> path = platform::ChooseSaveFile(
      this, platform::Shown(msg::kCsvExport), ChooserFolder(state_, ChooserKind::kCsv, state_.dataDirectory),
      "attendance.csv", "CSV files(*.csv)", "csv");
  if (!path) return;
  RememberChooserFolder(state_, ChooserKind::kCsv, *path);
  // Written a piece at a time: a table of many names and nights is never whole in memory as text.
  auto content = [this](const FileContentWrite& write) {
    constexpr std::size_t kPieceBytes = 1 << 20;
    std::string piece;
    bool written = true;
    model_->ForEachCsvLine([&](const std::string& line) {
      piece.append(line).append("\r\n");
      if (written && piece.size() >= kPieceBytes) written = write(std::exchange(piece, std::string()));
    });
    return written && write(piece);
  };
  if (!WriteFileAtomically(*path, content)) {
    platform::ShowMessage(this, MessageKind::kWarning,
                          FormatMessage(msg::kAttendanceCsvWriteFailed, {path->string()}));
  }
}

// One window at a time: a second press brings the open one forward.
void AttendancePage::OpenWindow() {
  if (window_) {
    window_->BringForward();
    return;
  }
  window_ = new AttendanceWindow(state_, model_);
  AttendanceTableView* view = window_->Table();
  view->onTitleClicked = [this](int column) { SortByColumn(column); };
  view->FitColumns(table_->LeadingWidths());
  view->ShowSortIndicator(sortColumn_, descending_);
  window_->Open(screen());
}

}  // namespace tarvo
