// The two limit dialogs of the options page.
#include "pages/LimitDialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "Messages.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "text/AsciiText.h"
#include "text/MessageFormat.h"

#include <string>

namespace tarvo {
namespace {

using platform::WithControlId;

// The edits are read as the original dialogs read them: the first six characters, as a decimal number
// (no digits gives 0).
constexpr int kCharactersRead = 6;

// For example, "123456789" is read as 123456, which then meets the range check like any other
// number.
int ReadNumber(const QLineEdit* edit) {
  return ParseLeadingInt(edit->text().left(kCharactersRead).toStdString());
}

// The validator admits only digits, and also an empty edit. Empty text fails every range check,
// since each lower bound here is at least 1.
QLineEdit* DigitsOnlyEdit(int id, int value, QWidget* parent) {
  auto* edit = WithControlId(new QLineEdit(QString::number(value), parent), id);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  return edit;
}

// Gives the text of the range label beside an edit, built from the same bounds that TryAccept
// checks.
QString RangeText(int low, int high) {
  return platform::Shown(FormatMessage(msg::kLimitRange, {low, high}));
}

// OK (1) and "ｷｬﾝｾﾙ" (2); OK runs `accept`, Cancel closes without change.
QDialogButtonBox* OkCancel(QDialog* dialog, const std::function<void()>& accept) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = WithControlId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
  WithControlId(buttons->addButton(platform::Shown(msg::kCancelButton), QDialogButtonBox::RejectRole), 2);
  ok->setDefault(true);
  // With the dialog as context, the connection ends when the dialog is destroyed.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// The lowest values are the counts held when the dialog opens, but never below 1. An empty roster
// gives 1, and 37 members give 37, so the maximum cannot drop under what is already stored.
LimitDialog::LimitDialog(State& state, QWidget* parent)
    : QDialog(parent),
      state_(state),
      lowestMembers_(std::max(1, static_cast<int>(state.members.size()))),
      lowestRules_(std::max(1, static_cast<int>(state.rules.size()))) {
  setWindowTitle(kLimitDialogCaption);
  memberEdit_ = DigitsOnlyEdit(1016, state.settings.memMax, this);
  ruleEdit_ = DigitsOnlyEdit(1017, state.settings.rlMax, this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(platform::Shown(msg::kMemberLimitEditLabel), this), 0, 0);
  grid->addWidget(memberEdit_, 0, 1);
  grid->addWidget(WithControlId(new QLabel(RangeText(lowestMembers_, kMemberCapacity), this), 1023), 0, 2);
  grid->addWidget(new QLabel(platform::Shown(msg::kRuleLimitEditLabel), this), 1, 0);
  grid->addWidget(ruleEdit_, 1, 1);
  grid->addWidget(WithControlId(new QLabel(RangeText(lowestRules_, kRuleCapacity), this), 1024), 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(platform::Shown(msg::kChangeLimitsPrompt), this));
  layout->addLayout(grid);
  layout->addWidget(new QLabel(platform::Shown(msg::kLimitsMemoryNote), this));
  layout->addWidget(OkCancel(this, [this] { TryAccept(); }));
}

// The member number is checked first, so when both are out of range only its warning shows.
// Nothing is stored until both pass, so a bad rule number also leaves memMax unchanged.
void LimitDialog::TryAccept() {
  int members = ReadNumber(memberEdit_);
  if (members < lowestMembers_ || members > kMemberCapacity) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kMemberLimitOutOfRange);
    return;
  }
  int rules = ReadNumber(ruleEdit_);
  if (rules < lowestRules_ || rules > kRuleCapacity) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kRuleLimitOutOfRange);
    return;
  }
  // GroupCapacity keeps its value: a new member maximum governs it from the next start.
  state_.settings.memMax = members;
  state_.settings.rlMax = rules;
  // Raised even when both numbers equal the stored ones.
  state_.settingsChanged = true;
  accept();
}

LevelLimitDialog::LevelLimitDialog(State& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(kLimitDialogCaption);
  levelEdit_ = DigitsOnlyEdit(1016, state.settings.lvlMax, this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(platform::Shown(msg::kLevelLimitEditLabel), this));
  row->addWidget(levelEdit_);
  // The upper bound shown follows currentWho as it is when the dialog opens. TryAccept checks
  // against the same HighestLevelLimit.
  row->addWidget(WithControlId(new QLabel(RangeText(1, HighestLevelLimit()), this), 1026));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(platform::Shown(msg::kChangeLimitPrompt), this));
  layout->addLayout(row);
  // The note quotes the text of the who-form setting by inserting msg::kReadCurrentWhoForm into
  // the note.
  const std::string note = FormatMessage(msg::kLevelAboveHundredNote, {msg::kReadCurrentWhoForm});
  layout->addWidget(new QLabel(QString::fromStdString(note), this));
  layout->addWidget(OkCancel(this, [this] { TryAccept(); }));
}

// Today's game lists levels past 100; reading its /who form lets the limit follow them.
int LevelLimitDialog::HighestLevelLimit() const {
  return state_.ownSettings.currentWho ? kMaxStoredLevel : kMaxLevel;
}

// The lower bound is a fixed 1, and members' stored levels are not checked. Lowering the limit
// leaves higher levels in place, and the member dialog then lists such a level above the offered
// ones.
void LevelLimitDialog::TryAccept() {
  int level = ReadNumber(levelEdit_);
  if (level < 1 || level > HighestLevelLimit()) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kLevelLimitOutOfRange);
    return;
  }
  state_.settings.lvlMax = level;
  state_.settingsChanged = true;
  accept();
}

}  // namespace tarvo
