// Writing a data file whole on Windows: a new file made with CREATE_NEW, FlushFileBuffers, then
// MoveFileExW over the old one with write-through, so the rename is on disk when it returns.
#include <windows.h>

#include <algorithm>
#include <random>

#include "data/FileWriterPlatform.h"
#include "data/PathText.h"

namespace tarvo {
namespace {

const std::filesystem::file_time_type processStart = std::filesystem::file_time_type::clock::now();

constexpr std::size_t kSuffixBytes = 6;
constexpr int kNameAttempts = 100;

// Fills the last six places of `pattern` (six X) with letters and digits, as mkstemp does.
void FillSuffix(std::string& pattern) {
  static constexpr std::string_view kAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  for (std::size_t i = pattern.size() - kSuffixBytes; i < pattern.size(); ++i)
    pattern[i] = kAlphabet[pick(generator)];
}

HANDLE CreateTemporary(std::string& tempName, std::filesystem::path& tempPath) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    FillSuffix(tempName);
    tempPath = PathFromUtf8(tempName);
    HANDLE handle = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE handle, std::string_view content) {
  while (!content.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, content.data(), chunk, &written, nullptr)) return false;
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::filesystem::file_time_type ProcessStart() {
  return processStart;
}

bool WriteThroughTemporary(const std::filesystem::path& path, std::string tempName,
                           const FileContent& content, WriteStep failingStep) {
  std::filesystem::path tempPath;
  HANDLE handle = CreateTemporary(tempName, tempPath);
  if (handle == INVALID_HANDLE_VALUE) return false;

  bool ok = failingStep != WriteStep::kWrite &&
            content([handle](std::string_view piece) { return WriteAll(handle, piece); });
  ok = ok && failingStep != WriteStep::kFlush;
  ok = ok && failingStep != WriteStep::kSync && ::FlushFileBuffers(handle);
  ok = ::CloseHandle(handle) && ok;
  ok = ok && failingStep != WriteStep::kRename &&
       ::MoveFileExW(tempPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    ::DeleteFileW(tempPath.c_str());
    return false;
  }
  return true;
}

}  // namespace tarvo
