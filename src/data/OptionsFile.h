// The options file eqdef.txt: the nineteen settings, one "key = value" a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/DataModel.h"
#include "data/LineReader.h"

namespace tarvo {

// Reads the lines over the current settings (a missing key keeps its value). A Mem_max line also sets
// `groupCapacity`. On a fault returns its message; settings read before the fault stay set.
std::optional<std::string_view> ReadOptionsFile(LineReader& lines, Settings& settings, int& groupCapacity);

// The whole file as written, nineteen lines in their fixed order.
std::string BuildOptionsText(const Settings& settings);

}  // namespace tarvo
