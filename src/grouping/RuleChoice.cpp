// The one way from the rule choice to a grouping run.
#include "grouping/RuleChoice.h"

#include "grouping/GroupingEngine.h"

namespace tarvo {

bool RunChosenGrouping(State& state, Reporter& reporter, SeedSource& seeds, FatalStop& fatal) {
  if (ChosenRule(state).Kind() == RuleKind::kManual) return PlaceAllInSolo(state, reporter);
  return RunGrouping(state, reporter, seeds, fatal);
}

}  // namespace tarvo
