// Writes a data file whole through a temporary file and a rename.
#include "data/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "text/Cp932.h"

namespace tarvo {
namespace {

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  ::fsync(fd);
  ::close(fd);
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, const WriteFault& fault) {
  WriteStep failingStep = fault.StepFor(path);
  std::filesystem::path directory = path.parent_path();
  if (directory.empty()) directory = ".";
  std::string hiddenName = path.filename().string();
  hiddenName.insert(0, 1, '.');
  hiddenName.append(".XXXXXX");
  std::string tempName = (directory / hiddenName).string();
  if (failingStep == WriteStep::kCreate) return false;
  int fd = ::mkstemp(tempName.data());
  if (fd < 0) return false;

  bool ok = failingStep != WriteStep::kWrite && WriteAll(fd, content);
  // The data goes straight to the descriptor, so flushing is the kernel's part of the sync below.
  ok = ok && failingStep != WriteStep::kFlush;
  ok = ok && failingStep != WriteStep::kSync && ::fsync(fd) == 0;
  // The new file takes the old one's permissions where there is an old one, the usual ones otherwise.
  if (ok) {
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
  }
  ok = ::close(fd) == 0 && ok;
  ok = ok && failingStep != WriteStep::kRename && ::rename(tempName.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tempName.c_str());
    return false;
  }
  SyncDirectory(directory);
  return true;
}

bool IsPlainFileName(std::string_view cp932Name) {
  std::optional<std::string> utf8 = Cp932ToUtf8(cp932Name);
  if (!utf8 || utf8->empty() || *utf8 == "." || *utf8 == "..") return false;
  return utf8->find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::optional<std::filesystem::path> DataFilePath(const State& state, std::string_view cp932Name) {
  if (!IsPlainFileName(cp932Name)) return std::nullopt;
  return state.dataDirectory / *Cp932ToUtf8(cp932Name);
}

}  // namespace tarvo
