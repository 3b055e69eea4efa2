// The member page.
#include "pages/MemberPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Messages.h"
#include "data/AttendanceFile.h"
#include "data/ChooserFolders.h"
#include "logimport/LogImport.h"
#include "pages/GameFileControls.h"
#include "pages/ImportOptionsDialog.h"
#include "pages/ImportProgress.h"
#include "pages/LogFollowControls.h"
#include "pages/MemberDialog.h"
#include "pages/MemberListView.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "result/ResultEdits.h"
#include "result/ResultWindow.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::WithControlId;

// The import's messages come after its progress dialog is gone.
class ImportReporter final : public Reporter {
 public:
  ImportReporter(QWidget* owner, ImportProgressDialog& progress) : owner_(owner), progress_(progress) {}
  // The progress dialog is finished first so the message box is not left under it; the box's
  // answer is passed back.
  bool Show(MessageKind kind, std::string_view text) override {
    progress_.Finish();
    return platform::ShowMessage(owner_, kind, text);
  }

 private:
  QWidget* owner_;
  // Held by reference: the progress dialog must outlive the reporter, as in RunLogImport, where it
  // is declared first.
  ImportProgressDialog& progress_;
};

}  // namespace

MemberPage::MemberPage(State& state, ResultWindowAccess result, QWidget* parent)
    : QWidget(parent), state_(state), result_(std::move(result)), roster_(state), resultSync_(state) {
  platform::AsControlScope(this, 101);
  roster_.Recount();
  roster_.Subscribe(resultSync_);
  // The model has no Qt parent and is owned through model_; it is made before the view, which
  // keeps a reference to it.
  model_ = std::make_unique<MemberListModel>(roster_, nullptr);
  list_ = new MemberListView(*model_, this);
  // Any change of selection re-enables the buttons to match it.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MemberPage::UpdateButtons);
  // A double click and Space both toggle the selected members, just as the toggle button does.
  connect(list_, &QAbstractItemView::doubleClicked, this,
          [this] { SetParticipation(Participation::kToggle); });
  list_->onToggleKey = [this] { SetParticipation(Participation::kToggle); };
  count_ = WithControlId(new QLabel(this), 1014);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(platform::Shown(msg::kMemberCountLabel), this));
  countRow->addWidget(count_);
  countRow->addStretch();

  auto* buttons = new QGridLayout;
  buttons->addWidget(Button(1001, msg::kAddButton, &MemberPage::AddMembers), 0, 0);
  changeButton_ = Button(1003, msg::kChangeButton, &MemberPage::ChangeMember);
  buttons->addWidget(changeButton_, 0, 1);
  // Delete and the three participation buttons need at least one selected row; Change, outside
  // this list, needs exactly one.
  selectionButtons_.push_back(Button(1002, msg::kDeleteButton, &MemberPage::DeleteMembers));
  buttons->addWidget(selectionButtons_.back(), 0, 2);
  // Built like Button, but each click passes its own Participation value.
  auto participation = [this](int id, std::string_view text, Participation change) {
    auto* button = WithControlId(new QPushButton(platform::Shown(text), this), id);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, change] { SetParticipation(change); });
    selectionButtons_.push_back(button);
    return button;
  };
  buttons->addWidget(participation(1011, msg::kToggleOkNgButton, Participation::kToggle), 1, 0);
  buttons->addWidget(participation(1027, msg::kSetOkButton, Participation::kOk), 1, 1);
  buttons->addWidget(participation(1013, msg::kSetNgButton, Participation::kNg), 1, 2);
  buttons->addWidget(Button(1028, msg::kAllOkButton, &MemberPage::AllOk), 2, 0);
  buttons->addWidget(Button(1015, msg::kAllNgButton, &MemberPage::AllNg), 2, 1);
  buttons->addWidget(Button(1026, msg::kImportLogButton, &MemberPage::ImportLog), 2, 2);

  // Created in the order Tab walks them: the game files' buttons, then the follow toggle and status.
  gameFiles_ = new GameFileControls(
      state_, [this](Reporter& reporter, const auto& import) { RunImportWithSummary(reporter, import); },
      result_,
      [this](std::string_view status, std::string_view summary) { follow_->ShowImported(status, summary); },
      this);
  buttons->addWidget(gameFiles_->GuildButton(), 3, 0);
  buttons->addWidget(gameFiles_->RaidButton(), 3, 1);
  follow_ = new LogFollowControls(
      state_, [this](const auto& step) { RunImportStep(step); },
      [this] {
        // The follow controls hold off while any modal dialog is up or the open result window is
        // being dragged; the window is looked up again on every call, since it may open or close
        // in the meantime.
        ResultWindow* window = OpenResult();
        return QApplication::activeModalWidget() != nullptr || (window != nullptr && window->Dragging());
      },
      this);

  undoImport_ = Button(1055, msg::kUndoImportButton, &MemberPage::UndoLastImport);
  // Stays disabled until an import changes the roster or records attendance.
  undoImport_->setEnabled(false);
  // Tab walks the buttons as they stand, the undo below the follow toggle, then the status line.
  QWidget::setTabOrder(follow_->Toggle(), undoImport_);
  QWidget::setTabOrder(undoImport_, follow_->Status());

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(countRow);
  layout->addWidget(list_, 1);
  // Placing widgets in the grid after the tab order is set does not change that order.
  buttons->addWidget(follow_->Toggle(), 3, 2);
  buttons->addWidget(undoImport_, 4, 0, 1, 3);
  layout->addLayout(buttons);
  layout->addWidget(follow_->Status());
  // The list, count and buttons are filled before following resumes from the settings.
  RefreshMemberList();
  follow_->ResumeFromSettings();
}

// No page button takes Enter for itself: Enter stays the panel's create groups.
QPushButton* MemberPage::Button(int id, std::string_view text, void (MemberPage::*command)()) {
  auto* button = WithControlId(new QPushButton(platform::Shown(text), this), id);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, command);
  return button;
}

void MemberPage::RefreshMemberList() {
  // ShowRosterOrder drops the selection and the sort, so the count and buttons are brought up to
  // date after it.
  list_->ShowRosterOrder();
  ShowCount();
  UpdateButtons();
}

void MemberPage::ShowCount() {
  // Example: 12 participating out of 30 members shows "12 / 30".
  count_->setText(
      QString::fromStdString(FormatMessage("%d / %d", {roster_.ParticipatingCount(), roster_.Size()})));
}

void MemberPage::UpdateButtons() {
  // With no row selected every selection button is disabled; with two, they are enabled but Change
  // is not.
  std::size_t selected = list_->SelectedRows().size();
  for (QPushButton* button : selectionButtons_) button->setEnabled(selected > 0);
  changeButton_->setEnabled(selected == 1);
}

std::vector<int> MemberPage::SelectedMembers() const {
  std::vector<int> members;
  // Rows are turned into roster positions, because a sorted list shows members out of roster
  // order.
  for (int row : list_->SelectedRows()) members.push_back(model_->MemberOfRow(row));
  return members;
}

// The dialog opens again after every member added, until it is cancelled or the roster is full.
void MemberPage::AddMembers() {
  // Only a cancel or a full roster ends the loop.
  for (;;) {
    if (roster_.Full()) {
      platform::ShowMessage(this, MessageKind::kWarning,
                            FormatMessage(msg::kMemberRosterFull, {roster_.Limit()}));
      return;
    }
    MemberDialog dialog(state_, roster_, kAddingMember, this);
    if (platform::RunModal(dialog) != QDialog::Accepted) return;
    // Each new member is sorted into its class's place before the list is rebuilt.
    roster_.SortByClass();
    RefreshMemberList();
    RefreshResultView();
    state_.membersChanged = true;
  }
}

void MemberPage::ChangeMember() {
  std::vector<int> selected = SelectedMembers();
  if (selected.size() != 1) return;
  MemberDialog dialog(state_, roster_, selected.front(), this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // SortByClass maps each old roster position to its new one, which is used to find the edited
  // member again; at() throws if the position is out of range.
  std::vector<int> newIndexOfOld = roster_.SortByClass();
  RefreshMemberList();
  RefreshResultView();
  state_.membersChanged = true;
  // Example: member 3 is edited and its new class moves it to position 8; newIndexOfOld[3] is 8,
  // so the row showing member 8 is selected.
  ShowMember(newIndexOfOld.at(static_cast<std::size_t>(selected.front())));
}

// The member just changed stays marked and in sight wherever the class order put it.
void MemberPage::ShowMember(int member) {
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (model_->MemberOfRow(row) != member) continue;
    list_->SelectAndShowRow(row);
    UpdateButtons();
    return;
  }
}

void MemberPage::DeleteMembers() {
  std::vector<int> selected = SelectedMembers();
  if (selected.empty()) return;
  // Asks only when the settings ask for a confirmation; a single member is named by name and
  // class, converted from code page 932.
  if (state_.settings.delf) {
    std::string question(msg::kConfirmSelectedMembersDelete);
    if (selected.size() == 1) {
      const Member& m = roster_.At(selected.front());
      question = FormatMessage(msg::kConfirmMemberDelete,
                               {Cp932ToUtf8Lossy(m.name.View()), Cp932ToUtf8Lossy(m.classCode.View())});
    }
    if (!platform::ShowMessage(this, MessageKind::kQuestion, question)) return;
  }
  roster_.Delete(selected);
  // The members left are sorted again by class once the selected ones are gone.
  roster_.SortByClass();
  RefreshMemberList();
  RefreshResultView();
  CloseResultIfNobodyParticipates();
  state_.membersChanged = true;
}

void MemberPage::SetParticipation(Participation change) {
  // Rows are kept to select again afterwards, and members are taken before the selection is
  // cleared.
  std::vector<int> selected = list_->SelectedRows();
  if (selected.empty()) return;
  std::vector<int> members = SelectedMembers();
  list_->clearSelection();
  for (int member : members) {
    if (change == Participation::kToggle) {
      roster_.ToggleParticipation(member);
    } else {
      roster_.SetParticipation(member, change == Participation::kOk);
    }
  }
  // With one row, the rows stay where they are, so that row is selected again; with several, the
  // whole list is rebuilt in roster order, unsorted and with nothing selected.
  if (selected.size() == 1) {
    list_->selectRow(selected.front());
    ShowCount();
    UpdateButtons();
    // The row's new participation text may be the wider one.
    list_->FitColumns();
  } else {
    RefreshMemberList();
  }
  // Results are refreshed before the check below, which may close the result window.
  RefreshResultView();
  state_.membersChanged = true;
  CloseResultIfNobodyParticipates();
}

void MemberPage::AllOk() {
  // Every member is marked as participating, so the result window stays open and is refreshed.
  roster_.AllOk();
  RefreshMemberList();
  RefreshResultView();
  state_.membersChanged = true;
}

// The result window closes anyway, so its cells are left as they are.
void MemberPage::AllNg() {
  roster_.AllNg();
  RefreshMemberList();
  state_.membersChanged = true;
  // CloseResult shows its notice over the result window and then closes it.
  if (OpenResult() != nullptr) CloseResult(msg::kClosingResultNoParticipantsWillRemain);
}

void MemberPage::ImportLog() {
  ImportOptionsDialog options(state_, this);
  if (platform::RunModal(options) == QDialog::Accepted) RunLogImport();
  // Runs whether the options dialog was accepted or cancelled.
  CloseResultIfNobodyParticipates();
}

void MemberPage::RunLogImport() {
  // Where a log was last chosen or the game keeps its logs, else where the chooser opened before.
  std::optional<std::filesystem::path> logs = LogChooserFolder(state_);
  std::optional<std::filesystem::path> path =
      logs ? platform::ChooseExistingFile(this, kLogFileChooserTitle, *logs,
                                          "Text files(*.txt);;All files(*.*)")
           : platform::ChooseExistingFile(this, kLogFileChooserTitle);
  if (!path) return;
  // The folder is remembered before the file is opened, so it is kept even if opening fails.
  RememberChooserFolder(state_, ChooserKind::kLogs, *path);
  std::optional<FileByteSource> file = FileByteSource::Open(*path);
  if (!file) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kLogOpenFailed);
    return;
  }
  ImportProgressDialog progress(this);
  // Progress is reported in thousandths of the file, so 500 means halfway through.
  CountingByteSource log(*file, [&progress](int thousandths) { progress.Show(thousandths); });
  ImportReporter reporter(this, progress);
  ImportReport report;
  // Starts as an outcome other than kImported, so the follow status is updated only when the
  // import reports kImported.
  ImportOutcome outcome = ImportOutcome::kNoPlayerList;
  RunImportWithSummary(reporter, [&](const ImportHooks& hooks) {
    outcome = LogImport(log, state_, reporter, hooks, &report);
  });
  if (outcome == ImportOutcome::kImported) follow_->ShowImported(report);
}

// The summary of an import started by a button comes as a message box.
void MemberPage::RunImportWithSummary(Reporter& reporter,
                                      const std::function<void(const ImportHooks&)>& import) {
  // The page's hooks are copied and gain a summary shown as a message box; the reporter is
  // captured by reference and used only during this call.
  RunImportStep([&](const ImportHooks& pageHooks) {
    ImportHooks hooks = pageHooks;
    hooks.showSummary = [&reporter](std::string_view summary) {
      reporter.Show(MessageKind::kNotice, summary);
    };
    import(hooks);
  });
}

void MemberPage::RunImportStep(const std::function<void(const ImportHooks&)>& step) {
  ImportHooks hooks;
  hooks.syncParticipation = [this](int member, bool participating) {
    resultSync_.ParticipationChanging(member, participating);
  };
  // Members are relabelled in the result only while a result window is open.
  hooks.updateMember = [this](int member, const Member& updated) {
    if (state_.resultWindowOpen) RelabelMember(state_, member, updated);
  };
  hooks.rowsMoved = [this](const std::vector<int>& newIndexOfOld) { resultSync_.RowsMoved(newIndexOfOld); };
  hooks.refreshMemberList = [this] { RefreshMemberList(); };
  hooks.refreshResultView = [this] { RefreshResultView(); };
  // Who was present goes to the attendance file, a record for every import that marks members OK.
  std::optional<AttendanceRecord> recorded;
  hooks.onPresent = [this, &recorded](const AttendanceRecord& present) {
    platform::QtReporter reporter(this);
    if (!AppendAttendanceRecord(state_.dataDirectory, present, reporter)) return;
    // Kept so that undoing this import can append a withdrawal of the record.
    recorded = present;
    if (onAttendanceRecorded) onAttendanceRecorded();
  };
  // The roster is snapshotted before the step; an import that neither changes it nor records
  // attendance leaves the previous undo in place.
  RosterSnapshot before(state_.members);
  step(hooks);
  if (recorded || state_.members != before.Members()) {
    lastImport_.emplace(LastImport{std::move(before), state_.members, std::move(recorded)});
    undoImport_->setEnabled(true);
  }
  CloseResultIfNobodyParticipates();
}

// Only while the roster is as the import left it: a change made since would be lost without a word.
void MemberPage::UndoLastImport() {
  if (!lastImport_) return;
  // The roster must still equal what the import left; otherwise the undo is dropped after the
  // warning.
  if (state_.members != lastImport_->after) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kUndoImportRosterChanged);
    return ForgetLastImport();
  }
  if (!platform::ShowMessage(this, MessageKind::kQuestion, msg::kUndoImportConfirm)) return;
  // Restored through roster_, so its observers hear of the change.
  lastImport_->before.Restore(roster_);
  if (lastImport_->recorded) {
    platform::QtReporter reporter(this);
    // A withdrawal is appended rather than the record being removed, and the listener is called
    // only if it was written.
    if (AppendAttendanceWithdrawal(state_.dataDirectory, *lastImport_->recorded, reporter) &&
        onAttendanceRecorded) {
      onAttendanceRecorded();
    }
  }
  // Only one import can be undone: the record is cleared and the button disabled.
  ForgetLastImport();
  state_.membersChanged = true;
  RefreshMemberList();
  RefreshResultView();
  // The follow status shows when the undo happened, with an empty summary.
  follow_->ShowImported(FormatMessage(msg::kUndoImportDone, {ImportTimeText()}), "");
  CloseResultIfNobodyParticipates();
}

void MemberPage::ForgetLastImport() {
  lastImport_.reset();
  undoImport_->setEnabled(false);
}

ResultWindow* MemberPage::OpenResult() const {
  // Both the open flag and the lookup callback must be set before a window is returned.
  if (!state_.resultWindowOpen || !result_.open) return nullptr;
  return result_.open();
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
  // The notice is shown over the result window itself before that window closes.
  platform::ShowMessage(window, MessageKind::kNotice, message);
  window->close();
}

void MemberPage::CloseResultIfNobodyParticipates() {
  // The check is made only while a result window is open.
  if (OpenResult() != nullptr && roster_.ParticipatingCount() <= 0)
    CloseResult(msg::kClosingResultNoParticipantsRemain);
}

}  // namespace tarvo
