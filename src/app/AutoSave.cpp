// Saving soon after every change.
#include "app/AutoSave.h"

#include "data/DataStore.h"

namespace tarvo {

bool OnceReporter::Show(MessageKind kind, std::string_view text) {
  if (!said_.emplace(text).second) return kind != MessageKind::kQuestion;
  return inner_.Show(kind, text);
}

AutoSave::AutoSave(State& state, std::function<bool(Reporter&)> mayWrite, QWidget* owner)
    : state_(state), mayWrite_(std::move(mayWrite)), shown_(owner), once_(shown_) {
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &AutoSave::SaveIfChanged);
  timer_.start();
}

void AutoSave::SaveIfChanged() {
  // A message box of a failed save runs the event loop, and with it this timer.
  if (saving_ || !(state_.membersChanged || state_.settingsChanged || state_.ownSettingsChanged)) return;
  saving_ = true;
  if (!mayWrite_ || mayWrite_(once_)) SaveChangesNow(state_, once_);
  saving_ = false;
}

}  // namespace tarvo
