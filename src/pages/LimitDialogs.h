// The two limit dialogs of the options page: the member and rule maximums, and the level maximum.
#pragma once

#include <QDialog>

#include "data/DataModel.h"

class QLineEdit;

namespace tarvo {

inline constexpr const char* kLimitDialogCaption = "TARVO - Limit change";

// Member and rule maximums (edits 1016 and 1017). Never below what the roster and catalogue hold.
class LimitDialog : public QDialog {
 public:
  LimitDialog(State& state, QWidget* parent);

 private:
  void TryAccept();

  State& state_;
  int lowestMembers_;
  int lowestRules_;
  QLineEdit* memberEdit_;
  QLineEdit* ruleEdit_;
};

// The level maximum (edit 1016).
class LevelLimitDialog : public QDialog {
 public:
  LevelLimitDialog(State& state, QWidget* parent);

 private:
  int HighestLevelLimit() const;
  void TryAccept();

  State& state_;
  QLineEdit* levelEdit_;
};

}  // namespace tarvo
