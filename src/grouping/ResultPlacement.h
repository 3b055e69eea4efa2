// Writing members into the GroupingResult: clearing it, placing one member, and the level-gap flags.
// The engine and the result window's hand edits share these.
#pragma once

#include <string>

#include "data/DataModel.h"

namespace tarvo {

// "Name[CLS](60)", or "Name[CLS](?)" when no level is recorded. Code page 932 bytes, like the name.
std::string MemberLabel(const Member& member);

// Makes every slot of the main groups and the Solo area vacant and every group empty, without the marks
// (level gaps) of an earlier result.
void ClearResult(State& state);

// Writes the member's label, member index and class index into the slot; with `count` the group's
// memberCount grows by one and the group is marked full past five. The slot's old content is not
// looked at. A member whose class is not in the class table gets its label, the indices stay as they
// were. A group or slot outside the result is left alone.
void PlaceMember(State& state, int group, int slot, int member, bool count);

// Recomputes levelGap for the main groups in use: set when the lowest recorded level lies below two
// thirds (rounded up) of the highest. Members without a level are ignored.
void CheckLevelGaps(State& state);

// The main groups that hold members: activeGroupCount, never more than the result can hold.
int UsedMainGroups(const State& state);

// The number of groups of the main area (and of the Solo area), never more than the storage.
int ResultGroupCapacity(const State& state);

}  // namespace tarvo
