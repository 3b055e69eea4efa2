// Saved layouts of the grid: which member sits in which main group or Solo row and slot, by name, in
// a file of the data directory's layouts folder, and putting such a layout back on today's roster.
//
// The file is code page 932 text with CR LF line ends: the line "TARVO layout 1", then one line per
// seated member, "G<group>" or "S<Solo row>" (both counted from 1), a tab, the slot (1 to 6), a tab
// and the member's name:
//   TARVO layout 1
//   G1<TAB>1<TAB>Caelum
//   S2<TAB>4<TAB>Rowena
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataModel.h"

namespace tarvo {

inline constexpr std::string_view kLayoutHeader = "TARVO layout 1";

struct LayoutSeat {
  bool solo = false;
  int row = 0;       // main group or Solo row, from 0
  int slot = 0;      // from 0
  std::string name;  // code page 932
};

struct SavedLayout {
  std::vector<LayoutSeat> seats;
};

// The file text of the result as it stands.
std::string FormatSavedLayout(const State& state);

// The layout a file text holds; nothing when the text is not a layout, with the number of the first
// line that is wrong (from 1) in `badLine`.
std::optional<SavedLayout> ParseSavedLayout(std::string_view text, int& badLine);

enum class LayoutRead { kRead, kUnreadable, kMalformed };
// Reads a layout file; a path that is missing or is no regular file is unreadable, and is never
// waited on. A file too large for any layout is malformed at its first line.
LayoutRead ReadSavedLayout(const std::filesystem::path& path, SavedLayout& layout, int& badLine);

// Seats today's participants as the layout says: a main group's members close up in the layout's slot
// order, a Solo row keeps its slots. Names of the layout that are not in the roster or not taking
// part are left out and returned (code page 932, group by group); participants the layout does
// not seat, or seats beyond today's groups, go to the first free Solo cells.
std::vector<std::string> ApplySavedLayout(State& state, const SavedLayout& layout);

}  // namespace tarvo
