// The game's time stamp at the start of every chat-log line: "[Sun Mar 03 21:15:42 2024] ", 27 bytes,
// the local wall-clock time of the game's machine.
#pragma once

#include <optional>
#include <string_view>

#include "data/CivilTime.h"

namespace tarvo {

// The time of a log line's stamp; nothing when the line does not start with a valid one.
std::optional<LocalSeconds> ReadLogStamp(std::string_view line);

}  // namespace tarvo
