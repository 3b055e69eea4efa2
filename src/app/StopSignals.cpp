// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does.
#include "app/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>

namespace tarvo {
namespace {

// The handler may only write into a pipe; the event loop reads it.
int stopPipe[2] = {-1, -1};
QPointer<QDialog> stopTarget;

void OnStopSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(stopPipe[1], &byte, 1);
}

void OnStopRead() {
  char drained[16];
  [[maybe_unused]] ssize_t ignored = ::read(stopPipe[0], drained, sizeof drained);
  if (stopTarget) {
    stopTarget->reject();
  } else {
    ::_exit(0);
  }
}

}  // namespace

void CatchStopSignals() {
  if (stopPipe[0] >= 0 || ::pipe(stopPipe) != 0) return;
  auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, &OnStopRead);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void CloseOnStopSignals(QDialog& panel) {
  stopTarget = &panel;
  CatchStopSignals();
}

}  // namespace tarvo
