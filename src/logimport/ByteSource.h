// Where the import reads the chat log from: a file opened once, or bytes in memory for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The log's size when it was opened. The game keeps appending while we read; what it appends later
  // belongs to the next import.
  virtual std::uint64_t Size() const = 0;
  // Copies up to into.size() bytes from `offset`; fewer only at the end (or when the file shrank).
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> into) = 0;
  // The bytes [offset, offset + length), cut at Size(), without copying them; valid until the next
  // call. Empty when the source cannot map. Mapped file memory is read only under GuardedMappedRead.
  virtual std::optional<std::string_view> MapWindow(std::uint64_t, std::size_t) { return std::nullopt; }
  // The part of [start, end) that may hold other bytes than NUL: from its first byte of data to the
  // end of its last. The holes of a sparse file read as NULs without being stored anywhere; nothing
  // when the range is all hole.
  virtual std::optional<ByteRange> DataWithin(std::uint64_t start, std::uint64_t end) {
    return ByteRange{start, end};
  }
};

// A log file read with positioned reads, never loaded whole.
class FileByteSource final : public ByteSource {
 public:
  // Empty when the path does not open for reading or is not a regular file.
  static std::optional<FileByteSource> Open(const std::filesystem::path& path);
  ~FileByteSource() override;
  FileByteSource(FileByteSource&& other) noexcept
      : descriptor_(other.descriptor_),
        size_(other.size_),
        mapped_(other.mapped_),
        mappedBytes_(other.mappedBytes_) {
    other.descriptor_ = -1;
    other.mapped_ = nullptr;
  }
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;
  FileByteSource& operator=(FileByteSource&&) = delete;

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  std::optional<std::string_view> MapWindow(std::uint64_t offset, std::size_t length) override;
  std::optional<ByteRange> DataWithin(std::uint64_t start, std::uint64_t end) override;

 private:
  FileByteSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  void Unmap();

  int descriptor_;
  std::uint64_t size_;
  void* mapped_ = nullptr;  // one window at a time, so that the memory we hold stays small
  std::size_t mappedBytes_ = 0;
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  std::optional<std::string_view> MapWindow(std::uint64_t offset, std::size_t length) override;

 private:
  std::string bytes_;
};

}  // namespace tarvo
