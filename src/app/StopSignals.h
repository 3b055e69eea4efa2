// A request to stop from outside the windows closes the main panel as its exit button does, so nothing
// changed is lost: SIGTERM, SIGINT and SIGHUP (StopSignalsPosix.cpp); Ctrl+C, Ctrl+Break, the console
// closing, log-off and shut-down (StopSignalsWindows.cpp).
#pragma once

class QDialog;

namespace tarvo {

// While it exists, the stop requests are caught (the application object must exist). Until a panel is
// named, a stop ends the program at once with status 0: nothing can have changed yet. When it goes,
// what was there before comes back.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // From now on a stop closes `panel`, from the event loop.
  void CloseOnStop(QDialog& panel);

 private:
  bool installed_ = false;
};

}  // namespace tarvo
