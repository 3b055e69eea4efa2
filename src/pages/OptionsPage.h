// The options page: clipboard format, saving participation, delete confirmations, and the limits.
#pragma once

#include <QWidget>

#include "data/DataModel.h"

class QLabel;
class QPushButton;

namespace tarvo {

class OptionsPage : public QWidget {
 public:
  OptionsPage(State& state, QWidget* parent);

  // The member and rule maximums cannot change while the result window is open.
  void SetCapacityButtonEnabled(bool enabled);

 private:
  void ShowLimits();

  State& state_;
  QLabel* memberLimit_;
  QLabel* ruleLimit_;
  QLabel* levelLimit_;
  QPushButton* capacityButton_;
};

}  // namespace tarvo
