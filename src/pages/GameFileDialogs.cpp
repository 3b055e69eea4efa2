// The dialogs before reading the game's own files.
#include "pages/GameFileDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "Messages.h"
#include "data/OwnSettingsFile.h"
#include "pages/NoteLabel.h"
#include "pages/SettingCheckBox.h"
#include "platform/Controls.h"
#include "platform/ShownText.h"

namespace tarvo {
namespace {

using platform::Shown;
using platform::WithControlId;

// The days offered when the officer first turns the stale test on.
constexpr int kSuggestedStaleDays = 30;

// Only Cancel is wired here; each dialog connects `accepted` itself, so the guild dialog can store
// its days before closing while the raid dialog closes at once.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = WithControlId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
  WithControlId(buttons->addButton(Shown(msg::kCancelButton), QDialogButtonBox::RejectRole), 2);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// Never narrower than the notes' lines: a window opens at most two thirds of the screen wide unless
// told otherwise, which on a small screen would cut the longest note.
void KeepNotesWhole(QDialog* dialog) {
  // Must run after the layout is filled, since the layout's size hint at that moment sets the
  // width: the wider of 420 and the hint.
  constexpr int kNarrowest = 420;
  dialog->setMinimumWidth(std::max(kNarrowest, dialog->layout()->sizeHint().width()));
}

}  // namespace

GuildImportDialog::GuildImportDialog(State& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(kGuildImportCaption);
  // A stale-day count of 0 means the test is off, so the box is checked only for a positive count.
  const int stale = state.ownSettings.guildStaleDays;
  staleNg_ = WithControlId(new QCheckBox(Shown(msg::kStaleMembersNg), this), 1047);
  staleNg_->setChecked(stale > 0);
  staleDays_ = WithControlId(new QSpinBox(this), 1048);
  // The range starts at 1, so a checked box always yields at least one day; "off" is stored as 0
  // by Accept, never through the spin box.
  staleDays_->setRange(1, kMaxGuildStaleDays);
  // For example, a stored 0 shows 30 greyed out, while a stored 45 shows 45 ready to edit.
  staleDays_->setValue(stale > 0 ? stale : kSuggestedStaleDays);
  staleDays_->setSuffix(Shown(msg::kDaysSuffix));
  staleDays_->setEnabled(stale > 0);
  connect(staleNg_, &QCheckBox::toggled, staleDays_, &QWidget::setEnabled);

  auto* daysRow = new QHBoxLayout;
  // Indents the days under the check box's text, marking them as belonging to it.
  daysRow->addSpacing(18);
  daysRow->addWidget(staleDays_);
  daysRow->addStretch();

  QDialogButtonBox* buttons = OkCancel(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &GuildImportDialog::Accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Shown(msg::kGuildRosterSettings), this));
  layout->addWidget(NoteLabel(msg::kGuildOutputFileNote, this));
  layout->addWidget(staleNg_);
  layout->addLayout(daysRow);
  layout->addWidget(NoteLabel(msg::kGuildKeepsMissingNote, this));
  layout->addWidget(buttons);
  KeepNotesWhole(this);
}

void GuildImportDialog::Accept() {
  // For example, with 30 stored, unchecking the box gives 0, a change, so the settings are marked
  // for saving.
  const int chosen = staleNg_->isChecked() ? staleDays_->value() : 0;
  // The settings are marked changed only when the value actually moved, so OK without an edit
  // leaves them untouched.
  if (state_.ownSettings.guildStaleDays != chosen) {
    state_.ownSettings.guildStaleDays = chosen;
    state_.ownSettingsChanged = true;
  }
  accept();
}

// Keeps no `state_` of its own: each check box is handed `state`, and OK only closes the dialog.
RaidImportDialog::RaidImportDialog(State& state, QWidget* parent) : QDialog(parent) {
  setWindowTitle(kRaidImportCaption);
  QDialogButtonBox* buttons = OkCancel(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Shown(msg::kRaidRosterSettings), this));
  layout->addWidget(NoteLabel(msg::kRaidOutputFileNote, this));
  layout->addWidget(SettingCheckBox(1026, msg::kSetUnseenMembersNg, &Settings::lop1, state, this));
  layout->addWidget(SettingCheckBox(1027, msg::kAddUnknownPlayers, &Settings::lop2, state, this));
  layout->addWidget(
      OwnSettingCheckBox(1049, msg::kRaidOpensGameGroups, &OwnSettings::raidShowsGroups, state, this));
  layout->addWidget(buttons);
  KeepNotesWhole(this);
}

}  // namespace tarvo
