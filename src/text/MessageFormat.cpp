// Fills a message pattern's %s and %d placeholders in order.
#include "MessageFormat.h"

namespace tarvo {

std::string FormatMessage(std::string_view pattern, const std::vector<MessageArg>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // A '%' that ends the pattern is copied as it stands.
    if (c != '%' || i + 1 == pattern.size()) {
      out += c;
      continue;
    }
    char conversion = pattern[++i];
    if (conversion == '%') {
      out += '%';
    } else if ((conversion == 's' || conversion == 'd') && next < args.size()) {
      const MessageArg& arg = args[next++];
      if (const auto* text = std::get_if<std::string_view>(&arg)) {
        out += *text;
      } else {
        out += std::to_string(std::get<long long>(arg));
      }
    } else {
      // Any other letter, such as "%x", is copied back with its '%'.
      out += '%';
      out += conversion;
    }
  }
  return out;
}

}  // namespace tarvo
