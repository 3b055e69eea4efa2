// The system's own texts, UTF-8, each defined once in each language (MessageTexts.inc). Each reads as
// the language chosen for the run; data texts put into them are converted from code page 932 where the
// message is formatted.
#pragma once

#include "text/Text.h"

namespace tarvo::msg {

#define TARVO_TEXT(name, japanese, english) inline constexpr Text name{japanese, english};
#include "MessageTexts.inc"
#undef TARVO_TEXT

}  // namespace tarvo::msg
