// On Windows the log is only read with positioned reads: no mapping, and no hole search (a sparse
// log is not something the game writes there).
#include "logimport/ByteSource.h"

namespace tarvo {

void FileByteSource::Unmap() {}

std::optional<std::string_view> FileByteSource::MapWindow(std::uint64_t, std::size_t) {
  return std::nullopt;
}

std::optional<ByteRange> FileByteSource::DataWithin(std::uint64_t start, std::uint64_t end) {
  return ByteRange{start, end};
}

}  // namespace tarvo
