// A check box that stands for one flag of the settings: it shows the flag, and a click stores it at
// once and marks the settings changed (Cancel in a dialog does not undo it).
#pragma once

#include <QCheckBox>

#include <cstdint>
#include <string_view>

#include "data/DataModel.h"

namespace tarvo {

QCheckBox* SettingCheckBox(int id, std::string_view text, std::uint8_t Settings::*flag, State& state,
                           QWidget* parent);

// The same for a flag of our own settings (tarvo-options.txt).
QCheckBox* OwnSettingCheckBox(int id, std::string_view text, bool OwnSettings::*flag, State& state,
                              QWidget* parent);

}  // namespace tarvo
