// The program's one fatal exit.
#include "app/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "Messages.h"
#include "platform/Modal.h"

namespace tarvo {

void FatalError(int code) {
  std::string_view text;
  switch (code) {
    case kFatalAnomaly:
      text = msg::kFatalAnomaly;
      break;
    case kFatalMemory:
      text = msg::kFatalMemory;
      break;
    case kFatalEnvironment:
      text = msg::kFatalEnvironment;
      break;
    default:
      break;
  }
  if (!text.empty()) {
    std::fprintf(stderr, "TARVO: %.*s\n", static_cast<int>(text.size()), text.data());
    platform::ShowMessage(nullptr, MessageKind::kError, text);
  }
  std::fflush(nullptr);
  // Nothing may be saved: end at once, without running the exit handlers that would close the panel.
  std::_Exit(1);
}

}  // namespace tarvo
