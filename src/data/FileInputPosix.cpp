// Reading files through POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/FileInput.h"

namespace tarvo {

int OpenForReading(const std::filesystem::path& path, OpenStatus& status) {
  // O_NONBLOCK keeps open() from waiting for a writer of a FIFO; fstat then turns the FIFO away.
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    // Only ENOENT counts as missing. Permission errors, a non-directory in the path and all other
    // errors count as unreadable, which protects the file from being written over.
    status = errno == ENOENT ? OpenStatus::kMissing : OpenStatus::kUnreadable;
    return -1;
  }
  struct stat file {};
  // A directory, FIFO or device can open here, but it is turned away. Its descriptor is closed
  // before returning.
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(descriptor);
    status = OpenStatus::kUnreadable;
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // Non-blocking mode was just cleared, so later reads wait for data as on any regular file.
  status = OpenStatus::kOpened;
  return descriptor;
}

void CloseFile(int descriptor) {
  ::close(descriptor);
}

std::size_t ReadNext(int descriptor, std::span<char> into) {
  ssize_t got = 0;
  // Retried only on EINTR. Any other error and the end of the file both give 0, so a caller cannot
  // tell them apart.
  do {
    got = ::read(descriptor, into.data(), into.size());
  } while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t ReadFileAt(int descriptor, std::uint64_t offset, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    ssize_t got =
        ::pread(descriptor, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // A zero read means the end of the file, and an error other than EINTR also stops the loop.
    // The count read so far is returned.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

namespace {
FileFacts Facts(const struct stat& file) {
  // st_dev and st_ino tell one file from another; st_size gives its size.
  return FileFacts{static_cast<std::uint64_t>(file.st_dev), static_cast<std::uint64_t>(file.st_ino),
                   static_cast<std::uint64_t>(file.st_size)};
}
}  // namespace

std::optional<FileFacts> FactsOf(int descriptor) {
  struct stat file {};
  if (::fstat(descriptor, &file) != 0) return std::nullopt;
  return Facts(file);
}

std::optional<FileFacts> FactsAt(const std::filesystem::path& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return std::nullopt;
  return Facts(file);
}

}  // namespace tarvo
