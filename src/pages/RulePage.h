// The user-rule page: the rule catalogue as a list, and adding, editing and deleting rules.
#pragma once

#include <QWidget>

#include <functional>

#include "data/DataModel.h"
#include "platform/Modal.h"

class QListWidget;
class QPushButton;

namespace tarvo {

// How the main panel's rule choice list keeps its choice when it is refilled: by the chosen entry's
// text (after a rule was added or deleted), or by its place (after a rename, which moves no rule).
enum class RuleChoiceRefresh { kByText, kPlacesKept };

class RulePage : public QWidget {
 public:
  // `refreshRuleChoices` refills the main panel's rule choice list after the catalogue changed.
  RulePage(State& state, std::function<void(RuleChoiceRefresh)> refreshRuleChoices, QWidget* parent);

  void AddRule();
  void EditRule();
  void DeleteRule();

 private:
  // The list shows the catalogue in its order, so a list row is a catalogue index.
  void RefillList();
  void UpdateButtons();
  int SelectedIndex() const;

  State& state_;
  std::function<void(RuleChoiceRefresh)> refreshRuleChoices_;
  platform::QtReporter reporter_;
  QListWidget* list_;
  QPushButton* deleteButton_;
  QPushButton* editButton_;
};

}  // namespace tarvo
