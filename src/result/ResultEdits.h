// The edits the result window and the roster make to the GroupingResult by hand: dropping a dragged
// member, a member's participation changing, and the roster moving members to other positions.
#pragma once

#include <optional>
#include <vector>

#include "data/DataModel.h"
#include "result/ResultLayout.h"

namespace tarvo {

// A member dragged from `source` and released over `target` (nothing: outside both grids). On an
// empty slot the member moves (a main group closes its gap and the member joins after the group's
// last member); on an occupied slot the two exchange. Returns whether the result changed.
bool DropMember(State& state, Cell source, std::optional<Cell> target);

// Keeps an open result window in step when member `member` turns participating or not (before its
// flag changes): a member turning NG leaves its cell (a main group's later members move up), a member
// turning OK enters the first free Solo cell. Nothing happens when the window is closed or the flag
// would not change.
void SyncParticipation(State& state, int member, bool participating);

// The number of main groups the view shows: enough for the participants, and never fewer than the
// last main group that still holds someone.
int ShownMainGroups(const State& state);

// After the roster moved its members (sorted, or one deleted), points the result's member indices at
// the members' new positions: `newIndexOfOld[i]` is member i's new position, -1 when it is gone (its
// cell is then emptied, as if it had turned NG).
void RemapResultMembers(State& state, const std::vector<int>& newIndexOfOld);

// A member's level or class is about to become `updated`'s: the cells that show the member get the
// new label and class colour.
void RelabelMember(State& state, int member, const Member& updated);

}  // namespace tarvo
