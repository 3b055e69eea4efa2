// Ctrl+C, Ctrl+Break, the console closing, log-off and shut-down close the main panel as its exit
// button does. Windows calls the console handler on a thread of its own and ends the process when the
// handler returns from the last three, so the handler waits for the panel's save. A program without a
// console hears of log-off and shut-down from the session's end messages instead, which the
// application turns into commitDataRequest (main.cpp closes the panel there).
#include <windows.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <cstdlib>

#include "app/StopSignals.h"

namespace tarvo {
namespace {

constexpr DWORD kSaveWaitMs = 20000;

QPointer<QDialog> stopTarget;
HANDLE closedEvent = nullptr;

void CloseFromEventLoop() {
  if (stopTarget) {
    stopTarget->reject();
  } else {
    std::_Exit(0);
  }
  ::SetEvent(closedEvent);
}

BOOL WINAPI OnConsoleStop(DWORD) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), &CloseFromEventLoop, Qt::QueuedConnection);
  ::WaitForSingleObject(closedEvent, kSaveWaitMs);
  return TRUE;
}

}  // namespace

StopSignals::StopSignals() {
  if (closedEvent != nullptr) return;
  closedEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (closedEvent == nullptr) return;
  installed_ = ::SetConsoleCtrlHandler(&OnConsoleStop, TRUE) != 0;
}

StopSignals::~StopSignals() {
  if (installed_) ::SetConsoleCtrlHandler(&OnConsoleStop, FALSE);
  if (closedEvent != nullptr) ::CloseHandle(closedEvent);
  closedEvent = nullptr;
  stopTarget = nullptr;
}

void StopSignals::CloseOnStop(QDialog& panel) {
  stopTarget = &panel;
}

}  // namespace tarvo
