// The writer lock with LockFileEx, which Windows drops with its holder's handle or process. The locked
// byte lies far beyond the process id, since a lock on Windows also bars other readers of its bytes.
// The lock file is never followed through a reparse point (a link) and must be a plain file with one
// name, so that the process id cannot land in another file.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "data/DataDirectoryLock.h"
#include "data/FileInput.h"

namespace tarvo {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kLockedByte = 0x40000000;
constexpr DWORD kOwnFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

HANDLE HandleOf(int descriptor) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

bool IdentityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return ::GetFileInformationByHandle(handle, &info) != 0;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// A plain file of its own: no directory, no reparse point, no device, one name.
bool IsPlainLockFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !IdentityOf(handle, info)) return false;
  constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  return (info.dwFileAttributes & kNotPlain) == 0 && info.nNumberOfLinks == 1;
}

}  // namespace

DataDirectoryLock::~DataDirectoryLock() {
  Close();
}

void DataDirectoryLock::Close() {
  // Closing the handle releases the lock.
  if (descriptor_ >= 0) ::_close(descriptor_);
  descriptor_ = -1;
  held_ = false;
}

DataDirectoryLock::Outcome DataDirectoryLock::OpenLockFile() {
  if (descriptor_ >= 0) return Outcome::kAcquired;
  HANDLE handle = ::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                kOwnFlags, nullptr);
  writable_ = handle != INVALID_HANDLE_VALUE;
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD openError = ::GetLastError();
    const bool exists = ::GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Nothing there and nothing may be made: the directory cannot be written at all.
    if (!exists && (openError == ERROR_ACCESS_DENIED || openError == ERROR_WRITE_PROTECT ||
                    openError == ERROR_PATH_NOT_FOUND))
      return Outcome::kDirectoryNotWritable;
    // A lock file that we may only read still takes a lock.
    handle =
        ::CreateFileW(path_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, kOwnFlags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Outcome::kUnusable;
  }
  int descriptor =
      IsPlainLockFile(handle) ? ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY) : -1;
  if (descriptor < 0) {
    ::CloseHandle(handle);
    return Outcome::kUnusable;
  }
  descriptor_ = descriptor;
  return Outcome::kAcquired;
}

bool DataDirectoryLock::PathNamesOpenFile() const {
  BY_HANDLE_FILE_INFORMATION open{}, named{};
  if (descriptor_ < 0 || !IdentityOf(HandleOf(descriptor_), open)) return false;
  HANDLE now = ::CreateFileW(path_.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, kOwnFlags, nullptr);
  if (now == INVALID_HANDLE_VALUE) return false;
  const bool same = IdentityOf(now, named) && SameFile(open, named) && named.nNumberOfLinks == 1;
  ::CloseHandle(now);
  return same;
}

DataDirectoryLock::Outcome DataDirectoryLock::LockOpenFile() {
  OVERLAPPED at{};
  at.Offset = kLockedByte;
  if (!::LockFileEx(HandleOf(descriptor_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &at)) {
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? Outcome::kHeldByOther : Outcome::kUnusable;
  }
  held_ = true;
  return Outcome::kAcquired;
}

void DataDirectoryLock::WriteOwnPid() {
  HANDLE handle = HandleOf(descriptor_);
  std::string pid = std::to_string(::GetCurrentProcessId()).append("\n");
  if (::SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !::SetEndOfFile(handle))
    return;
  DWORD written = 0;
  ::WriteFile(handle, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
}

std::optional<long> DataDirectoryLock::PidInOpenFile() const {
  char text[32];
  std::size_t got = ReadFileAt(descriptor_, 0, std::span<char>(text, sizeof text));
  return ParsePid(std::string_view(text, got));
}

long DataDirectoryLock::OwnProcessId() {
  return static_cast<long>(::GetCurrentProcessId());
}

std::optional<long> DataDirectoryLock::HolderPid() const {
  OpenStatus status = OpenStatus::kMissing;
  int descriptor = OpenForReading(path_, status);
  if (descriptor < 0) return std::nullopt;
  char text[32];
  std::size_t got = ReadFileAt(descriptor, 0, std::span<char>(text, sizeof text));
  CloseFile(descriptor);
  return ParsePid(std::string_view(text, got));
}

}  // namespace tarvo
