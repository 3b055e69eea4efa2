// The user-rule page.
#include "pages/RulePage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Messages.h"
#include "data/RuleFiles.h"
#include "pages/RuleEditor.h"
#include "platform/Controls.h"
#include "platform/Cp932Qt.h"
#include "platform/ShownText.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::WithControlId;

// An rlMax above kRuleCapacity is capped at kRuleCapacity, so the catalogue never grows past it
// through this page.
int RuleLimit(const State& state) {
  return std::min(state.settings.rlMax, kRuleCapacity);
}

bool ConfirmDelete(QWidget* owner, const UserRule& rule) {
  // Lossy conversion lets a name that is not valid code page 932 still appear in the question.
  std::string name = Cp932ToUtf8Lossy(rule.name.View());
  std::string fileName = Cp932ToUtf8Lossy(rule.fileName.View());
  return platform::ShowMessage(
      owner, MessageKind::kQuestion,
      FormatMessage(msg::kConfirmRuleDelete, {std::string_view(name), std::string_view(fileName)}));
}

}  // namespace

RulePage::RulePage(State& state, std::function<void(RuleChoiceRefresh)> refreshRuleChoices, QWidget* parent)
    : QWidget(parent), state_(state), refreshRuleChoices_(std::move(refreshRuleChoices)), reporter_(this) {
  platform::AsControlScope(this, 130);
  list_ = WithControlId(new QListWidget(this), 1008);
  // Single selection lets SelectedIndex read just the first selected item.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* add = WithControlId(new QPushButton(platform::Shown(msg::kAddButton), this), 1001);
  editButton_ = WithControlId(new QPushButton(platform::Shown(msg::kEditButton), this), 1003);
  deleteButton_ = WithControlId(new QPushButton(platform::Shown(msg::kDeleteButton), this), 1002);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(editButton_);
  buttons->addWidget(deleteButton_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);

  connect(add, &QPushButton::clicked, this, &RulePage::AddRule);
  connect(editButton_, &QPushButton::clicked, this, &RulePage::EditRule);
  connect(deleteButton_, &QPushButton::clicked, this, &RulePage::DeleteRule);
  connect(list_, &QListWidget::itemSelectionChanged, this, &RulePage::UpdateButtons);
  // A double click edits only when it lands on a selected item.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item->isSelected()) EditRule();
  });
  // RefillList also sets the buttons, which start disabled since nothing is selected.
  RefillList();
}

void RulePage::AddRule() {
  // Refused before the editor opens, so nothing is written for a rule the catalogue cannot hold.
  if (static_cast<int>(state_.rules.size()) >= RuleLimit(state_)) {
    platform::ShowMessage(
        this, MessageKind::kWarning,
        FormatMessage(msg::kRuleCatalogueFull, {static_cast<long long>(RuleLimit(state_))}));
    return;
  }
  // -1 tells the editor to add rather than change.
  state_.ruleBeingEdited = -1;
  RuleEditor editor(state_, this);
  if (platform::RunModal(editor) != QDialog::Accepted) return;
  RefillList();
  // After an addition the main panel's choices are refreshed by text, as after a deletion.
  if (refreshRuleChoices_) refreshRuleChoices_(RuleChoiceRefresh::kByText);
}

void RulePage::EditRule() {
  int index = SelectedIndex();
  if (index < 0) return;
  // Set before the editor opens, since the editor takes its entry from this index.
  state_.ruleBeingEdited = index;
  // A failed read returns without opening the editor.
  if (!ReadRuleFile(state_, index, reporter_)) return;
  // The editor shows ten groups; saving there would silently drop the groups beyond them.
  if (state_.loadedRule.lastGroup >= kEditorGroups) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kRuleTooWideForEditor);
    return;
  }
  // A copy, so the comparison after the editor still sees the name from before any rename.
  const RuleText nameBefore = state_.rules[static_cast<std::size_t>(index)].name;
  RuleEditor editor(state_, this);
  if (platform::RunModal(editor) != QDialog::Accepted) return;
  RefillList();
  // A new name shows in the main panel's rule choices at once; every rule keeps its place there.
  if (state_.rules[static_cast<std::size_t>(index)].name != nameBefore.View() && refreshRuleChoices_) {
    refreshRuleChoices_(RuleChoiceRefresh::kPlacesKept);
  }
}

void RulePage::DeleteRule() {
  int index = SelectedIndex();
  if (index < 0) return;
  // Asks only when delf is nonzero; a declined question leaves everything as it was.
  if (state_.settings.delf != 0 && !ConfirmDelete(this, state_.rules[static_cast<std::size_t>(index)]))
    return;
  // The entry leaves memory even when the catalogue file cannot be rewritten, so both lists follow
  // memory either way; the failure has been reported.
  DeleteRuleFiles(state_, index, reporter_);
  // The choices are refreshed before the list, both from memory.
  if (refreshRuleChoices_) refreshRuleChoices_(RuleChoiceRefresh::kByText);
  RefillList();
}

void RulePage::RefillList() {
  // Clearing drops the selection, so after a refill nothing is selected and Edit and Delete are
  // disabled.
  list_->clear();
  for (const UserRule& rule : state_.rules) list_->addItem(platform::ToQString(Cp932View(rule.name)));
  UpdateButtons();
}

void RulePage::UpdateButtons() {
  // Edit and Delete need a selection; Add is always enabled.
  bool selected = SelectedIndex() >= 0;
  deleteButton_->setEnabled(selected);
  editButton_->setEnabled(selected);
}

int RulePage::SelectedIndex() const {
  QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return -1;
  int row = list_->row(selected.front());
  // A row at or past the catalogue's size counts as no selection, so callers can index
  // state_.rules with any non-negative result.
  return row < static_cast<int>(state_.rules.size()) ? row : -1;
}

}  // namespace tarvo
