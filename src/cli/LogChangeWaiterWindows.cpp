// On Windows: the console's Ctrl+C, Ctrl+Break and close events ask to stop and wake the wait through
// an event; changes of the log are found by the caller's polling alone.
#include <windows.h>

#include "cli/LogChangeWaiter.h"

namespace tarvo::cli {
namespace {

volatile LONG stopRequested = 0;
HANDLE wakeEvent = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD) {
  ::InterlockedExchange(&stopRequested, 1);
  if (wakeEvent != nullptr) ::SetEvent(wakeEvent);
  return TRUE;  // handled: the tool ends itself once the import under way is saved
}

}  // namespace

void CatchStopSignals() {
  if (wakeEvent == nullptr) wakeEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool StopRequested() {
  return ::InterlockedCompareExchange(&stopRequested, 0, 0) != 0;
}

LogChangeWaiter::LogChangeWaiter(const std::filesystem::path&) {}

LogChangeWaiter::~LogChangeWaiter() = default;

void LogChangeWaiter::Wait(std::chrono::milliseconds most) {
  if (StopRequested()) return;
  if (wakeEvent == nullptr) {
    ::Sleep(static_cast<DWORD>(most.count()));
    return;
  }
  ::WaitForSingleObject(wakeEvent, static_cast<DWORD>(most.count()));
}

}  // namespace tarvo::cli
