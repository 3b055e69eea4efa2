// The writer lock with LockFileEx, which Windows drops with its holder's handle or process. The locked
// byte lies far beyond the process id, since a lock on Windows also bars other readers of its bytes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "data/DataDirectoryLock.h"
#include "data/FileInput.h"

namespace tarvo {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kLockedByte = 0x40000000;

HANDLE HandleOf(int descriptor) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

HANDLE OpenLockHandle(const std::filesystem::path& path) {
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  // A lock file that we may only read still takes a lock.
  if (handle == INVALID_HANDLE_VALUE) {
    handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  return handle;
}

void WriteOwnPid(HANDLE handle) {
  std::string pid = std::to_string(::GetCurrentProcessId()).append("\n");
  if (::SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !::SetEndOfFile(handle))
    return;
  DWORD written = 0;
  ::WriteFile(handle, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
}

}  // namespace

DataDirectoryLock::~DataDirectoryLock() {
  // Closing the handle releases the lock.
  if (descriptor_ >= 0) ::_close(descriptor_);
}

bool DataDirectoryLock::OpenLockFile() {
  if (descriptor_ >= 0) return true;
  HANDLE handle = OpenLockHandle(path_);
  if (handle == INVALID_HANDLE_VALUE) return false;
  int descriptor = ::GetFileType(handle) == FILE_TYPE_DISK
                       ? ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY)
                       : -1;
  if (descriptor < 0) {
    ::CloseHandle(handle);
    return false;
  }
  descriptor_ = descriptor;
  return true;
}

DataDirectoryLock::Outcome DataDirectoryLock::TryAcquire() {
  if (held_) return Outcome::kAcquired;
  if (!OpenLockFile()) return Outcome::kUnavailable;
  OVERLAPPED at{};
  at.Offset = kLockedByte;
  if (!::LockFileEx(HandleOf(descriptor_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &at)) {
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? Outcome::kHeldByOther : Outcome::kUnavailable;
  }
  held_ = true;
  WriteOwnPid(HandleOf(descriptor_));
  return Outcome::kAcquired;
}

std::optional<long> DataDirectoryLock::HolderPid() const {
  OpenStatus status = OpenStatus::kMissing;
  int descriptor = OpenForReading(path_, status);
  if (descriptor < 0) return std::nullopt;
  char text[32] = {};
  std::size_t got = ReadFileAt(descriptor, 0, std::span<char>(text, sizeof text - 1));
  CloseFile(descriptor);
  if (got == 0) return std::nullopt;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  if (end == text || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace tarvo
