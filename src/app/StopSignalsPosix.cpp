// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does.
#include "app/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <array>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>

namespace tarvo {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write into a pipe; the event loop reads it.
int stopPipe[2] = {-1, -1};
QPointer<QDialog> stopTarget;
QSocketNotifier* notifier = nullptr;
// One saved disposition per entry of kStopSignals, at the same index, so that the destructor can
// put back exactly what the constructor replaced.
std::array<struct sigaction, kStopSignals.size()> previous{};

// Runs inside the signal handler, so it only writes one byte; the byte's value is never read, and
// any byte wakes the notifier on the event loop.
void OnStopSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(stopPipe[1], &byte, 1);
}

void OnStopRead() {
  char drained[16];
  // One read takes up to 16 pending bytes, so several signals that arrive together lead to a
  // single reject.
  [[maybe_unused]] ssize_t ignored = ::read(stopPipe[0], drained, sizeof drained);
  if (stopTarget) {
    stopTarget->reject();
  } else {
    ::_exit(0);
  }
}

}  // namespace

StopSignals::StopSignals() {
  // A second object made while the pipe is open installs nothing and leaves installed_ false, so
  // its destructor leaves the first one's handlers alone.
  if (stopPipe[0] >= 0 || ::pipe(stopPipe) != 0) return;
  installed_ = true;
  notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, &OnStopRead);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // SA_RESTART lets system calls interrupted by one of these signals carry on.
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
  if (!installed_) return;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
  // The notifier watches stopPipe[0], so it goes before that descriptor is closed.
  delete notifier;
  notifier = nullptr;
  ::close(stopPipe[0]);
  ::close(stopPipe[1]);
  stopPipe[0] = stopPipe[1] = -1;
  stopTarget = nullptr;
}

void StopSignals::CloseOnStop(QDialog& panel) {
  stopTarget = &panel;
}

}  // namespace tarvo
