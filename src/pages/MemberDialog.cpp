// The member dialog.
#include "pages/MemberDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "Messages.h"
#include "platform/Controls.h"
#include "platform/Cp932Qt.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "text/AsciiText.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using platform::Shown;
using platform::WithControlId;

// The edits are read as far as the original fields reached; the checks then judge what was read.
constexpr int kNameCharactersRead = 39;
constexpr int kAccountCharactersRead = 19;
constexpr int kNameMaxCharacters = 16;
constexpr int kAccountMaxCharacters = 16;
// A hundred levels would make a list taller than many screens.
constexpr int kLevelRowsShown = 20;

bool AllOf(const std::string& text, bool (*accepted)(char)) {
  return std::all_of(text.begin(), text.end(), accepted);
}

bool Letter(char c) {
  return IsAsciiLetter(c);
}
bool LetterOrDigit(char c) {
  return IsAsciiAlnum(c);
}

}  // namespace

MemberDialog::MemberDialog(State& state, Roster& roster, int memberBeingEdited, QWidget* parent)
    : QDialog(parent), state_(state), roster_(roster), memberBeingEdited_(memberBeingEdited) {
  setWindowTitle(kMemberDialogCaption);
  bool adding = memberBeingEdited_ == kAddingMember;
  auto* prompt =
      WithControlId(new QLabel(Shown(adding ? msg::kAddMemberPrompt : msg::kChangeMemberPrompt), this), 1008);
  classChoice_ = WithControlId(new QComboBox(this), 1013);
  nameEdit_ = WithControlId(new QLineEdit(this), 1016);
  levelChoice_ = WithControlId(new QComboBox(this), 1014);
  accountChoice_ = WithControlId(new QComboBox(this), 1015);
  accountChoice_->setEditable(true);
  accountChoice_->setInsertPolicy(QComboBox::NoInsert);
  FillClasses();
  FillLevels(adding ? 0 : state_.members[static_cast<std::size_t>(memberBeingEdited_)].level);
  FillAccounts();
  if (!adding) ShowMember(state_.members[static_cast<std::size_t>(memberBeingEdited_)]);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Shown(msg::kClassLabel), this), 0, 0);
  grid->addWidget(classChoice_, 1, 0);
  grid->addWidget(new QLabel(Shown(msg::kNameLabel), this), 0, 1);
  grid->addWidget(nameEdit_, 1, 1);
  grid->addWidget(new QLabel(Shown(msg::kLevelLabel), this), 0, 2);
  grid->addWidget(levelChoice_, 1, 2);
  grid->addWidget(new QLabel(Shown(msg::kAccountLabel), this), 2, 0, 1, 3);
  grid->addWidget(accountChoice_, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = WithControlId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
  WithControlId(buttons->addButton(Shown(msg::kCancelButton), QDialogButtonBox::RejectRole), 2);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &MemberDialog::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  QWidget::setTabOrder(classChoice_, nameEdit_);
  QWidget::setTabOrder(nameEdit_, levelChoice_);
  QWidget::setTabOrder(levelChoice_, accountChoice_);
  QWidget::setTabOrder(accountChoice_, ok);
  // A new member starts with its name; the class is chosen after it as often as before it.
  if (adding) nameEdit_->setFocus();
}

// Each entry carries its class table position; the unknown entry stands for the unknown class in the
// first place.
void MemberDialog::FillClasses() {
  for (std::size_t i = 1; i < state_.classes.size(); ++i) {
    classChoice_->addItem(platform::ToQString(Cp932View(state_.classes[i].code)), static_cast<int>(i));
  }
  classChoice_->addItem(Shown(msg::kUnknownChoice), 0);
  classChoice_->setCurrentIndex(0);
}

// A member may hold a level above the highest one offered, when the limit was lowered after it was
// stored; that level heads the list, so that accepting the dialog keeps it.
void MemberDialog::FillLevels(int memberLevel) {
  if (memberLevel > state_.settings.lvlMax) levelChoice_->addItem(QString::number(memberLevel));
  for (int level = state_.settings.lvlMax; level >= 1; --level) levelChoice_->addItem(QString::number(level));
  levelChoice_->addItem(Shown(msg::kUnknownChoice));
  levelChoice_->setCurrentIndex(0);
  levelChoice_->setMaxVisibleItems(kLevelRowsShown);
  // Styles that open the whole list around the current entry ignore that bound; a plain list keeps it.
  levelChoice_->setStyleSheet("QComboBox { combobox-popup: 0; }");
}

// Accounts that differ only in letter case are offered once, as the first of them is written.
void MemberDialog::FillAccounts() {
  std::vector<std::string_view> offered;
  accountChoice_->addItem(QString());
  for (const Member& member : state_.members) {
    std::string_view account = member.account.View();
    if (account.empty()) continue;
    bool known = std::any_of(offered.begin(), offered.end(), [account](std::string_view seen) {
      return EqualsIgnoringAsciiCase(seen, account);
    });
    if (known) continue;
    offered.push_back(account);
    accountChoice_->addItem(platform::ToQString(Cp932View(account)));
  }
  accountChoice_->setCurrentIndex(0);
}

void MemberDialog::ShowMember(const Member& member) {
  std::string_view code = member.classCode.View();
  int classEntry = classChoice_->count() - 1;  // unknown
  if (code != kUnknownClassCode) {
    // The exact code first, so that a longer code sharing the beginning never takes its place.
    classEntry = classChoice_->findText(platform::ToQString(Cp932View(code)),
                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (int i = 0; classEntry < 0 && i + 1 < classChoice_->count(); ++i) {
      std::size_t position = static_cast<std::size_t>(classChoice_->itemData(i).toInt());
      if (StartsWithIgnoringAsciiCase(state_.classes[position].code.View(), code)) classEntry = i;
    }
  }
  classChoice_->setCurrentIndex(classEntry);
  nameEdit_->setText(platform::ToQString(Cp932View(member.name)));
  levelChoice_->setCurrentIndex(member.level == 0 ? levelChoice_->count() - 1
                                                  : levelChoice_->findText(QString::number(member.level)));
  int accountEntry =
      accountChoice_->findText(platform::ToQString(Cp932View(member.account)), Qt::MatchFixedString);
  accountChoice_->setCurrentIndex(std::max(accountEntry, 0));
  // The entry may be another member's spelling of the account; this member keeps its own.
  accountChoice_->setEditText(platform::ToQString(Cp932View(member.account)));
}

void MemberDialog::TryAccept() {
  QString name = nameEdit_->text().left(kNameCharactersRead);
  QString account = accountChoice_->currentText().left(kAccountCharactersRead);
  if (std::optional<std::string> refusal = Refusal(name, account)) {
    platform::ShowMessage(this, MessageKind::kWarning, *refusal);
    return;
  }
  Store(name, account);
  accept();
}

std::optional<std::string> MemberDialog::Refusal(const QString& name, const QString& account) const {
  if (memberBeingEdited_ == kAddingMember && roster_.Full()) {
    return FormatMessage(msg::kMemberRosterFull, {roster_.Limit()});
  }
  if (name.isEmpty()) return std::string(msg::kMemberNameNotEntered);
  if (name.size() > kNameMaxCharacters) return std::string(msg::kMemberNameTooLongInput);
  std::string nameBytes = name.toStdString();
  if (!AllOf(nameBytes, Letter)) return std::string(msg::kMemberNameNotLetters);
  // The game's names are one whatever their letter case: "aldric" beside "Aldric" is the same character.
  for (std::size_t m = 0; m < state_.members.size(); ++m) {
    if (static_cast<int>(m) != memberBeingEdited_ &&
        EqualsIgnoringAsciiCase(state_.members[m].name.View(), nameBytes)) {
      return std::string(msg::kMemberNameExists);
    }
  }
  if (account.size() > kAccountMaxCharacters) return std::string(msg::kAccountNameTooLong);
  if (!AllOf(account.toStdString(), LetterOrDigit)) return std::string(msg::kAccountNameNotAlnum);
  return std::nullopt;
}

// Name and account are plain ASCII by now, which code page 932 holds byte for byte.
void MemberDialog::Store(const QString& name, const QString& account) {
  Member member;
  if (memberBeingEdited_ != kAddingMember)
    member = state_.members[static_cast<std::size_t>(memberBeingEdited_)];
  // Without a class entry (the member's class is not in the table) a changed member keeps its class.
  if (int classEntry = classChoice_->currentIndex(); classEntry >= 0) {
    std::size_t position = static_cast<std::size_t>(classChoice_->itemData(classEntry).toInt());
    member.classCode.Assign(position == 0 ? kUnknownClassCode : state_.classes[position].code.View());
  }
  member.name.Assign(name.toStdString());
  member.account.Assign(account.toStdString());
  member.level = static_cast<std::int16_t>(ParseLeadingInt(levelChoice_->currentText().toStdString()));
  if (memberBeingEdited_ != kAddingMember) {
    roster_.Change(memberBeingEdited_, member);
  } else {
    roster_.Add(member);
  }
}

}  // namespace tarvo
