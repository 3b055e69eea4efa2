// Reading the chat log by position; mapping windows of it is the platform's part (ByteSourcePosix.cpp,
// ByteSourceWindows.cpp).
#include "logimport/ByteSource.h"

#include <algorithm>

#include "data/FileInput.h"

namespace tarvo {

std::optional<FileByteSource> FileByteSource::Open(const std::filesystem::path& path) {
  OpenStatus opened = OpenStatus::kMissing;
  int descriptor = OpenForReading(path, opened);
  if (descriptor < 0) return std::nullopt;
  std::optional<FileFacts> facts = FactsOf(descriptor);
  if (!facts) {
    CloseFile(descriptor);
    return std::nullopt;
  }
  return FileByteSource(descriptor, facts->size);
}

FileByteSource::~FileByteSource() {
  Unmap();
  if (descriptor_ >= 0) CloseFile(descriptor_);
}

std::size_t FileByteSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  if (offset >= size_) return 0;
  std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
  // A file that shrank under us reads short: what is gone reads as the end.
  return ReadFileAt(descriptor_, offset, into.first(wanted));
}

std::optional<std::string_view> MemoryByteSource::MapWindow(std::uint64_t offset, std::size_t length) {
  if (offset >= bytes_.size()) return std::string_view{};
  return std::string_view(bytes_).substr(static_cast<std::size_t>(offset), length);
}

std::size_t MemoryByteSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  if (offset >= bytes_.size()) return 0;
  std::string_view rest = std::string_view(bytes_).substr(static_cast<std::size_t>(offset));
  return rest.copy(into.data(), into.size());
}

}  // namespace tarvo
