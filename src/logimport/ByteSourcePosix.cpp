// Mapping windows of the log and finding its holes, with POSIX calls.
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "logimport/ByteSource.h"

namespace tarvo {

void FileByteSource::Unmap() {
  // The pointer is nulled afterwards, so a second call or the destructor does not unmap twice.
  if (mapped_ != nullptr) ::munmap(mapped_, mappedBytes_);
  mapped_ = nullptr;
  mappedBytes_ = 0;
}

std::optional<std::string_view> FileByteSource::MapWindow(std::uint64_t offset, std::size_t length) {
  // The previous window is released first, which is why a returned view is valid only until the
  // next call.
  Unmap();
  // An offset at or past the opening size gives an empty view rather than a failure.
  if (offset >= size_) return std::string_view{};
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
  static const std::uint64_t pageBytes = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  // mmap needs a page-aligned offset, so the window starts on the page below and lead bytes are
  // skipped. With 4096-byte pages, offset 10000 maps from 8192 with a lead of 1808.
  std::uint64_t mapStart = offset / pageBytes * pageBytes;
  std::size_t lead = static_cast<std::size_t>(offset - mapStart);
  void* mapped =
      ::mmap(nullptr, length + lead, PROT_READ, MAP_SHARED, descriptor_, static_cast<off_t>(mapStart));
  // On failure nothing is held, because Unmap has already cleared the old window.
  if (mapped == MAP_FAILED) return std::nullopt;
  mapped_ = mapped;
  mappedBytes_ = length + lead;
  return std::string_view(static_cast<const char*>(mapped) + lead, length);
}

std::optional<ByteRange> FileByteSource::DataWithin(std::uint64_t start, std::uint64_t end) {
  const ByteRange whole{start, end};
  off_t first = ::lseek(descriptor_, static_cast<off_t>(start), SEEK_DATA);
  // ENXIO means there is no data at or after start, so the range is all hole. Any other error
  // treats the whole range as data.
  if (first < 0) return errno == ENXIO ? std::nullopt : std::optional<ByteRange>(whole);
  if (static_cast<std::uint64_t>(first) >= end) return std::nullopt;
  ByteRange data{static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(first)};
  // Each turn ends one data run with SEEK_HOLE and finds the next run with SEEK_DATA. Data at
  // 0..4096 and 8192..9000 with range 0..10000 gives 0..9000; the loop stops when SEEK_DATA past
  // 9000 fails.
  for (off_t at = first; at >= 0 && static_cast<std::uint64_t>(at) < end;) {
    off_t hole = ::lseek(descriptor_, at, SEEK_HOLE);
    // If the hole search fails, the data is taken to reach end.
    if (hole < 0) return ByteRange{data.start, end};
    data.end = std::min(static_cast<std::uint64_t>(hole), end);
    at = ::lseek(descriptor_, hole, SEEK_DATA);
  }
  return data;
}

}  // namespace tarvo
