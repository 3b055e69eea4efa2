// The rule choice of the main panel and what it means: entry 0 random placement, entry 1 manual
// placement, entry 2 + i the user rule i of the catalogue. Every way of creating groups (the main
// panel, the result window's regroup, the command-line tool) runs the choice through one function.
#pragma once

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"

namespace tarvo {

enum class RuleKind { kRandom, kManual, kUserRule };

struct RuleChoice {
  int entry = 0;

  RuleKind Kind() const {
    if (entry == 1) return RuleKind::kManual;
    return entry >= 2 ? RuleKind::kUserRule : RuleKind::kRandom;
  }
  // The catalogue index of a user rule.
  int UserRule() const { return entry - 2; }
};

inline RuleChoice ChosenRule(const State& state) {
  return RuleChoice{state.selectedRuleIndex};
}

// Creates the groups the chosen entry asks for: manual placement puts every participant in the Solo
// area, random placement and user rules run the engine. False when a message was shown instead.
bool RunChosenGrouping(State& state, Reporter& reporter, SeedSource& seeds, FatalStop& fatal);

}  // namespace tarvo
