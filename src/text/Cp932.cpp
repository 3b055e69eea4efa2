// Code page 932 conversion on top of the platform's converter (Cp932Convert.h).
#include "Cp932.h"

#include "Cp932Convert.h"

namespace tarvo {

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  std::size_t failedAt = 0;
  // A failed conversion may already have appended its valid start to `out`; returning nullopt
  // drops that part with `out`, so the strict form gives the whole text or nothing, and `failedAt`
  // goes unused.
  if (!ConvertCp932(Cp932Direction::kToUtf8, cp932, out, failedAt)) return std::nullopt;
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  std::string out;
  std::size_t failedAt = 0;
  if (!ConvertCp932(Cp932Direction::kFromUtf8, utf8, out, failedAt)) return std::nullopt;
  return out;
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  std::string out;
  while (!cp932.empty()) {
    std::size_t failedAt = 0;
    // Each call appends the part before the first bad byte. For four bytes with the third bad,
    // "ab" is appended, `failedAt` is 2, three bytes are removed, and the next call converts the
    // last byte.
    if (ConvertCp932(Cp932Direction::kToUtf8, cp932, out, failedAt)) break;
    out += "\xEF\xBF\xBD";
    // Only one byte past the failure is skipped, so a bad lead byte does not also swallow the byte
    // after it. The loop ends on a success or once the input is used up.
    cp932.remove_prefix(failedAt + 1);
  }
  return out;
}

}  // namespace tarvo
