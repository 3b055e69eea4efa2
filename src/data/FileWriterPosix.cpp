// Writing a data file whole with POSIX calls: mkstemp, write, fsync, rename and a sync of the folder.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/FileWriterPlatform.h"

namespace tarvo {
namespace {

std::filesystem::file_time_type processStart = std::filesystem::file_time_type::clock::now();
[[maybe_unused]] const int resetStartOnFork =
    ::pthread_atfork(nullptr, nullptr, [] { processStart = std::filesystem::file_time_type::clock::now(); });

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

std::filesystem::file_time_type ProcessStart() {
  return processStart;
}

bool WriteThroughTemporary(const std::filesystem::path& path, std::string tempName,
                           const FileContent& content, WriteStep failingStep) {
  int fd = ::mkstemp(tempName.data());
  if (fd < 0) return false;

  bool ok = failingStep != WriteStep::kWrite &&
            content([fd](std::string_view piece) { return WriteAll(fd, piece); });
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
  std::filesystem::path directory = path.parent_path();
  SyncDirectory(directory.empty() ? "." : directory);
  return true;
}

}  // namespace tarvo
