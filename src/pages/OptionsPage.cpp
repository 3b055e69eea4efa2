// The options page.
#include "pages/OptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Messages.h"
#include "pages/LimitDialogs.h"
#include "pages/NoteLabel.h"
#include "pages/SettingCheckBox.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "text/Language.h"

namespace tarvo {
namespace {

using platform::Shown;
using platform::WithControlId;

constexpr int kMarkdownRadioId = 1030;
constexpr int kLanguageChoiceId = 1032;

// A radio click stores its value and marks the settings changed, also when it was already selected.
QRadioButton* CsvRadio(int id, std::string_view text, std::uint8_t value, State& state, QWidget* parent) {
  auto* radio = WithControlId(new QRadioButton(Shown(text), parent), id);
  // Checked only when csvf holds this value and Markdown is off: with Markdown chosen, csvf keeps
  // its old value, yet no CSV radio shows checked.
  radio->setChecked(state.settings.csvf == value && !state.ownSettings.markdownResult);
  QObject::connect(radio, &QRadioButton::clicked, parent, [&state, value] {
    state.settings.csvf = value;
    state.settingsChanged = true;
    // Choosing padded or CSV turns Markdown off; ownSettingsChanged is raised only when Markdown
    // was on, so our own settings are not marked changed otherwise.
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
  auto* radio = WithControlId(new QRadioButton(Shown(msg::kMarkdownFormat), parent), kMarkdownRadioId);
  radio->setChecked(state.ownSettings.markdownResult);
  QObject::connect(radio, &QRadioButton::clicked, parent, [&state] {
    // Leaves settings.csvf and settingsChanged untouched, so choosing Markdown never marks the
    // shared settings changed, and a later CSV radio click sets csvf again.
    state.ownSettings.markdownResult = true;
    state.ownSettingsChanged = true;
  });
  return radio;
}

QGroupBox* Group(std::string_view title, QLayout* content, QWidget* parent) {
  auto* box = new QGroupBox(Shown(title), parent);
  box->setLayout(content);
  return box;
}

// In an English run Japanese is also named in Japanese, as English is in a Japanese run ("英語
// (English)"): an officer who chose the language they do not read finds the way back.
QString JapaneseEntry() {
  const QString name = Shown(msg::kJapaneseLanguageName);
  // In a Japanese run both names would be the same, so the entry is the name alone; otherwise it
  // is the name in the run's language followed by the Japanese name in brackets.
  if (CurrentLanguage() == Language::kJapanese) return name;
  return name + " (" + Shown(msg::kJapaneseLanguageName.In(Language::kJapanese)) + ")";
}

// Each language by its name in the run's language; the choice takes effect at the next start.
QHBoxLayout* LanguageRow(State& state, QWidget* parent) {
  auto* choice = WithControlId(new QComboBox(parent), kLanguageChoiceId);
  // Each entry carries its Language as item data, so the chosen value is read from that data, not
  // inferred from the index.
  choice->addItem(JapaneseEntry(), static_cast<int>(Language::kJapanese));
  choice->addItem(Shown(msg::kEnglishLanguageName), static_cast<int>(Language::kEnglish));
  // Index 1 is English; any other stored language shows the Japanese entry.
  choice->setCurrentIndex(state.ownSettings.language == Language::kEnglish ? 1 : 0);
  // activated fires only on a user's choice, not on the setCurrentIndex above; reselecting the
  // language already stored returns early and leaves ownSettingsChanged as it was.
  QObject::connect(choice, &QComboBox::activated, parent, [&state, choice](int index) {
    const auto chosen = static_cast<Language>(choice->itemData(index).toInt());
    if (chosen == state.ownSettings.language) return;
    state.ownSettings.language = chosen;
    state.ownSettingsChanged = true;
  });
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Shown(msg::kLanguageLabel), parent));
  row->addWidget(choice);
  row->addWidget(new QLabel(Shown(msg::kLanguageNextStart), parent));
  row->addStretch();
  return row;
}

}  // namespace

OptionsPage::OptionsPage(State& state, QWidget* parent) : QWidget(parent), state_(state) {
  platform::AsControlScope(this, 131);
  auto* output = new QVBoxLayout;
  output->addWidget(new QLabel(Shown(msg::kCopyFormatLabel), this));
  QRadioButton* padded = CsvRadio(1022, msg::kPaddedFormat, 0, state, this);
  QRadioButton* csv = CsvRadio(1023, msg::kCsvFormat, 1, state, this);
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
  // Each box is bound to one Settings field by member pointer: actf here, delf below.
  members->addWidget(SettingCheckBox(1027, msg::kSaveParticipation, &Settings::actf, state, this));
  auto* handling = new QVBoxLayout;
  handling->addWidget(SettingCheckBox(1028, msg::kConfirmDeletion, &Settings::delf, state, this));
  handling->addLayout(LanguageRow(state, this));

  // The three limit labels start empty; ShowLimits fills them at the end of the constructor.
  memberLimit_ = WithControlId(new QLabel(this), 1024);
  ruleLimit_ = WithControlId(new QLabel(this), 1025);
  levelLimit_ = WithControlId(new QLabel(this), 1026);
  capacityButton_ = WithControlId(new QPushButton(Shown(msg::kChangeCapacityButton), this), 1013);
  auto* limits = new QGridLayout;
  limits->addWidget(new QLabel(Shown(msg::kMemberCapacityLabel), this), 0, 0);
  limits->addWidget(memberLimit_, 0, 1);
  limits->addWidget(new QLabel(Shown(msg::kRuleCapacityLabel), this), 1, 0);
  limits->addWidget(ruleLimit_, 1, 1);
  // Spans both columns of row 2, aligned right under the two limit values.
  limits->addWidget(capacityButton_, 2, 0, 1, 2, Qt::AlignRight);
  limits->addWidget(NoteLabel(msg::kCapacityFixedNote, this), 3, 0, 1, 2);

  auto* levelButton = WithControlId(new QPushButton(Shown(msg::kChangeLevelLimitButton), this), 1014);
  auto* levels = new QGridLayout;
  levels->addWidget(new QLabel(Shown(msg::kLevelLimitLabel), this), 0, 0);
  levels->addWidget(levelLimit_, 0, 1);
  levels->addWidget(levelButton, 1, 0, 1, 2, Qt::AlignRight);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Group(msg::kResultOutputGroup, output, this));
  layout->addWidget(Group(msg::kMemberSettingsGroup, members, this));
  layout->addWidget(Group(msg::kHandlingGroup, handling, this));
  layout->addWidget(Group(msg::kLimitsGroup, limits, this));
  layout->addWidget(Group(msg::kLevelLimitGroup, levels, this));
  layout->addStretch();

  // Whether the dialog was accepted or not, ShowLimits reads the maximums back from state, so the
  // labels show whatever the dialog left there.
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
  // Without this call the labels would stay empty until a limit dialog closes.
  ShowLimits();
}

void OptionsPage::SetCapacityButtonEnabled(bool enabled) {
  // Only the capacity button is switched here; the level-limit button stays enabled.
  capacityButton_->setEnabled(enabled);
}

void OptionsPage::ShowLimits() {
  // Shows rlMax as stored; the rule page caps additions at the smaller of rlMax and kRuleCapacity,
  // so this number can exceed the limit that is applied there.
  memberLimit_->setText(QString::number(state_.settings.memMax));
  ruleLimit_->setText(QString::number(state_.settings.rlMax));
  levelLimit_->setText(QString::number(state_.settings.lvlMax));
}

}  // namespace tarvo
