// The raid as it stands, as a grouping result: group N of the raid roster in row N, its members in the
// file's order; the raid members in no group, and every other participant, in the Solo area. The
// officer starts from the raid and rearranges it in the result window.
#pragma once

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "gamefiles/RaidRoster.h"

namespace tarvo {

// Fills state.result from the roster's groups, for the members of the roster who participate (run it
// after ImportRaidRoster). False, after the message, when nobody participates or the participants do
// not fit the result. A raid group beyond the result's groups, or a seventh member of a group, goes
// to the Solo area.
bool PlaceRaidGroups(State& state, const RaidRoster& roster, Reporter& reporter);

}  // namespace tarvo
