// The attendance page.
#include "pages/AttendancePage.h"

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
#include "pages/AttendanceShareDelegate.h"
#include "pages/AttendanceTableModel.h"
#include "pages/FrozenFirstColumnView.h"
#include "platform/Controls.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::WithControlId;

struct ShownNights {
  const char* text;
  int days;  // 0: every night
};
constexpr std::array<ShownNights, 4> kShownNights = {
    {{"全期間", 0}, {"30日", 30}, {"60日", 60}, {"90日", 90}}};

constexpr const char* kCsvTitle = "CSV出力";
// Room on either side of a night's mark.
constexpr int kCellPadding = 6;

// The messages of one reading, held until the page knows whether they are news.
class HeldMessages final : public Reporter {
 public:
  bool Show(MessageKind kind, std::string_view text) override {
    messages.emplace_back(kind, std::string(text));
    return true;
  }
  std::vector<std::pair<MessageKind, std::string>> messages;
};

void SetUpHeader(QHeaderView* header) {
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
}

void SetUpTable(FrozenFirstColumnView* table) {
  for (QTableView* view : {static_cast<QTableView*>(table), table->Frozen()}) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the button under the table; the arrow keys move within it.
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  // The nights run off to the right: the table scrolls sideways within the page's width.
  table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  QHeaderView* header = table->horizontalHeader();
  SetUpHeader(header);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  // The names stay in sight while the nights scroll.
  SetUpHeader(table->Frozen()->horizontalHeader());
  table->Frozen()->setTabKeyNavigation(false);
}

}  // namespace

AttendancePage::AttendancePage(State& state, QWidget* parent)
    : QWidget(parent), state_(state), reporter_(this), now_(LocalNow) {
  platform::AsControlScope(this, 132);
  shownNights_ = WithControlId(new QComboBox(this), 1051);
  for (const ShownNights& choice : kShownNights) shownNights_->addItem(choice.text, choice.days);
  nightHours_ = WithControlId(new QSpinBox(this), 1052);
  nightHours_->setRange(1, kMaxNightHours);
  nightHours_->setValue(std::clamp(state_.ownSettings.nightHours, 1, kMaxNightHours));

  model_ = new AttendanceTableModel(this);
  table_ = WithControlId(new FrozenFirstColumnView(this), 1050);
  table_->setModel(model_);
  auto* bars = new AttendanceShareDelegate(table_);
  for (int column = AttendanceTableModel::kFirstShareColumn; column < AttendanceTableModel::kFirstNightColumn;
       ++column) {
    table_->setItemDelegateForColumn(column, bars);
  }
  SetUpTable(table_);
  const std::string_view hint = msg::kNoAttendanceRecords;
  emptyHint_ = WithControlId(
      new QLabel(QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())), this), 1054);
  emptyHint_->setWordWrap(true);
  emptyHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  csvButton_ = WithControlId(new QPushButton(kCsvTitle, this), 1053);
  // Enter stays the panel's create groups.
  csvButton_->setAutoDefault(false);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel("表示：", this));
  choices->addWidget(shownNights_);
  choices->addSpacing(12);
  choices->addWidget(new QLabel("一夜の区切り（時間）：", this));
  choices->addWidget(nightHours_);
  choices->addStretch();
  auto* exportRow = new QHBoxLayout;
  exportRow->addStretch();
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
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &AttendancePage::SortByColumn);
  connect(table_->Frozen()->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &AttendancePage::SortByColumn);
  connect(csvButton_, &QPushButton::clicked, this, &AttendancePage::ExportCsv);
  Rebuild();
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
  const std::vector<int> leadingWidths = LeadingWidths();
  model_->SetTable(BuildAttendanceTable(records_, state_.members, options));
  const bool empty = records_.empty();
  emptyHint_->setVisible(empty);
  table_->setVisible(!empty);
  csvButton_->setEnabled(!empty);
  ShowSortIndicator();
  FitColumns(leadingWidths);
}

// The name and share columns' widths as they stand, so that a rebuild (each time the tab comes to the
// front) keeps a column the officer widened; none while the table shows nobody.
std::vector<int> AttendancePage::LeadingWidths() const {
  std::vector<int> widths;
  if (model_->rowCount() == 0) return widths;
  for (int column = 0; column < AttendanceTableModel::kFirstNightColumn; ++column)
    widths.push_back(table_->columnWidth(column));
  return widths;
}

// The name and share columns as wide as their titles (with room for the sort arrow) and their widest
// cells, the share columns with room for their bars, and never narrower than `leadingWidths`. A
// night's cells hold a mark at most, so its title alone sets its width: measuring every cell of a
// year's nights would slow each rebuild.
void AttendancePage::FitColumns(const std::vector<int>& leadingWidths) {
  QHeaderView* header = table_->horizontalHeader();
  for (int column = 0; column < AttendanceTableModel::kFirstNightColumn; ++column) {
    table_->resizeColumnToContents(column);
    if (static_cast<std::size_t>(column) < leadingWidths.size() &&
        leadingWidths[column] > table_->columnWidth(column))
      table_->setColumnWidth(column, leadingWidths[column]);
  }
  const int mark = table_->fontMetrics().horizontalAdvance("○") + 2 * kCellPadding;
  for (int column = AttendanceTableModel::kFirstNightColumn; column < model_->columnCount(); ++column)
    header->resizeSection(column, std::max(header->sectionSizeHint(column), mark));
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
  const Qt::SortOrder order = descending_ ? Qt::DescendingOrder : Qt::AscendingOrder;
  table_->horizontalHeader()->setSortIndicator(sortColumn_, order);
  table_->Frozen()->horizontalHeader()->setSortIndicator(
      sortColumn_ == AttendanceTableModel::kNameColumn ? sortColumn_ : -1, order);
}

// The table as shown, its sort and its nights, in code page 932 with CR LF line ends.
void AttendancePage::ExportCsv() {
  std::optional<std::filesystem::path> path = platform::ChooseSaveFile(
      this, kCsvTitle, ChooserFolder(state_, ChooserKind::kCsv, state_.dataDirectory), "attendance.csv",
      "CSV files(*.csv)", "csv");
  if (!path) return;
  RememberChooserFolder(state_, ChooserKind::kCsv, *path);
  // Written a piece at a time: a table of many names and nights is never whole in memory as text.
  auto content = [this](const FileContentWrite& write) {
    constexpr std::size_t kPieceBytes = 1 << 20;
    std::string piece;
    bool written = true;
    ForEachAttendanceCsvLine(model_->Shown(), [&](const std::string& line) {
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

}  // namespace tarvo
