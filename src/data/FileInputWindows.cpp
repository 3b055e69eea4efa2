// Reading files on Windows: handles opened with every sharing mode (the game keeps writing, moving
// and deleting its log while we read it), wrapped in C runtime descriptors.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "data/FileInput.h"

namespace tarvo {
namespace {

// Sharing all three modes lets another process write, rename or delete the file while our handle
// stays open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(int descriptor) {
  // _get_osfhandle gives the Windows handle under a C runtime descriptor. The descriptor still
  // owns the handle.
  return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

std::uint64_t Join(DWORD high, DWORD low) {
  // For example, high 1 and low 0 give 4294967296.
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::optional<FileFacts> FactsOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  // The volume serial number and the 64-bit file index together tell one file from another, as
  // device and inode do on POSIX.
  return FileFacts{info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
                   Join(info.nFileSizeHigh, info.nFileSizeLow)};
}

DWORD Chunk(std::size_t bytes) {
  // ReadFile takes a DWORD count, so each request is capped at 1 << 30 bytes (1 GiB). A larger
  // span just gets a shorter read.
  return static_cast<DWORD>(std::min<std::size_t>(bytes, 1u << 30));
}

}  // namespace

int OpenForReading(const std::filesystem::path& path, OpenStatus& status) {
  // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS; a busy pipe fails at once.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = ::GetLastError();
    // Only the two not-found errors count as missing. Access denied, sharing violations and any
    // other error count as unreadable.
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    status = missing ? OpenStatus::kMissing : OpenStatus::kUnreadable;
    return -1;
  }
  // Only a disk file is wrapped in a descriptor; a pipe or character device gives -1. Once
  // wrapped, the descriptor owns the handle, so _close in CloseFile also closes the handle.
  int descriptor = ::GetFileType(handle) == FILE_TYPE_DISK
                       ? ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY)
                       : -1;
  if (descriptor < 0) {
    ::CloseHandle(handle);
    status = OpenStatus::kUnreadable;
    return -1;
  }
  status = OpenStatus::kOpened;
  return descriptor;
}

void CloseFile(int descriptor) {
  ::_close(descriptor);
}

std::size_t ReadNext(int descriptor, std::span<char> into) {
  DWORD got = 0;
  // A failed ReadFile gives 0, the same as the end of the file.
  if (!::ReadFile(HandleOf(descriptor), into.data(), Chunk(into.size()), &got, nullptr)) return 0;
  return got;
}

std::size_t ReadFileAt(int descriptor, std::uint64_t offset, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    OVERLAPPED at{};
    // The 64-bit offset is split into two DWORDs. For example, offset 0x100000010 gives Offset
    // 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset + done);
    at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
    DWORD got = 0;
    // A failure or a zero-byte read ends the loop, and the count read so far is returned.
    if (!::ReadFile(HandleOf(descriptor), into.data() + done, Chunk(into.size() - done), &got, &at) ||
        got == 0) {
      break;
    }
    done += got;
  }
  return done;
}

std::optional<FileFacts> FactsOf(int descriptor) {
  return FactsOfHandle(HandleOf(descriptor));
}

std::optional<FileFacts> FactsAt(const std::filesystem::path& path) {
  // FILE_READ_ATTRIBUTES is enough for GetFileInformationByHandle. FILE_FLAG_BACKUP_SEMANTICS lets
  // a directory open as well, and the path is followed through links.
  HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileFacts> facts = FactsOfHandle(handle);
  ::CloseHandle(handle);
  return facts;
}

}  // namespace tarvo
