// A row of the result at a glance, for the tests of the result's edits.
#pragma once

#include <string>

#include "data/DataModel.h"

namespace tarvo::test {

// The first letters of the names in a group's slots, "-" for a vacant slot.
inline std::string RowLetters(const State& state, int group) {
  std::string row;
  for (const ResultSlot& slot : state.result.groups[static_cast<std::size_t>(group)].slots) {
    row += slot.label.Empty()
               ? std::string("-")
               : state.members[static_cast<std::size_t>(slot.memberIndex)].name.Str().substr(0, 1);
  }
  return row;
}

}  // namespace tarvo::test
