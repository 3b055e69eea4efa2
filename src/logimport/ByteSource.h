// Where the import reads the chat log from: a file opened once, or bytes in memory for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The log's size when it was opened. The game keeps appending while we read; what it appends later
  // belongs to the next import.
  virtual std::uint64_t Size() const = 0;
  // Copies up to into.size() bytes from `offset`; fewer only at the end (or when the file shrank).
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> into) = 0;
};

// A log file read with positioned reads, never loaded whole.
class FileByteSource final : public ByteSource {
 public:
  // Empty when the path does not open for reading or is not a regular file.
  static std::optional<FileByteSource> Open(const std::filesystem::path& path);
  ~FileByteSource() override;
  FileByteSource(FileByteSource&& other) noexcept : descriptor_(other.descriptor_), size_(other.size_) {
    other.descriptor_ = -1;
  }
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  FileByteSource& operator=(FileByteSource&&) = delete;

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;

 private:
  FileByteSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  int descriptor_;
  std::uint64_t size_;
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;

 private:
  std::string bytes_;
};

}  // namespace tarvo
