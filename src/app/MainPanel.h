// The main panel: the three tab pages, the rule choice, the grouping options and create groups.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"
#include "platform/Modal.h"

class QComboBox;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace tarvo {

class OptionsPage;

class MainPanel : public QDialog {
 public:
  MainPanel(State& state, SeedSource& seeds, FatalStop& fatal, QWidget* parent = nullptr);

  // Refills the rule choice list, keeping the selection by the case-insensitive prefix rule.
  void RefreshRuleChoices();
  // Raises, shows and activates the panel (a second copy of the program asks for it).
  void BringForward();
  // Runs create groups, as the default button and Enter do.
  void CreateGroups();

  QTabWidget* Tabs() const { return tabs_; }
  OptionsPage* Options() const { return optionsPage_; }

  // Called after a successful run with participants; the result window takes it from there.
  std::function<void()> onGroupsCreated;
  // Called instead of running the engine while the result window is open.
  std::function<void()> onRegroupRequested;

 protected:
  // Every way of closing the panel ends here, where the changed files are saved once.
  void done(int result) override;

 private:
  void BuildOptionControls(QVBoxLayout* column);

  State& state_;
  SeedSource& seeds_;
  FatalStop& fatal_;
  platform::QtReporter reporter_;
  QTabWidget* tabs_;
  QComboBox* ruleChoice_;
  std::vector<std::string> ruleChoiceTexts_;  // code page 932, as the combo box shows them
  QRadioButton* allClasses_;
  QRadioButton* brdOnly_;
  OptionsPage* optionsPage_;
  bool saved_ = false;
};

}  // namespace tarvo
