// The member file tarvo.txt: a class code, then up to ten "name-account:level,flag" entries a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/DataModel.h"
#include "data/LineReader.h"

namespace tarvo {

// A roster line is read whole up to this size, so that a hostile file cannot make the reader hold
// more than this; a longer line is refused as malformed.
inline constexpr std::size_t kMemberLinePieceBytes = 1 << 20;

// Appends the members of every line to state.members (emptied first), then sorts them by class.
// On a fault returns its message.
std::optional<std::string_view> ReadMemberFile(LineReader& lines, State& state);

// The roster as written, in table order (the caller sorts it by class first).
std::string BuildMemberText(const State& state);

}  // namespace tarvo
