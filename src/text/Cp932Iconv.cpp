// Code page 932 through iconv's "CP932" (the exact Microsoft mapping, 0x5C stays a backslash).
#include <iconv.h>

#include <cerrno>

#include "Cp932Convert.h"

namespace tarvo {
namespace {

class Converter {
 public:
  // iconv_open gives (iconv_t)-1 when the pair is unknown. That value is kept and checked, so
  // every Convert then returns false.
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Convert(std::string_view input, std::string& output, std::size_t& failedAt) const {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) return false;
    // Resets the shift state. The two converters are static and reused, so a conversion that
    // stopped midway must not affect the next one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // iconv's prototype takes char**, but it only reads the input.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    // Empty input appends nothing and succeeds.
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      std::size_t rc = iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      // E2BIG only means the 1024-byte buffer is full. Its contents are already appended and the
      // loop goes on. Any other error stops here, and `inLeft` then counts from the failing
      // sequence, so `input.size() - inLeft` is its offset.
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

}  // namespace

bool ConvertCp932(Cp932Direction direction, std::string_view input, std::string& output,
                  std::size_t& failedAt) {
  // Both converters are opened once, on the first call, and stay open until the program exits.
  static const Converter fromCp932("UTF-8", "CP932");
  static const Converter toCp932("CP932", "UTF-8");
  const Converter& converter = direction == Cp932Direction::kToUtf8 ? fromCp932 : toCp932;
  return converter.Convert(input, output, failedAt);
}

}  // namespace tarvo
