// SIGTERM, SIGINT and SIGHUP close the main panel as its exit button does.
#include "app/StopSignals.h"

#include <unistd.h>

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

StopSignals::StopSignals() {
  if (stopPipe[0] >= 0 || ::pipe(stopPipe) != 0) return;
  notifier_ = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, &OnStopRead);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  if (notifier_ == nullptr) return;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &previous_[i], nullptr);
  delete notifier_;
  ::close(stopPipe[0]);
  ::close(stopPipe[1]);
  stopPipe[0] = stopPipe[1] = -1;
  stopTarget = nullptr;
}

void StopSignals::CloseOnStop(QDialog& panel) {
  stopTarget = &panel;
}

}  // namespace tarvo
