// The rule editor.
#include "pages/RuleEditor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Messages.h"
#include "platform/Controls.h"
#include "platform/Cp932Qt.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "text/AsciiText.h"
#include "text/Cp932.h"
#include "text/Cp932Text.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::WithControlId;

// Picks one text field of every catalogue entry by member pointer and compares it, ignoring ASCII
// case only; an empty catalogue gives false.
bool AnyEqualsIgnoringCase(const std::vector<UserRule>& rules, RuleText UserRule::*field,
                           std::string_view text) {
  return std::any_of(rules.begin(), rules.end(), [&](const UserRule& rule) {
    return EqualsIgnoringAsciiCase((rule.*field).View(), text);
  });
}

// "UserRule<n>" and "eqrule<n>.txt" with the smallest n whose name and file name are both unused. Each
// entry rules out at most one n, so the search ends within one more than the catalogue's size.
std::pair<std::string, std::string> ProposedNames(const std::vector<UserRule>& rules) {
  // Name and file name always share one n. With entries UserRule1/eqrule1.txt and
  // UserRule2/eqrule5.txt, n = 1 and n = 2 fail on the name, and n = 3 gives UserRule3 and
  // eqrule3.txt.
  for (int n = 1;; ++n) {
    std::string name = std::string("UserRule").append(std::to_string(n));
    std::string fileName = std::string("eqrule").append(std::to_string(n)).append(".txt");
    if (!AnyEqualsIgnoringCase(rules, &UserRule::name, name) &&
        !AnyEqualsIgnoringCase(rules, &UserRule::fileName, fileName)) {
      return {name, fileName};
    }
  }
}

// The combo entry that shows `code`: the first that begins with it, ignoring case; the empty entry for an
// empty code or one the table does not offer.
int EntryForCode(const std::vector<ClassEntry>& classes, std::string_view code) {
  if (code.empty()) return 0;
  // Starts at 1 because index 0 is the empty entry. Matching is by prefix: a stored code "ab"
  // picks the first offered code beginning with "AB", which may be a longer one.
  for (std::size_t i = 1; i < classes.size(); ++i) {
    if (StartsWithIgnoringAsciiCase(classes[i].code.View(), code)) return static_cast<int>(i);
  }
  return 0;
}

QLabel* Centred(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

RuleEditor::RuleEditor(State& state, QWidget* parent)
    : QDialog(parent), state_(state), adding_(state.ruleBeingEdited == -1) {
  platform::AsControlScope(this, 137);
  setWindowTitle(kRuleEditorCaption);
  auto* prompt = WithControlId(new QLabel(this), 1008);
  nameEdit_ = WithControlId(new QLineEdit(this), 1016);
  fileNameEdit_ = WithControlId(new QLineEdit(this), 1017);
  auto* names = new QFormLayout;
  names->addRow(platform::Shown(msg::kRuleNameLabel), nameEdit_);
  names->addRow(platform::Shown(msg::kRuleFileNameLabel), fileNameEdit_);

  auto* grid = new QGridLayout;
  BuildSlots(grid);
  auto* slotFrame = new QGroupBox(this);
  slotFrame->setLayout(grid);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = WithControlId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
  WithControlId(buttons->addButton(platform::Shown(msg::kCancelButton), QDialogButtonBox::RejectRole), 2);
  ok->setDefault(true);
  // OK goes to TryAccept rather than accept, so the dialog stays open after any refused name or
  // failed write.
  connect(buttons, &QDialogButtonBox::accepted, this, &RuleEditor::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addLayout(names);
  layout->addWidget(slotFrame);
  layout->addWidget(buttons);

  if (adding_) {
    prompt->setText(platform::Shown(msg::kNewRulePrompt));
    ShowProposedNames();
  } else {
    prompt->setText(platform::Shown(msg::kChangeRulePrompt));
    ShowEditedRule();
  }
}

void RuleEditor::BuildSlots(QGridLayout* grid) {
  grid->addWidget(Centred(platform::Shown(msg::kRuleGroupColumn), this), 0, 0);
  grid->addWidget(Centred(platform::Shown(msg::kRuleClassColumn), this), 0, 1, 1, kSlotsPerGroup);
  // Entry 0 is empty and entry i shows classes[i] for every i from 1, so a combo's index equals
  // the class index; EntryForCode and SlotCodes rely on this.
  QStringList entries{QString()};
  for (std::size_t i = 1; i < state_.classes.size(); ++i)
    entries.push_back(platform::ToQString(Cp932View(state_.classes[i].code)));
  for (int g = 0; g < kEditorGroups; ++g) {
    grid->addWidget(Centred(platform::Shown(FormatMessage(msg::kRuleGroupRow, {g + 1})), this), g + 1, 0);
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      // Slots are numbered row by row: with six per group, group 2 slot 3 gives k = 15 and the
      // control id kFirstSlotId + 15 = 1146.
      int k = g * kSlotsPerGroup + s;
      auto* slot = WithControlId(new QComboBox(this), kFirstSlotId + k);
      slot->addItems(entries);
      slot->setMinimumContentsLength(4);
      slots_[static_cast<std::size_t>(k)] = slot;
      grid->addWidget(slot, g + 1, s + 1);
    }
  }
}

void RuleEditor::ShowProposedNames() {
  // The proposed names only fill the fields; both can be edited before OK, and TryAccept checks
  // what is typed.
  auto [name, fileName] = ProposedNames(state_.rules);
  nameEdit_->setText(QString::fromStdString(name));
  fileNameEdit_->setText(QString::fromStdString(fileName));
}

// The name may be changed; the file name is shown only, as a rule keeps its file for good.
void RuleEditor::ShowEditedRule() {
  // Disabled before the null check, so the file name is read-only even when the index names no
  // entry and the fields stay empty.
  fileNameEdit_->setEnabled(false);
  const UserRule* rule = EditedRule();
  if (rule == nullptr) return;
  // Kept so that TryAccept can tell whether the name was edited.
  shownName_ = platform::ToQString(Cp932View(rule->name.View()));
  nameEdit_->setText(shownName_);
  fileNameEdit_->setText(platform::ToQString(Cp932View(rule->fileName.View())));
  for (int k = 0; k < kEditorSlots; ++k) {
    // k / kSlotsPerGroup is the group and k % kSlotsPerGroup the slot, read from the rule the
    // caller loaded.
    const ClassCode& code = state_.loadedRule.slots[static_cast<std::size_t>(k / kSlotsPerGroup)]
                                                   [static_cast<std::size_t>(k % kSlotsPerGroup)];
    slots_[static_cast<std::size_t>(k)]->setCurrentIndex(EntryForCode(state_.classes, code.View()));
  }
}

const UserRule* RuleEditor::EditedRule() const {
  int index = state_.ruleBeingEdited;
  // Any index outside the catalogue, -1 included, gives null.
  if (index < 0 || index >= static_cast<int>(state_.rules.size())) return nullptr;
  return &state_.rules[static_cast<std::size_t>(index)];
}

std::optional<std::string> RuleEditor::ReadTypedName(const QLineEdit* edit, std::string_view missing,
                                                     std::string_view unusable, std::string_view tooLong) {
  std::string typed = edit->text().toStdString();
  std::optional<std::string> cp932 = Utf8ToCp932(typed);
  std::string_view fault;
  // Checks run in this order and only the first fault is shown: empty, then not convertible or
  // holding a control byte, then longer than RuleText::kMaxBytes counted in code page 932 bytes,
  // not characters.
  if (typed.empty()) {
    fault = missing;
  } else if (!cp932 || HasControlByte(*cp932)) {  // a tab or line end would split the catalogue line
    fault = unusable;
  } else if (cp932->size() > RuleText::kMaxBytes) {
    fault = tooLong;
  } else {
    return cp932;
  }
  platform::ShowMessage(this, MessageKind::kWarning, fault);
  return std::nullopt;
}

EditorSlots RuleEditor::SlotCodes() const {
  EditorSlots codes;
  for (int k = 0; k < kEditorSlots; ++k) {
    int entry = slots_[static_cast<std::size_t>(k)]->currentIndex();
    // The empty entry, or an index outside the table, leaves that slot default-constructed in
    // codes.
    if (entry <= 0 || entry >= static_cast<int>(state_.classes.size())) continue;
    codes[static_cast<std::size_t>(k / kSlotsPerGroup)][static_cast<std::size_t>(k % kSlotsPerGroup)] =
        state_.classes[static_cast<std::size_t>(entry)].code.Str();
  }
  return codes;
}

void RuleEditor::TryAccept() {
  std::string name;
  std::string fileName;
  // The name is checked before the file name; a refused name returns before the file name is
  // looked at.
  if (adding_) {
    std::optional<std::string> typedName =
        ReadTypedName(nameEdit_, msg::kRuleNameMissing, msg::kRuleNameUnusable, msg::kRuleNameTooLong);
    if (!typedName) return;
    std::optional<std::string> typedFileName = ReadTypedName(
        fileNameEdit_, msg::kRuleFileNameMissing, msg::kRuleFileNameUnusable, msg::kRuleFileNameTooLong);
    if (!typedFileName) return;
    name = std::move(*typedName);
    fileName = std::move(*typedFileName);
  } else {
    // A changed rule stays in its own file. A name left as shown keeps the entry's bytes as they are,
    // even a name the catalogue holds that could not be typed anew (empty, or not code page 932).
    const UserRule* rule = EditedRule();
    if (rule == nullptr) return;
    name = rule->name.Str();
    fileName = rule->fileName.Str();
    // Compared with the text the editor opened with, not with the stored bytes, so a name typed
    // back to its shown form counts as unchanged.
    if (nameEdit_->text() != shownName_) {
      std::optional<std::string> typedName =
          ReadTypedName(nameEdit_, msg::kRuleNameMissing, msg::kRuleNameUnusable, msg::kRuleNameTooLong);
      if (!typedName) return;
      name = std::move(*typedName);
    }
  }
  platform::QtReporter reporter(this);
  // On a failed write nothing is appended and the dialog stays open.
  if (!WriteRuleFile(state_, reporter, SlotCodes(), name, fileName)) return;
  if (adding_) {
    UserRule added;
    added.name.Assign(name);
    added.fileName.Assign(fileName);
    // Appended only after the write succeeded, so the rule page's list, refilled on accept, shows
    // the new rule at the end.
    state_.rules.push_back(added);
  }
  accept();
}

}  // namespace tarvo
