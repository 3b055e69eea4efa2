// The main panel: the four tab pages, the rule choice, the grouping options and create groups.
#pragma once

#include <QDialog>

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"
#include "pages/RulePage.h"
#include "platform/Modal.h"

class QComboBox;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace tarvo {

class AttendancePage;
class MemberPage;
class OptionsPage;
class ResultWindow;

class MainPanel : public QDialog {
 public:
  MainPanel(State& state, SeedSource& seeds, FatalStop& fatal, QWidget* parent = nullptr);
  ~MainPanel() override;

  // Refills the rule choice list, keeping the selection by the case-insensitive prefix rule; after a
  // rename (kPlacesKept) the chosen entry stays chosen under its new text.
  void RefreshRuleChoices(RuleChoiceRefresh how = RuleChoiceRefresh::kByText);
  // Shows the panel as the program's main window, centred on its screen; the program ends when the
  // panel closes. The panel is never application-modal, so the result window works beside it.
  void Start();
  // Raises and activates the panel, restoring it from the task bar (a second copy asks for it).
  void BringForward();
  // Runs create groups, as the default button and Enter do.
  void CreateGroups();

  QTabWidget* Tabs() const { return tabs_; }
  OptionsPage* Options() const { return optionsPage_; }
  MemberPage* Members() const { return memberPage_; }
  AttendancePage* Attendance() const { return attendancePage_; }
  // The open result window, or none.
  ResultWindow* Result() const;

  // Called after a successful run with participants opened the result window.
  std::function<void()> onGroupsCreated;
  // Ends the program when the result window cannot make its drawing objects.
  std::function<void()> onOutOfMemory;
  // Asked before the files are saved at exit; false (having said why) leaves them unsaved.
  std::function<bool()> mayWrite;

 protected:
  // Every way of closing the panel ends here, where the changed files are saved once.
  void done(int result) override;

 private:
  void BuildOptionControls(QVBoxLayout* column);
  void OpenResultWindow();
  void ShowPlacedResult();

  State& state_;
  SeedSource& seeds_;
  FatalStop& fatal_;
  platform::QtReporter reporter_;
  QTabWidget* tabs_;
  QComboBox* ruleChoice_;
  std::vector<std::string> ruleChoiceTexts_;  // code page 932, as the combo box shows them
  QRadioButton* allClasses_;
  QRadioButton* brdOnly_;
  MemberPage* memberPage_;
  OptionsPage* optionsPage_;
  AttendancePage* attendancePage_;
  QPointer<ResultWindow> resultWindow_;
  bool saved_ = false;
};

}  // namespace tarvo
