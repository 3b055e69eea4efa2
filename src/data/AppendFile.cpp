// Appending whole lines, with POSIX calls: open with O_APPEND and one write(2).
#include "data/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tarvo {
namespace {

// Ends a torn last line; no record holds the mark.
constexpr std::string_view kTornLineEnd = "~\r\n";

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Whether the file's last byte is a line end (an empty file counts as ended).
bool EndsWithLineEnd(int descriptor, off_t size) {
  if (size <= 0) return true;
  char last = 0;
  return ::pread(descriptor, &last, 1, size - 1) == 1 && last == '\n';
}

}  // namespace

bool AppendWholeLine(const std::filesystem::path& path, std::string_view line) {
  // O_NONBLOCK: a FIFO in the file's place must not stop us at open(); fstat then turns it away.
  Descriptor file(
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (file.Get() < 0) return false;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  std::string bytes;
  if (!EndsWithLineEnd(file.Get(), status.st_size)) bytes = kTornLineEnd;
  bytes.append(line);
  ssize_t written = 0;
  do {
    written = ::write(file.Get(), bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(bytes.size());
}

}  // namespace tarvo
