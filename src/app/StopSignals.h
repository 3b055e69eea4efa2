// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does, so nothing changed is lost.
#pragma once

class QDialog;

namespace tarvo {

// The handler only writes a byte into a pipe; the panel closes from the event loop.
void CloseOnStopSignals(QDialog& panel);

}  // namespace tarvo
