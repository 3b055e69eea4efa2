// The dialogs before reading the game's own files.
#include "pages/GameFileDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "data/OwnSettingsFile.h"
#include "pages/NoteLabel.h"
#include "pages/SettingCheckBox.h"
#include "platform/Controls.h"

namespace tarvo {
namespace {

using platform::WithControlId;

// The days offered when the officer first turns the stale test on.
constexpr int kSuggestedStaleDays = 30;

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = WithControlId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
  WithControlId(buttons->addButton("ｷｬﾝｾﾙ", QDialogButtonBox::RejectRole), 2);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

GuildImportDialog::GuildImportDialog(State& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(kGuildImportCaption);
  const int stale = state.ownSettings.guildStaleDays;
  staleNg_ = WithControlId(new QCheckBox("最終ログインが次の日数より前のメンバーは参加NGにする", this), 1047);
  staleNg_->setChecked(stale > 0);
  staleDays_ = WithControlId(new QSpinBox(this), 1048);
  staleDays_->setRange(1, kMaxGuildStaleDays);
  staleDays_->setValue(stale > 0 ? stale : kSuggestedStaleDays);
  staleDays_->setSuffix(" 日");
  staleDays_->setEnabled(stale > 0);
  connect(staleNg_, &QCheckBox::toggled, staleDays_, &QWidget::setEnabled);

  auto* daysRow = new QHBoxLayout;
  daysRow->addSpacing(18);
  daysRow->addWidget(staleDays_);
  daysRow->addStretch();

  QDialogButtonBox* buttons = OkCancel(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &GuildImportDialog::Accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("ギルド名簿読込設定", this));
  layout->addWidget(
      NoteLabel("※ゲーム内で /outputfile guild と入力すると、ゲームのフォルダにギルド名簿"
                "ファイルが作成されます。",
                this));
  layout->addWidget(staleNg_);
  layout->addLayout(daysRow);
  layout->addWidget(NoteLabel("※名簿にないメンバーは削除せず、一覧で知らせます。", this));
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

void GuildImportDialog::Accept() {
  const int chosen = staleNg_->isChecked() ? staleDays_->value() : 0;
  if (state_.ownSettings.guildStaleDays != chosen) {
    state_.ownSettings.guildStaleDays = chosen;
    state_.ownSettingsChanged = true;
  }
  accept();
}

RaidImportDialog::RaidImportDialog(State& state, QWidget* parent) : QDialog(parent) {
  setWindowTitle(kRaidImportCaption);
  QDialogButtonBox* buttons = OkCancel(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("レイド名簿読込設定", this));
  layout->addWidget(
      NoteLabel("※ゲーム内で /outputfile raidlist と入力すると、ゲームのフォルダにレイド"
                "名簿ファイルが作成されます。",
                this));
  layout->addWidget(
      SettingCheckBox(1026, "検出されなかったメンバーは参加NGにする", &Settings::lop1, state, this));
  layout->addWidget(SettingCheckBox(1027, "メンバー未登録のプレイヤー検出時、メンバーとして自動追加",
                                    &Settings::lop2, state, this));
  layout->addWidget(OwnSettingCheckBox(1049, "読み込んだ後、ゲーム内のグループのまま結果画面を開く",
                                       &OwnSettings::raidShowsGroups, state, this));
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

}  // namespace tarvo
