// The class file eqcls.txt: one class a line, code, four /who names, cell colour and text colour.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "data/LineReader.h"

namespace tarvo {

// Reads every class line into `classes` (emptied first). On a fault returns its message.
std::optional<std::string_view> ReadClassFile(LineReader& lines, std::vector<ClassEntry>& classes);

}  // namespace tarvo
