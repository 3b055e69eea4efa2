// The system's own texts as Qt strings.
#include "platform/ShownText.h"

namespace tarvo::platform {

QString Shown(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tarvo::platform
