// The options page.
#include "pages/OptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/LimitDialogs.h"
#include "pages/NoteLabel.h"
#include "pages/SettingCheckBox.h"
#include "platform/Controls.h"
#include "platform/Modal.h"

namespace tarvo {
namespace {

using platform::WithControlId;

constexpr int kMarkdownRadioId = 1030;

// A radio click stores its value and marks the settings changed, also when it was already selected.
QRadioButton* CsvRadio(int id, const char* text, std::uint8_t value, State& state, QWidget* parent) {
  auto* radio = WithControlId(new QRadioButton(text, parent), id);
  radio->setChecked(state.settings.csvf == value && !state.ownSettings.markdownResult);
  QObject::connect(radio, &QRadioButton::clicked, parent, [&state, value] {
    state.settings.csvf = value;
    state.settingsChanged = true;
    if (state.ownSettings.markdownResult) {
      state.ownSettings.markdownResult = false;
      state.ownSettingsChanged = true;
    }
  });
  return radio;
}

// Markdown cannot be a value of csvf (other readers of eqdef.txt reject what they do not know): it
// lives in our own settings, and csvf keeps what it was.
QRadioButton* MarkdownRadio(State& state, QWidget* parent) {
  auto* radio = WithControlId(new QRadioButton("Markdown形式（チャット用）", parent), kMarkdownRadioId);
  radio->setChecked(state.ownSettings.markdownResult);
  QObject::connect(radio, &QRadioButton::clicked, parent, [&state] {
    state.ownSettings.markdownResult = true;
    state.ownSettingsChanged = true;
  });
  return radio;
}

QGroupBox* Group(const char* title, QLayout* content, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  box->setLayout(content);
  return box;
}

}  // namespace

OptionsPage::OptionsPage(State& state, QWidget* parent) : QWidget(parent), state_(state) {
  platform::AsControlScope(this, 131);
  auto* output = new QVBoxLayout;
  output->addWidget(new QLabel("結果をクリップボードにコピーするフォーマット", this));
  QRadioButton* padded = CsvRadio(1022, "等間隔スペース埋め", 0, state, this);
  QRadioButton* csv = CsvRadio(1023, "CSV形式", 1, state, this);
  QRadioButton* markdown = MarkdownRadio(state, this);
  output->addWidget(padded);
  output->addWidget(csv);
  output->addWidget(markdown);
  // A group of their own, apart from the main panel's radio buttons (see there).
  auto* formats = new QButtonGroup(this);
  formats->addButton(padded);
  formats->addButton(csv);
  formats->addButton(markdown);

  auto* members = new QVBoxLayout;
  members->addWidget(SettingCheckBox(1027, "参加／不参加の状態も保存する", &Settings::actf, state, this));
  auto* handling = new QVBoxLayout;
  handling->addWidget(SettingCheckBox(1028, "削除時には確認メッセージを出す", &Settings::delf, state, this));

  memberLimit_ = WithControlId(new QLabel(this), 1024);
  ruleLimit_ = WithControlId(new QLabel(this), 1025);
  levelLimit_ = WithControlId(new QLabel(this), 1026);
  capacityButton_ = WithControlId(new QPushButton("登録最大数変更", this), 1013);
  auto* limits = new QGridLayout;
  limits->addWidget(new QLabel("メンバー登録最大数：", this), 0, 0);
  limits->addWidget(memberLimit_, 0, 1);
  limits->addWidget(new QLabel("ルール登録最大数：", this), 1, 0);
  limits->addWidget(ruleLimit_, 1, 1);
  limits->addWidget(capacityButton_, 2, 0, 1, 2, Qt::AlignRight);
  limits->addWidget(
      NoteLabel("※グルーピング結果画面を表示している状態では、　 登録最大数の変更はできません。", this), 3, 0,
      1, 2);

  auto* levelButton = WithControlId(new QPushButton("最大値変更", this), 1014);
  auto* levels = new QGridLayout;
  levels->addWidget(new QLabel("レベル最大値：", this), 0, 0);
  levels->addWidget(levelLimit_, 0, 1);
  levels->addWidget(levelButton, 1, 0, 1, 2, Qt::AlignRight);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Group("結果出力設定", output, this));
  layout->addWidget(Group("メンバー設定", members, this));
  layout->addWidget(Group("操作性設定", handling, this));
  layout->addWidget(Group("上限値設定", limits, this));
  layout->addWidget(Group("上限値設定２", levels, this));
  layout->addStretch();

  connect(capacityButton_, &QPushButton::clicked, this, [this] {
    LimitDialog dialog(state_, this);
    platform::RunModal(dialog);
    ShowLimits();
  });
  connect(levelButton, &QPushButton::clicked, this, [this] {
    LevelLimitDialog dialog(state_, this);
    platform::RunModal(dialog);
    ShowLimits();
  });
  ShowLimits();
}

void OptionsPage::SetCapacityButtonEnabled(bool enabled) {
  capacityButton_->setEnabled(enabled);
}

void OptionsPage::ShowLimits() {
  memberLimit_->setText(QString::number(state_.settings.memMax));
  ruleLimit_->setText(QString::number(state_.settings.rlMax));
  levelLimit_->setText(QString::number(state_.settings.lvlMax));
}

}  // namespace tarvo
