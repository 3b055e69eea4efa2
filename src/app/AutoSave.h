// Saves what changed soon after it changed, so that a crash, a kill or a power cut during a long evening
// loses at most the last second: the roster, the options and our own settings, each through its atomic
// write and only while the writer lock is still ours. Saving at exit stays as it is.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <set>
#include <string>

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "platform/Modal.h"

namespace tarvo {

// Passes each message on the first time only: a save that keeps failing says so once, not every second.
class OnceReporter final : public Reporter {
 public:
  explicit OnceReporter(Reporter& inner) : inner_(inner) {}
  bool Show(MessageKind kind, std::string_view text) override;

 private:
  Reporter& inner_;
  std::set<std::string, std::less<>> said_;
};

class AutoSave final : public QObject {
 public:
  // `mayWrite` confirms the writer lock before a save (saying why not through the reporter it is given);
  // messages are owned by `owner`.
  AutoSave(State& state, std::function<bool(Reporter&)> mayWrite, QWidget* owner);

  static constexpr int kIntervalMs = 1000;

 private:
  void SaveIfChanged();

  State& state_;
  std::function<bool(Reporter&)> mayWrite_;
  platform::QtReporter shown_;
  OnceReporter once_;
  QTimer timer_;
  bool saving_ = false;
};

}  // namespace tarvo
