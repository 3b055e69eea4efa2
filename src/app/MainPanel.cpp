// The main panel.
#include "app/MainPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Messages.h"
#include "data/DataStore.h"
#include "data/RuleFiles.h"
#include "grouping/RuleChoice.h"
#include "pages/AttendancePage.h"
#include "pages/MemberPage.h"
#include "pages/NoteLabel.h"
#include "pages/OptionsPage.h"
#include "pages/RulePage.h"
#include "pages/SettingCheckBox.h"
#include "platform/BringForward.h"
#include "platform/Controls.h"
#include "platform/Cp932Qt.h"
#include "platform/ShownText.h"
#include "result/ResultWindow.h"

namespace tarvo {
namespace {

using platform::Shown;
using platform::WithControlId;

constexpr const char* kVersion = "Version 2.2a";

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

MainPanel::MainPanel(State& state, SeedSource& seeds, FatalStop& fatal, QWidget* parent)
    : QDialog(parent), state_(state), seeds_(seeds), fatal_(fatal), reporter_(this) {
  setWindowTitle("TARVO");
  setWindowIcon(QIcon(":/tarvo/tarvo.png"));
  // Without CustomizeWindowHint the window manager is free to offer a maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  tabs_ = WithControlId(new QTabWidget(this), 1000);
  memberPage_ = new MemberPage(state, {[this] { return Result(); }, [this] { ShowPlacedResult(); }}, tabs_);
  tabs_->addTab(memberPage_, Shown(msg::kMembersTab));
  tabs_->addTab(new RulePage(
                    state, [this](RuleChoiceRefresh how) { RefreshRuleChoices(how); }, tabs_),
                Shown(msg::kUserRulesTab));
  optionsPage_ = new OptionsPage(state, tabs_);
  tabs_->addTab(optionsPage_, Shown(msg::kOptionsTab));
  attendancePage_ = new AttendancePage(state, tabs_);
  tabs_->addTab(attendancePage_, Shown(msg::kAttendanceTab));
  // The attendance file grows with every import: the page reads it whenever it comes to the front, and
  // at once when an import (a followed log) adds a record while it is in front or its window is open.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabs_->widget(index) == attendancePage_) attendancePage_->Reload();
  });
  memberPage_->onAttendanceRecorded = [this] {
    if (tabs_->currentWidget() == attendancePage_ || attendancePage_->Window() != nullptr)
      attendancePage_->Reload();
  };

  auto* column = new QVBoxLayout;
  auto* title = new QLabel("TARVO", this);
  title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  title->setAlignment(Qt::AlignCenter);
  auto* create = WithControlId(new QPushButton(Shown(msg::kCreateGroupsButton), this), 1);
  create->setDefault(true);
  create->setMinimumHeight(40);
  column->addWidget(title);
  column->addWidget(create);
  BuildOptionControls(column);
  column->addStretch();
  auto* version = WithControlId(new QLabel(kVersion, this), 1005);
  version->setAlignment(Qt::AlignRight);
  column->addWidget(version);
  auto* exit = WithControlId(new QPushButton(Shown(msg::kExitButton), this), 2);
  exit->setAutoDefault(false);
  column->addWidget(exit, 0, Qt::AlignRight);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(tabs_, 3);
  layout->addLayout(column, 2);
  // A dialog of fixed size: the window manager offers no resizing and no maximise button.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(create, &QPushButton::clicked, this, &MainPanel::CreateGroups);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  connect(ruleChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The rule choice is not a setting: it never marks the settings changed.
    state_.selectedRuleIndex = std::max(index, 0);
  });
  RefreshRuleChoices();
}

// The result window has no owner; it ends with the panel, as it ends with the program.
MainPanel::~MainPanel() {
  delete resultWindow_;
}

ResultWindow* MainPanel::Result() const {
  return resultWindow_;
}

void MainPanel::BuildOptionControls(QVBoxLayout* column) {
  ruleChoice_ = WithControlId(new QComboBox(this), 1013);
  auto* ruleFrame = new QGroupBox(Shown(msg::kGroupingRuleFrame), this);
  (new QVBoxLayout(ruleFrame))->addWidget(ruleChoice_);
  column->addWidget(ruleFrame);
  column->addWidget(Separator(this));

  auto flagBox = [this](int id, std::string_view text, std::uint8_t Settings::*flag) {
    return SettingCheckBox(id, text, flag, state_, this);
  };
  QCheckBox* balance = flagBox(1026, msg::kBalanceClasses, &Settings::chkf);
  allClasses_ = WithControlId(new QRadioButton(Shown(msg::kBalanceAllClasses), this), 1022);
  brdOnly_ = WithControlId(new QRadioButton(Shown(msg::kBalanceBrdOnly), this), 1023);
  // A group of their own: left to themselves, radio buttons pair up with every radio button below
  // their parent, the options page's included, and Tab would pass over those.
  auto* brdChoice = new QButtonGroup(this);
  brdChoice->addButton(allClasses_);
  brdChoice->addButton(brdOnly_);
  (state_.settings.brdf ? brdOnly_ : allClasses_)->setChecked(true);
  allClasses_->setEnabled(state_.settings.chkf != 0);
  brdOnly_->setEnabled(state_.settings.chkf != 0);
  connect(balance, &QCheckBox::clicked, this, [this](bool checked) {
    allClasses_->setEnabled(checked);
    brdOnly_->setEnabled(checked);
  });
  for (QRadioButton* radio : {allClasses_, brdOnly_}) {
    connect(radio, &QRadioButton::clicked, this, [this] {
      state_.settings.brdf = brdOnly_->isChecked() ? 1 : 0;
      state_.settingsChanged = true;
    });
  }
  column->addWidget(balance);
  column->addWidget(allClasses_);
  column->addWidget(brdOnly_);
  column->addWidget(NoteLabel(msg::kBalanceNote, this));
  column->addWidget(flagBox(1027, msg::kPlaceUnruledMembers, &Settings::rscf));
  column->addWidget(NoteLabel(msg::kUserRulesOnlyNote, this));
  column->addWidget(Separator(this));
  column->addWidget(flagBox(1028, msg::kWarnLevelGap, &Settings::lvlf));
  column->addWidget(flagBox(1029, msg::kKeepAccountsTogether, &Settings::accf));
}

void MainPanel::RefreshRuleChoices(RuleChoiceRefresh how) {
  std::optional<std::string> remembered;
  const bool wasShown =
      state_.selectedRuleIndex >= 0 && state_.selectedRuleIndex < static_cast<int>(ruleChoiceTexts_.size());
  if (wasShown) remembered = ruleChoiceTexts_[static_cast<std::size_t>(state_.selectedRuleIndex)];
  ruleChoiceTexts_ = tarvo::RuleChoiceTexts(state_);
  const bool keepPlace = how == RuleChoiceRefresh::kPlacesKept && wasShown &&
                         state_.selectedRuleIndex < static_cast<int>(ruleChoiceTexts_.size());
  int chosen = keepPlace ? state_.selectedRuleIndex : ChooseRuleEntry(ruleChoiceTexts_, remembered);
  QSignalBlocker quiet(ruleChoice_);
  ruleChoice_->clear();
  for (const std::string& text : ruleChoiceTexts_) ruleChoice_->addItem(platform::ToQString(Cp932View(text)));
  ruleChoice_->setCurrentIndex(chosen);
  state_.selectedRuleIndex = chosen;
}

void MainPanel::Start() {
  connect(this, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  adjustSize();
  if (QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void MainPanel::BringForward() {
  platform::BringForward(*this);
}

void MainPanel::CreateGroups() {
  if (state_.resultWindowOpen && resultWindow_) {
    resultWindow_->BringForward();
    resultWindow_->Regroup();
    return;
  }
  if (!RunChosenGrouping(state_, reporter_, seeds_, fatal_)) return;
  if (state_.participatingCount <= 0) {
    platform::ShowMessage(this, MessageKind::kWarning, msg::kNoParticipants);
    return;
  }
  OpenResultWindow();
  if (onGroupsCreated) onGroupsCreated();
}

// A result placed outside the engine (the raid's own groups) opens the window as a grouping run does.
void MainPanel::ShowPlacedResult() {
  if (state_.resultWindowOpen && resultWindow_) return;
  OpenResultWindow();
  if (onGroupsCreated) onGroupsCreated();
}

// The window is modeless and has no owner, so that neither window ever blocks the other; it opens on
// the panel's screen. While it is open the member and rule maximums stay fixed.
void MainPanel::OpenResultWindow() {
  state_.resultWindowOpen = true;
  resultWindow_ = new ResultWindow(
      state_, seeds_, fatal_,
      [this] {
        if (onOutOfMemory) onOutOfMemory();
      },
      screen());
  optionsPage_->SetCapacityButtonEnabled(false);
  resultWindow_->onClosed = [this] { optionsPage_->SetCapacityButtonEnabled(true); };
  resultWindow_->Open();
}

void MainPanel::done(int result) {
  if (!saved_) {
    saved_ = true;
    if (!mayWrite || mayWrite()) SaveOnExit(state_, reporter_);
  }
  QDialog::done(result);
}

}  // namespace tarvo
