// The grouping engine: divides the participating members into groups of six and records the outcome
// in state.result. Both operations show their own messages through the reporter; false means a
// message was shown (or the rule file could not be read) and the result must not be shown.
#pragma once

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"

namespace tarvo {

// Random placement (state.selectedRuleIndex 0) or user rule selectedRuleIndex - 2. Re-sorts the roster
// by class; member indices in the result refer to that order. The generator is seeded once from
// `seeds`; a given seed always gives the same groups.
bool RunGrouping(State& state, Reporter& reporter, SeedSource& seeds, FatalStop& fatal);

// Manual placement: every participant goes to the Solo area in table order. False, with nothing
// changed but activeGroupCount, when nobody participates.
bool PlaceAllInSolo(State& state, Reporter& reporter);

}  // namespace tarvo
