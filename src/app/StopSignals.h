// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does, so nothing changed is lost.
#pragma once

#include <signal.h>

#include <array>

class QDialog;
class QSocketNotifier;

namespace tarvo {

// While it exists, the stop signals are caught (the application object must exist). Until a panel is
// named, a stop ends the program at once with status 0: nothing can have changed yet. When it goes,
// the handlers that were there before come back.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // From now on a stop closes `panel`, from the event loop.
  void CloseOnStop(QDialog& panel);

 private:
  std::array<struct sigaction, 3> previous_{};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarvo
