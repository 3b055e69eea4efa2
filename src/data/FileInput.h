// Opening a file to read it. Opening never blocks, whatever sits at the path (a FIFO, a device), and
// only a regular file is taken (a symbolic link to one is fine); anything else counts as a file that
// exists but cannot be read. The calls on descriptors are the one seam of reading files:
// FileInputPosix.cpp and FileInputWindows.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <streambuf>

namespace tarvo {

enum class OpenStatus { kOpened, kMissing, kUnreadable };

// A descriptor of the regular file at `path`, in blocking mode, or -1 with the reason in `status`.
int OpenForReading(const std::filesystem::path& path, OpenStatus& status);
void CloseFile(int descriptor);

// Reads up to into.size() bytes from where the last read ended; 0 at the end or on an error.
std::size_t ReadNext(int descriptor, std::span<char> into);
// Reads up to into.size() bytes from `offset`; fewer only at the end (or when the file shrank).
std::size_t ReadFileAt(int descriptor, std::uint64_t offset, std::span<char> into);

// A file's size and what tells it from another file while both exist (device and inode, or volume
// and file index).
struct FileFacts {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::uint64_t size = 0;

  bool SameFileAs(const FileFacts& other) const { return volume == other.volume && index == other.index; }
};

std::optional<FileFacts> FactsOf(int descriptor);
// Of the file a path names now, following links.
std::optional<FileFacts> FactsAt(const std::filesystem::path& path);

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
