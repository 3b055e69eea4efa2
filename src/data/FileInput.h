// Opening a file to read it. Opening never blocks, whatever sits at the path (a FIFO, a device), and
// only a regular file is taken (a symbolic link to one is fine); anything else counts as a file that
// exists but cannot be read.
#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <streambuf>

namespace tarvo {

enum class OpenStatus { kOpened, kMissing, kUnreadable };

// A descriptor of the regular file at `path`, in blocking mode, or -1 with the reason in `status`.
int OpenForReading(const std::filesystem::path& path, OpenStatus& status);

// A file opened with OpenForReading and read as a stream.
class FileInput {
 public:
  explicit FileInput(const std::filesystem::path& path);
  ~FileInput();
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  OpenStatus Status() const { return status_; }
  bool IsOpen() const { return status_ == OpenStatus::kOpened; }
  std::istream& Stream() { return stream_; }

 private:
  class Buffer final : public std::streambuf {
   public:
    explicit Buffer(int descriptor) : descriptor_(descriptor) {}

   protected:
    int_type underflow() override;

   private:
    int descriptor_;
    std::array<char, 64 * 1024> bytes_{};
  };

  OpenStatus status_ = OpenStatus::kMissing;
  int descriptor_;
  Buffer buffer_;
  std::istream stream_;
};

}  // namespace tarvo
