// Opening a file to read it, without blocking, and reading it through its descriptor.
#include "data/FileInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvo {

int OpenForReading(const std::filesystem::path& path, OpenStatus& status) {
  // O_NONBLOCK keeps open() from waiting for a writer of a FIFO; fstat then turns the FIFO away.
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    status = errno == ENOENT ? OpenStatus::kMissing : OpenStatus::kUnreadable;
    return -1;
  }
  struct stat file {};
  if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(descriptor);
    status = OpenStatus::kUnreadable;
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  status = OpenStatus::kOpened;
  return descriptor;
}

FileInput::FileInput(const std::filesystem::path& path)
    : descriptor_(OpenForReading(path, status_)), buffer_(descriptor_), stream_(&buffer_) {}

FileInput::~FileInput() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

FileInput::Buffer::int_type FileInput::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (descriptor_ < 0) return traits_type::eof();
  ssize_t got = 0;
  do {
    got = ::read(descriptor_, bytes_.data(), bytes_.size());
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace tarvo
