// Where code page 932 data texts become Qt strings: the one conversion at the window edge.
#pragma once

#include <QString>

#include "text/Cp932Text.h"

namespace tarvo::platform {

// Bytes that are not valid code page 932 show as U+FFFD.
QString ToQString(Cp932View text);

}  // namespace tarvo::platform
