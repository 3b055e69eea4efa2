// The member page.
#include "pages/MemberPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>

#include "Messages.h"
#include "data/ClassTable.h"
#include "grouping/ResultPlacement.h"
#include "logimport/LogImport.h"
#include "pages/ImportOptionsDialog.h"
#include "pages/ImportProgress.h"
#include "pages/LogFollowControls.h"
#include "pages/MemberDialog.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "result/ResultEdits.h"
#include "result/ResultWindow.h"
#include "text/AsciiText.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::WithControlId;

constexpr int kParticipationColumn = 0;
constexpr int kNameColumn = 2;
constexpr std::array<const char*, 5> kColumnTitles = {"参加", "Class", "Name", "Lv.", "Acc."};

const QColor kOkText(0, 0, 128);
const QColor kOkBackground(255, 255, 208);
const QColor kNgText(160, 160, 160);
const QColor kNgBackground(255, 255, 255);

// The participation cell texts in code page 932, as the other cells hold theirs.
const std::string& OkCell() {
  static const std::string text = Utf8ToCp932("●OK").value_or("OK");
  return text;
}
const std::string& NgCell() {
  static const std::string text = Utf8ToCp932("×NG").value_or("NG");
  return text;
}

std::array<std::string, 5> CellsOf(const Member& member) {
  return {member.participating ? OkCell() : NgCell(), member.classCode.Str(), member.name.Str(),
          member.level == 0 ? std::string("?") : std::to_string(member.level), member.account.Str()};
}

// Byte by byte, ASCII letters without regard to case; numbers are compared as text too.
bool TextBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(ToLowerAscii(x)) < static_cast<unsigned char>(ToLowerAscii(y));
  });
}

SortDirection Flipped(SortDirection direction) {
  return direction == SortDirection::kAscending ? SortDirection::kDescending : SortDirection::kAscending;
}

// The import puts the roster into class order when it is done. So that the cells of an open result
// can follow their members through that sort, the roster is traced in its order before the sort: as
// it was, then each player in the order added.
class RosterBeforeSort {
 public:
  explicit RosterBeforeSort(const State& state) : members_(state.members) {}

  // Told of every member whose participation the import changes; a player just added is the next one.
  void Note(const State& state, int member) {
    if (member == static_cast<int>(members_.size()) && member < static_cast<int>(state.members.size())) {
      members_.push_back(state.members[static_cast<std::size_t>(member)]);
    }
  }

  // Where the sort took each member, by its place before the sort; nothing when the trace lost count.
  std::optional<std::vector<int>> Moves(const State& state) const {
    if (members_.size() != state.members.size()) return std::nullopt;
    auto replay = std::make_unique<State>();
    replay->classes = state.classes;
    replay->members = members_;
    return SortByClass(*replay);
  }

 private:
  std::vector<Member> members_;
};

// Points every occupied cell at the first member its label names, when the moves are not known.
void FollowMembersByLabel(State& state) {
  for (int g = 0; g < 2 * ResultGroupCapacity(state); ++g) {
    for (ResultSlot& slot : state.result.groups[static_cast<std::size_t>(g)].slots) {
      if (slot.label.Empty()) continue;
      for (std::size_t m = 0; m < state.members.size(); ++m) {
        if (slot.label == MemberLabel(state.members[m])) {
          slot.memberIndex = static_cast<std::int16_t>(m);
          break;
        }
      }
    }
  }
}

// The import's messages come after its progress dialog is gone.
class ImportReporter final : public Reporter {
 public:
  ImportReporter(QWidget* owner, ImportProgressDialog& progress) : owner_(owner), progress_(progress) {}
  bool Show(MessageKind kind, std::string_view text) override {
    progress_.Finish();
    return platform::ShowMessage(owner_, kind, text);
  }

 private:
  QWidget* owner_;
  ImportProgressDialog& progress_;
};

}  // namespace

MemberPage::MemberPage(State& state, std::function<ResultWindow*()> openResult, QWidget* parent)
    : QWidget(parent), state_(state), openResult_(std::move(openResult)) {
  platform::AsControlScope(this, 101);
  state_.participatingCount = CountParticipants(state_.members);
  list_ = BuildList();
  count_ = WithControlId(new QLabel(this), 1014);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel("メンバー数（参加可能／総数）：", this));
  countRow->addWidget(count_);
  countRow->addStretch();

  auto* buttons = new QGridLayout;
  buttons->addWidget(Button(1001, "追加", &MemberPage::AddMembers), 0, 0);
  changeButton_ = Button(1003, "変更", &MemberPage::ChangeMember);
  buttons->addWidget(changeButton_, 0, 1);
  selectionButtons_.push_back(Button(1002, "削除", &MemberPage::DeleteMembers));
  buttons->addWidget(selectionButtons_.back(), 0, 2);
  auto participation = [this](int id, const char* text, Participation change) {
    auto* button = WithControlId(new QPushButton(text, this), id);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, change] { SetParticipation(change); });
    selectionButtons_.push_back(button);
    return button;
  };
  buttons->addWidget(participation(1011, "参加OK/NG", Participation::kToggle), 1, 0);
  buttons->addWidget(participation(1027, "参加OK", Participation::kOk), 1, 1);
  buttons->addWidget(participation(1013, "参加NG", Participation::kNg), 1, 2);
  buttons->addWidget(Button(1028, "全員OK", &MemberPage::AllOk), 2, 0);
  buttons->addWidget(Button(1015, "全員NG", &MemberPage::AllNg), 2, 1);
  buttons->addWidget(Button(1026, "ログ入力", &MemberPage::ImportLog), 2, 2);

  follow_ = new LogFollowControls(
      state_, [this](const auto& step) { RunImportStep(step); },
      [this] {
        ResultWindow* result = OpenResult();
        return QApplication::activeModalWidget() != nullptr || (result != nullptr && result->Dragging());
      },
      this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(countRow);
  layout->addWidget(list_, 1);
  buttons->addWidget(follow_->Toggle(), 3, 2);
  layout->addLayout(buttons);
  layout->addWidget(follow_->Status());
  RefreshMemberList();
  follow_->ResumeFromSettings();
}

QTableWidget* MemberPage::BuildList() {
  auto* list = WithControlId(new QTableWidget(0, static_cast<int>(kColumnTitles.size()), this), 1006);
  // The columns start narrow and grow to fit what they show.
  for (std::size_t c = 0; c < kColumnTitles.size(); ++c) {
    list->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(kColumnTitles[c]));
    list->setColumnWidth(static_cast<int>(c), list->horizontalHeader()->minimumSectionSize());
  }
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the buttons under the list; the arrow keys move within it.
  list->setTabKeyNavigation(false);
  list->setShowGrid(true);
  list->setWordWrap(false);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
  QHeaderView* header = list->horizontalHeader();
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  // The arrow is always reserved in the header's widths, also while no column is sorted, so that it
  // never covers a title; section -1 draws none.
  header->setSortIndicatorShown(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
  // The selection stays visible while another control has the focus.
  QPalette palette = list->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  list->setPalette(palette);
  connect(list, &QTableWidget::itemSelectionChanged, this, &MemberPage::UpdateButtons);
  connect(list, &QTableWidget::cellDoubleClicked, this, [this] { SetParticipation(Participation::kToggle); });
  connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this, &MemberPage::SortByColumn);
  return list;
}

// No page button takes Enter for itself: Enter stays the panel's create groups.
QPushButton* MemberPage::Button(int id, const char* text, void (MemberPage::*command)()) {
  auto* button = WithControlId(new QPushButton(text, this), id);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, command);
  return button;
}

void MemberPage::RefreshMemberList() {
  rows_.clear();
  for (std::size_t m = 0; m < state_.members.size(); ++m)
    rows_.push_back({static_cast<int>(m), CellsOf(state_.members[m])});
  list_->clearSelection();
  list_->setRowCount(static_cast<int>(rows_.size()));
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) ShowRow(row);
  list_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  FitColumns();
  ShowCount();
  UpdateButtons();
}

// Every column is at least as wide as its title with the sort arrow and its widest cell; a column the
// user widened stays as wide. The list is wide enough to show them all beside its scroll bar.
void MemberPage::FitColumns() {
  QHeaderView* header = list_->horizontalHeader();
  const QAbstractItemView* view = list_;  // where the cells' size hint is public
  int total = 0;
  for (int column = 0; column < header->count(); ++column) {
    int fit = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
    if (list_->columnWidth(column) < fit) list_->setColumnWidth(column, fit);
    total += list_->columnWidth(column);
  }
  int scrollBar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
  list_->setMinimumWidth(total + scrollBar + 2 * list_->frameWidth());
}

void MemberPage::ShowRow(int row) {
  const Row& shown = rows_[static_cast<std::size_t>(row)];
  bool ok = shown.cells[kParticipationColumn] == OkCell();
  for (int column = 0; column < static_cast<int>(shown.cells.size()); ++column) {
    QTableWidgetItem* item = list_->item(row, column);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      list_->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(Cp932ToUtf8Lossy(shown.cells[static_cast<std::size_t>(column)])));
    item->setForeground(ok ? kOkText : kNgText);
    item->setBackground(ok ? kOkBackground : kNgBackground);
    item->setData(Qt::UserRole, shown.member);
  }
}

void MemberPage::RefreshMemberRow(int row, int member) {
  rows_[static_cast<std::size_t>(row)].cells = CellsOf(state_.members[static_cast<std::size_t>(member)]);
  ShowRow(row);
  ShowCount();
  UpdateButtons();
}

void MemberPage::ShowCount() {
  count_->setText(QString::fromStdString(
      FormatMessage("%d / %d", {state_.participatingCount, static_cast<long long>(state_.members.size())})));
}

void MemberPage::UpdateButtons() {
  std::size_t selected = SelectedRows().size();
  for (QPushButton* button : selectionButtons_) button->setEnabled(selected > 0);
  changeButton_->setEnabled(selected == 1);
}

std::vector<int> MemberPage::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A row finds its member by the name it shows: the first member of that name in roster order.
int MemberPage::MemberOfRow(int row) const {
  const std::string& name = rows_[static_cast<std::size_t>(row)].cells[kNameColumn];
  for (std::size_t m = 0; m < state_.members.size(); ++m) {
    if (state_.members[m].name == name) return static_cast<int>(m);
  }
  return -1;
}

// The dialog opens again after every member added, until it is cancelled or the roster is full.
void MemberPage::AddMembers() {
  for (;;) {
    if (static_cast<int>(state_.members.size()) >= RosterLimit(state_)) {
      platform::ShowMessage(this, MessageKind::kWarning,
                            FormatMessage(msg::kMemberRosterFull, {RosterLimit(state_)}));
      return;
    }
    MemberDialog dialog(state_, kAddingMember, this);
    if (platform::RunModal(dialog) != QDialog::Accepted) return;
    // The dialog added the member as participating; it enters an open result like any member turning OK.
    int added = static_cast<int>(state_.members.size()) - 1;
    state_.members.back().participating = 0;
    SyncParticipation(state_, added, true);
    state_.members.back().participating = 1;
    SortRoster();
    RefreshMemberList();
    RefreshResultView();
    state_.membersChanged = true;
  }
}

void MemberPage::ChangeMember() {
  std::vector<int> selected = SelectedRows();
  if (selected.size() != 1) return;
  int member = MemberOfRow(selected.front());
  if (member < 0) return;
  std::string oldLabel = MemberLabel(state_.members[static_cast<std::size_t>(member)]);
  MemberDialog dialog(state_, member, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  if (OpenResult() != nullptr) {
    bool relabelled = false;
    for (int g = 0; g < 2 * ResultGroupCapacity(state_) && !relabelled; ++g) {
      for (int s = 0; s < kSlotsPerGroup && !relabelled; ++s) {
        if (state_.result.groups[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(s)].label ==
            oldLabel) {
          PlaceMember(state_, g, s, member, false);
          relabelled = true;
        }
      }
    }
  }
  SortRoster();
  RefreshMemberList();
  RefreshResultView();
  state_.membersChanged = true;
}

void MemberPage::DeleteMembers() {
  std::vector<int> selected = SelectedRows();
  if (selected.empty()) return;
  if (state_.settings.delf) {
    std::string question(msg::kConfirmSelectedMembersDelete);
    if (selected.size() == 1) {
      int member = MemberOfRow(selected.front());
      if (member < 0) return;
      const Member& m = state_.members[static_cast<std::size_t>(member)];
      question = FormatMessage(msg::kConfirmMemberDelete,
                               {Cp932ToUtf8Lossy(m.name.View()), Cp932ToUtf8Lossy(m.classCode.View())});
    }
    if (!platform::ShowMessage(this, MessageKind::kQuestion, question)) return;
  }
  // Each row takes the first member of its name that no earlier row took; all leave the roster together.
  std::vector<bool> leaving(state_.members.size(), false);
  for (int row : selected) {
    const std::string& name = rows_[static_cast<std::size_t>(row)].cells[kNameColumn];
    for (std::size_t m = 0; m < state_.members.size(); ++m) {
      if (leaving[m] || state_.members[m].name != name) continue;
      SyncParticipation(state_, static_cast<int>(m), false);
      if (state_.members[m].participating) --state_.participatingCount;
      leaving[m] = true;
      break;
    }
  }
  std::vector<int> newIndexOfOld(state_.members.size(), -1);
  std::vector<Member> staying;
  for (std::size_t m = 0; m < state_.members.size(); ++m) {
    if (leaving[m]) continue;
    newIndexOfOld[m] = static_cast<int>(staying.size());
    staying.push_back(state_.members[m]);
  }
  state_.members = std::move(staying);
  if (state_.resultWindowOpen) RemapResultMembers(state_, newIndexOfOld);
  SortRoster();
  RefreshMemberList();
  RefreshResultView();
  CloseResultIfNobodyParticipates();
  state_.membersChanged = true;
}

void MemberPage::SetParticipation(Participation change) {
  std::vector<int> selected = SelectedRows();
  if (selected.empty()) return;
  list_->clearSelection();
  int member = -1;
  for (int row : selected) {
    member = MemberOfRow(row);
    if (member < 0) continue;
    bool participating = state_.members[static_cast<std::size_t>(member)].participating != 0;
    if (change == Participation::kToggle) {
      ToggleParticipation(row, member);
    } else if (participating != (change == Participation::kOk)) {
      SyncParticipation(state_, member, !participating);
      state_.members[static_cast<std::size_t>(member)].participating = participating ? 0 : 1;
      state_.participatingCount += participating ? -1 : 1;
    }
  }
  if (selected.size() == 1 && member >= 0) {
    list_->selectRow(selected.front());
    RefreshMemberRow(selected.front(), member);
    // The row's new participation text may be the wider one. Fitted here rather than with every row
    // refreshed, since a change of many rows refreshes each of them and then builds the list anew.
    FitColumns();
  } else {
    RefreshMemberList();
  }
  RefreshResultView();
  state_.membersChanged = true;
  CloseResultIfNobodyParticipates();
}

void MemberPage::ToggleParticipation(int row, int member) {
  Member& m = state_.members[static_cast<std::size_t>(member)];
  SyncParticipation(state_, member, m.participating == 0);
  m.participating = m.participating ? 0 : 1;
  state_.participatingCount += m.participating ? 1 : -1;
  RefreshMemberRow(row, member);
  state_.membersChanged = true;
}

void MemberPage::AllOk() {
  for (std::size_t m = 0; m < state_.members.size(); ++m) {
    SyncParticipation(state_, static_cast<int>(m), true);
    state_.members[m].participating = 1;
  }
  state_.participatingCount = static_cast<int>(state_.members.size());
  RefreshMemberList();
  RefreshResultView();
  state_.membersChanged = true;
}

// The result window closes anyway, so its cells are left as they are.
void MemberPage::AllNg() {
  for (Member& m : state_.members) m.participating = 0;
  state_.participatingCount = 0;
  RefreshMemberList();
  state_.membersChanged = true;
  if (OpenResult() != nullptr) CloseResult(msg::kClosingResultNoParticipantsWillRemain);
}

void MemberPage::ImportLog() {
  ImportOptionsDialog options(state_, this);
  if (platform::RunModal(options) == QDialog::Accepted) RunLogImport();
  CloseResultIfNobodyParticipates();
}

void MemberPage::RunLogImport() {
  std::optional<std::filesystem::path> path = platform::ChooseExistingFile(this, kLogFileChooserTitle);
  if (!path) return;
  std::optional<FileByteSource> file = FileByteSource::Open(*path);
  if (!file) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kLogOpenFailed);
    return;
  }
  ImportProgressDialog progress(this);
  CountingByteSource log(*file, [&progress](int thousandths) { progress.Show(thousandths); });
  ImportReporter reporter(this, progress);
  RunImportStep([&](const ImportHooks& pageHooks) {
    ImportHooks hooks = pageHooks;
    hooks.showSummary = [&reporter](std::string_view summary) { reporter.Show(MessageKind::kNotice, summary); };
    LogImport(log, state_, reporter, hooks);
  });
}

void MemberPage::RunImportStep(const std::function<void(const ImportHooks&)>& step) {
  RosterBeforeSort trace(state_);
  ImportHooks hooks;
  hooks.syncParticipation = [this, &trace](int member, bool participating) {
    trace.Note(state_, member);
    SyncParticipation(state_, member, participating);
  };
  hooks.updateMember = [this](int member, const Member& updated) {
    if (state_.resultWindowOpen) RelabelMember(state_, member, updated);
  };
  hooks.refreshMemberList = [this, &trace] {
    if (state_.resultWindowOpen) {
      std::optional<std::vector<int>> moves = trace.Moves(state_);
      if (moves) {
        RemapResultMembers(state_, *moves);
      } else {
        FollowMembersByLabel(state_);
      }
    }
    RefreshMemberList();
  };
  hooks.refreshResultView = [this] { RefreshResultView(); };
  step(hooks);
  CloseResultIfNobodyParticipates();
}

void MemberPage::SortByColumn(int column) {
  if (column < 0 || column >= static_cast<int>(directions_.size())) return;
  SortDirection& direction = directions_[static_cast<std::size_t>(column)];
  direction = Flipped(direction);
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const std::string& left = rows_[static_cast<std::size_t>(a)].cells[static_cast<std::size_t>(column)];
    const std::string& right = rows_[static_cast<std::size_t>(b)].cells[static_cast<std::size_t>(column)];
    return direction == SortDirection::kAscending ? TextBefore(left, right) : TextBefore(right, left);
  });
  std::vector<int> selected = SelectedRows();
  int current = list_->currentRow();
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (int old : order) sorted.push_back(rows_[static_cast<std::size_t>(old)]);
  rows_ = std::move(sorted);
  list_->clearSelection();
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) ShowRow(row);
  list_->horizontalHeader()->setSortIndicator(
      column, direction == SortDirection::kAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
  FollowSelection(order, selected, current);
}

// The selection moves with its rows. The focus stays on its row when that row is selected, else it
// goes to the first selected row, and the list scrolls to show it: the row a command acts on is the
// row the user sees marked.
void MemberPage::FollowSelection(const std::vector<int>& order, const std::vector<int>& selected,
                                 int current) {
  int focus = -1;
  for (int row = 0; row < static_cast<int>(order.size()); ++row) {
    int old = order[static_cast<std::size_t>(row)];
    if (!std::binary_search(selected.begin(), selected.end(), old)) continue;
    list_->selectionModel()->select(list_->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (focus < 0 || old == current) focus = row;
  }
  if (focus < 0) {
    auto kept = std::find(order.begin(), order.end(), current);
    if (kept == order.end()) return;
    focus = static_cast<int>(kept - order.begin());
  }
  QModelIndex index = list_->model()->index(focus, std::max(list_->currentColumn(), 0));
  list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  list_->scrollTo(index);
}

// The roster goes back to class order; the cells of an open result follow their members.
void MemberPage::SortRoster() {
  std::vector<int> newIndexOfOld = SortByClass(state_);
  if (state_.resultWindowOpen) RemapResultMembers(state_, newIndexOfOld);
}

ResultWindow* MemberPage::OpenResult() const {
  if (!state_.resultWindowOpen || !openResult_) return nullptr;
  return openResult_();
}

// Every change of the roster under an open result ends here; the result's edits so far point at the
// roster as it was, so they can no longer be undone.
void MemberPage::RefreshResultView() {
  if (ResultWindow* window = OpenResult()) {
    window->ForgetHistory();
    window->RefreshResultView();
  }
}

void MemberPage::CloseResult(std::string_view message) {
  ResultWindow* window = OpenResult();
  if (window == nullptr) return;
  platform::ShowMessage(window, MessageKind::kNotice, message);
  window->close();
}

void MemberPage::CloseResultIfNobodyParticipates() {
  if (OpenResult() != nullptr && state_.participatingCount <= 0)
    CloseResult(msg::kClosingResultNoParticipantsRemain);
}

}  // namespace tarvo
