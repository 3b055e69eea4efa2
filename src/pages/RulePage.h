// The user-rule page: the rule catalogue as a list, and adding, editing and deleting rules.
#pragma once

#include <QWidget>

#include <functional>

#include "data/DataModel.h"
#include "platform/Modal.h"

class QListWidget;
class QPushButton;

namespace tarvo {

class RulePage : public QWidget {
 public:
  // `refreshRuleChoices` refills the main panel's rule choice list after the catalogue changed.
  RulePage(State& state, std::function<void()> refreshRuleChoices, QWidget* parent);

  void AddRule();
  void EditRule();
  void DeleteRule();

 private:
  // The list shows the catalogue in its order, so a list row is a catalogue index.
  void RefillList();
  void UpdateButtons();
  int SelectedIndex() const;

  State& state_;
  std::function<void()> refreshRuleChoices_;
  platform::QtReporter reporter_;
  QListWidget* list_;
  QPushButton* deleteButton_;
  QPushButton* editButton_;
};

}  // namespace tarvo
