// Appending whole lines on Windows: a handle with append access only, so that every write lands at the
// end whoever else appends, and one WriteFile.
#include <windows.h>

#include <string>

#include "data/AppendFile.h"

namespace tarvo {
namespace {

// Ends a torn last line; no record holds the mark.
constexpr std::string_view kTornLineEnd = "~\r\n";

// Whether the file's last byte is a line end (an empty file counts as ended).
bool EndsWithLineEnd(HANDLE file) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size) || size.QuadPart <= 0) return true;
  OVERLAPPED at{};
  std::uint64_t last = static_cast<std::uint64_t>(size.QuadPart) - 1;
  at.Offset = static_cast<DWORD>(last);
  at.OffsetHigh = static_cast<DWORD>(last >> 32);
  char byte = 0;
  DWORD got = 0;
  return ::ReadFile(file, &byte, 1, &got, &at) && got == 1 && byte == '\n';
}

bool Append(HANDLE file, std::string_view line) {
  std::string bytes;
  if (!EndsWithLineEnd(file)) bytes = kTornLineEnd;
  bytes.append(line);
  DWORD written = 0;
  return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

bool AppendWholeLine(const std::filesystem::path& path, std::string_view line) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE, kShareAll,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = ::GetFileType(file) == FILE_TYPE_DISK && Append(file, line);
  ::CloseHandle(file);
  return ok;
}

}  // namespace tarvo
