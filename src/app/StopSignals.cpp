// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does.
#include "app/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <QDialog>
#include <QSocketNotifier>

namespace tarvo {
namespace {

int stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(stopPipe[1], &byte, 1);
}

}  // namespace

void CloseOnStopSignals(QDialog& panel) {
  if (stopPipe[0] < 0 && ::pipe(stopPipe) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, &panel);
  QObject::connect(notifier, &QSocketNotifier::activated, &panel, [&panel] {
    char drained[16];
    [[maybe_unused]] ssize_t ignored = ::read(stopPipe[0], drained, sizeof drained);
    panel.reject();
  });
}

}  // namespace tarvo
