// The SIGBUS guard for reads of mapped log files. The handler is installed once and kept; a fault on
// a thread that is not inside a guarded read goes to whatever handled SIGBUS before.
#include "logimport/MappedRead.h"

#include <csetjmp>
#include <csignal>
#include <mutex>

namespace tarvo {
namespace {

thread_local sigjmp_buf* activeGuard = nullptr;
struct sigaction previousAction {};

void OnBusError(int signal, siginfo_t* info, void* context) {
  if (activeGuard != nullptr) siglongjmp(*activeGuard, 1);
  if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
    previousAction.sa_sigaction(signal, info, context);
    return;
  }
  if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
    previousAction.sa_handler(signal);
    return;
  }
  // The default: die of the fault as if we had never been here.
  std::signal(SIGBUS, SIG_DFL);
  std::raise(SIGBUS);
}

void InstallHandlerOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousAction);
  });
}

}  // namespace

bool GuardedMappedRead(void (*read)(void* context), void* context) {
  InstallHandlerOnce();
  sigjmp_buf guard;
  if (sigsetjmp(guard, 1) != 0) {
    activeGuard = nullptr;
    return false;
  }
  activeGuard = &guard;
  read(context);
  activeGuard = nullptr;
  return true;
}

}  // namespace tarvo
