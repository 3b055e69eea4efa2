// Code page 932 conversion through iconv's "CP932" (the exact Microsoft mapping, 0x5C stays a backslash).
#include "Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace tarvo {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `input`; on an invalid or incomplete sequence stops and reports the byte offset.
  bool Convert(std::string_view input, std::string& output, std::size_t& failedAt) const {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      std::size_t rc = iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
        failedAt = input.size() - inLeft;
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t handle_;
};

const Converter& FromCp932() {
  static const Converter converter("UTF-8", "CP932");
  return converter;
}

const Converter& ToCp932() {
  static const Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  std::size_t failedAt = 0;
  if (!FromCp932().Convert(cp932, out, failedAt)) return std::nullopt;
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  std::string out;
  std::size_t failedAt = 0;
  if (!ToCp932().Convert(utf8, out, failedAt)) return std::nullopt;
  return out;
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  std::string out;
  while (!cp932.empty()) {
    std::size_t failedAt = 0;
    if (FromCp932().Convert(cp932, out, failedAt)) break;
    out += "\xEF\xBF\xBD";
    cp932.remove_prefix(failedAt + 1);
  }
  return out;
}

}  // namespace tarvo
