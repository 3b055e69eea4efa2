// A check box that stands for one flag of the settings.
#include "pages/SettingCheckBox.h"

#include "platform/Controls.h"
#include "platform/ShownText.h"

namespace tarvo {

// The box starts from the flag's current byte, where any non-zero value shows checked. A click
// writes exactly 1 or 0 through the member pointer and sets settingsChanged. The lambda holds
// `state` by reference, so the State must outlive the box; the connection ends with `parent`.
QCheckBox* SettingCheckBox(int id, std::string_view text, std::uint8_t Settings::*flag, State& state,
                           QWidget* parent) {
  auto* box = platform::WithControlId(new QCheckBox(platform::Shown(text), parent), id);
  box->setChecked(state.settings.*flag != 0);
  QObject::connect(box, &QCheckBox::clicked, parent, [&state, flag](bool checked) {
    state.settings.*flag = checked ? 1 : 0;
    state.settingsChanged = true;
  });
  return box;
}

// Same as SettingCheckBox, but for a bool of ownSettings, and a click marks ownSettingsChanged
// instead.
QCheckBox* OwnSettingCheckBox(int id, std::string_view text, bool OwnSettings::*flag, State& state,
                              QWidget* parent) {
  auto* box = platform::WithControlId(new QCheckBox(platform::Shown(text), parent), id);
  box->setChecked(state.ownSettings.*flag);
  QObject::connect(box, &QCheckBox::clicked, parent, [&state, flag](bool checked) {
    state.ownSettings.*flag = checked;
    state.ownSettingsChanged = true;
  });
  return box;
}

}  // namespace tarvo
