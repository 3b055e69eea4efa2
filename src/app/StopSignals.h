// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does, so nothing changed is lost.
#pragma once

class QDialog;

namespace tarvo {

// Catches the stop signals from now on (the application object must exist). Until a panel is named,
// a stop ends the program at once with status 0: nothing can have changed yet.
void CatchStopSignals();

// From now on a stop closes `panel`, from the event loop.
void CloseOnStopSignals(QDialog& panel);

}  // namespace tarvo
