// Code page 932 to Qt strings.
#include "platform/Cp932Qt.h"

#include "text/Cp932.h"

namespace tarvo::platform {

QString ToQString(Cp932View text) {
  return QString::fromStdString(Cp932ToUtf8Lossy(text.Bytes()));
}

}  // namespace tarvo::platform
