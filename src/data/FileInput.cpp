// A file opened without blocking and read as a stream through its descriptor.
#include "data/FileInput.h"

namespace tarvo {

FileInput::FileInput(const std::filesystem::path& path)
    : descriptor_(OpenForReading(path, status_)), buffer_(descriptor_), stream_(&buffer_) {}

FileInput::~FileInput() {
  if (descriptor_ >= 0) CloseFile(descriptor_);
}

FileInput::Buffer::int_type FileInput::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (descriptor_ < 0) return traits_type::eof();
  std::size_t got = ReadNext(descriptor_, bytes_);
  if (got == 0) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace tarvo
