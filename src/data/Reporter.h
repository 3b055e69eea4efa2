// How the lower layers show a message: the program shows a message box, the command-line tool prints
// to standard error, tests record. Texts are UTF-8.
#pragma once

#include <string_view>

namespace tarvo {

enum class MessageKind { kError, kWarning, kNotice, kQuestion };

class Reporter {
 public:
  virtual ~Reporter() = default;
  // Shows one message. For kQuestion the answer is whether the user said Yes; otherwise it is true.
  virtual bool Show(MessageKind kind, std::string_view text) = 0;
};

}  // namespace tarvo
