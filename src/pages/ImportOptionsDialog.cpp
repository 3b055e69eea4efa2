// The import options dialog.
#include "pages/ImportOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>

#include "Messages.h"
#include "pages/NoteLabel.h"
#include "pages/SettingCheckBox.h"
#include "platform/Controls.h"
#include "platform/Cp932Qt.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "text/Cp932.h"
#include "text/Cp932Text.h"

namespace tarvo {
namespace {

using platform::Shown;
using platform::WithControlId;

// Puts the widget after 18 pixels of space. The guild row below uses 36, so its label sits one
// step further in than the guild-only box, under the box it depends on.
QLayout* Indented(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->addSpacing(18);
  row->addWidget(widget);
  return row;
}

}  // namespace

ImportOptionsDialog::ImportOptionsDialog(State& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(kImportOptionsCaption);
  // FlagBox ties each box to one Settings flag through SettingCheckBox. Only the boxes that later
  // need enabling or reading are kept as members; the others are only placed in the layout.
  QCheckBox* unlistedNg = FlagBox(1026, msg::kSetUnseenMembersNg, &Settings::lop1);
  addPlayers_ = FlagBox(1027, msg::kAddUnknownPlayers, &Settings::lop2);
  guildOnly_ = FlagBox(1030, msg::kNamedGuildOnly, &Settings::lop2c);
  guildLabel_ = WithControlId(new QLabel(Shown(msg::kGuildToAdd), this), 1031);
  guildEdit_ = WithControlId(new QLineEdit(platform::ToQString(Cp932View(state.settings.lop2g)), this), 1016);
  QCheckBox* channels = FlagBox(1028, msg::kAlsoSearchChannels, &Settings::lop3);
  // Only these two flags decide which guild controls can be used. UpdateGuildControls reads the
  // flags from state_.settings, not the check state of the boxes.
  for (QCheckBox* box : {addPlayers_, guildOnly_}) {
    connect(box, &QCheckBox::clicked, this, &ImportOptionsDialog::UpdateGuildControls);
  }

  auto* guildRow = new QHBoxLayout;
  guildRow->addSpacing(36);
  guildRow->addWidget(guildLabel_);
  guildRow->addWidget(guildEdit_, 1);

  QCheckBox* currentWho =
      OwnSettingCheckBox(1041, msg::kReadCurrentWhoForm, &OwnSettings::currentWho, state, this);
  QCheckBox* updateLevels =
      OwnSettingCheckBox(1042, msg::kUpdateLevelAndClass, &OwnSettings::updateLevels, state, this);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = WithControlId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
  WithControlId(buttons->addButton(Shown(msg::kCancelButton), QDialogButtonBox::RejectRole), 2);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &ImportOptionsDialog::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Shown(msg::kLogImportSettings), this));
  layout->addWidget(unlistedNg);
  layout->addWidget(addPlayers_);
  layout->addLayout(Indented(guildOnly_));
  layout->addLayout(guildRow);
  layout->addWidget(NoteLabel(msg::kChannelIgnoresGuildNote, this));
  layout->addWidget(NoteLabel(msg::kChannelAddsAnonymousNote, this));
  layout->addWidget(channels);
  layout->addWidget(NoteLabel(msg::kWhoOrChannelNote, this));
  layout->addWidget(currentWho);
  layout->addWidget(updateLevels);
  layout->addWidget(buttons);
  setMinimumWidth(420);
  // Runs once before the dialog first shows, so the enabled state already matches the stored
  // flags. Otherwise every guild control would start enabled until the first click.
  UpdateGuildControls();
}

QCheckBox* ImportOptionsDialog::FlagBox(int id, std::string_view text, std::uint8_t Settings::*flag) {
  return SettingCheckBox(id, text, flag, state_, this);
}

// The guild-only box needs adding; the label and edit need both flags. For example, lop2=1 and
// lop2c=0 enables the guild-only box but leaves the edit disabled, and lop2=0 disables all three
// whatever lop2c holds.
void ImportOptionsDialog::UpdateGuildControls() {
  bool adding = state_.settings.lop2 != 0;
  bool guildNamed = adding && state_.settings.lop2c != 0;
  guildOnly_->setEnabled(adding);
  guildLabel_->setEnabled(guildNamed);
  guildEdit_->setEnabled(guildNamed);
}

void ImportOptionsDialog::TryAccept() {
  // The name is checked and stored only when it will be used. With either flag off, OK accepts and
  // leaves lop2g as it was, whatever the edit holds.
  if (state_.settings.lop2 && state_.settings.lop2c) {
    QString typed = guildEdit_->text();
    if (typed.isEmpty()) {
      platform::ShowMessage(this, MessageKind::kWarning, msg::kGuildNameMissing);
      return;
    }
    // The result is empty when the typed text has a character that code page 932 cannot hold. That
    // case gets the same warning as a control byte.
    std::optional<std::string> guild = Utf8ToCp932(typed.toStdString());
    if (!guild || HasControlByte(*guild)) {  // the options file holds it on one line
      platform::ShowMessage(this, MessageKind::kWarning, msg::kGuildNameUnusable);
      return;
    }
    // The limit is counted in code page 932 bytes, not characters, so a character of two bytes
    // counts twice against kGuildNameMaxBytes.
    if (guild->size() > static_cast<std::size_t>(kGuildNameMaxBytes)) {
      platform::ShowMessage(this, MessageKind::kWarning, msg::kGuildNameTooLong);
      return;
    }
    // settingsChanged is raised only when the name really differs. Pressing OK on the stored name
    // leaves the flag as it was.
    if (state_.settings.lop2g.View() != *guild) {
      state_.settings.lop2g.Assign(*guild);
      state_.settingsChanged = true;
    }
  }
  // Every failed check above returns before this point, so the dialog stays open with the text as
  // typed.
  accept();
}

}  // namespace tarvo
