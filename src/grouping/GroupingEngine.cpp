// The grouping run from start to end, and manual placement.
#include "grouping/GroupingEngine.h"

#include "Messages.h"
#include "data/ClassTable.h"
#include "data/RuleFiles.h"
#include "grouping/GroupingRun.h"
#include "grouping/ResultPlacement.h"
#include "roster/Roster.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

inline constexpr std::string_view kBardCode = "BRD";

// Takes the last matching class because later matches overwrite bard; the result is -1 when no
// class has that code.
int LastBardClass(const State& state) {
  int bard = -1;
  for (int c = 0; c < static_cast<int>(state.classes.size()); ++c) {
    if (state.classes[static_cast<std::size_t>(c)].code == kBardCode) bard = c;
  }
  return bard;
}

// With 20 participants this gives 4 active groups, 3 full ones and a remainder of 2; with 0
// participants all three are zero.
void SetGroupCounts(State& state) {
  const int participants = state.participatingCount;
  state.result.activeGroupCount = DivideRoundingUp(participants, kSlotsPerGroup);
  state.result.fullGroupCount = participants / kSlotsPerGroup;
  state.result.remainder = participants % kSlotsPerGroup;
}

// The result holds ResultGroupCapacity main groups; a roster that needs more is refused before
// anything is placed.
bool GroupsFitResult(const State& state, Reporter& reporter) {
  const int capacity = ResultGroupCapacity(state);
  if (state.result.activeGroupCount <= capacity) return true;
  reporter.Show(MessageKind::kWarning,
                FormatMessage(msg::kTooManyGroups, {static_cast<long long>(state.result.activeGroupCount),
                                                    static_cast<long long>(capacity)}));
  return false;
}

// Clears the rule slots of every active group, so random placement treats every slot as free.
// OrderGroupsByClass reads these slots and would otherwise pin members in place.
void ClearRuleSlots(State& state, int groups) {
  for (int g = 0; g < groups; ++g) {
    for (ClassCode& slot : state.loadedRule.slots[static_cast<std::size_t>(g)]) slot.Clear();
  }
}

// The partial group is settled before accounts go to full groups. open is then shared, so
// FillEmptyGroups works out its caps from the groups FillBegunGroups left.
bool AutoPlace(GroupingRun& run) {
  if (!FillPartialGroup(run)) return false;
  if (!PlaceAccountGroups(run)) return false;
  int open = OpenFullSizeGroups(run);
  FillBegunGroups(run, open);
  FillEmptyGroups(run, open);
  OrderGroupsByClass(run);
  return true;
}

}  // namespace

bool RunGrouping(State& state, Reporter& reporter, SeedSource& seeds, FatalStop& fatal) {
  // The roster is sorted first, so every member index that scanning and placement record refers to
  // the sorted order.
  Roster(state).SortByClass();
  ClearResult(state);
  GroupingRun run(state, reporter, fatal);
  run.brdClass = LastBardClass(state);
  if (!ScanMembers(run)) return false;
  SortAccountGroups(run);

  SetGroupCounts(state);
  if (!GroupsFitResult(state, reporter)) return false;
  // One zeroed count per active group and class, which InGroup reads for the class caps.
  run.classInGroup.assign(static_cast<std::size_t>(state.result.activeGroupCount),
                          std::vector<int>(state.classes.size(), 0));
  run.random.Seed(seeds.Seed());

  const bool userRule = state.selectedRuleIndex != 0;
  if (userRule) {
    if (!ReadRuleFile(state, state.selectedRuleIndex - 2, reporter)) return false;
    if (!PlaceRuleGroups(run)) return false;
    // With rscf clear, only the rule groups are placed and everyone left goes to the Solo area.
    // Otherwise automatic placement fills in around the rule groups.
    if (state.settings.rscf == 0) {
      PlaceLeftoversInSolo(run);
      CheckLevelGaps(state);
      return true;
    }
  } else {
    ClearRuleSlots(state, state.result.activeGroupCount);
  }
  if (!AutoPlace(run)) return false;
  CheckLevelGaps(state);
  return true;
}

// The Solo area starts at group index ResultGroupCapacity and takes six members per group, up to
// capacity x 6 members. With a capacity of 10, the fourteenth participant (next 13) goes to group
// 11, slot 1.
bool PlaceAllInSolo(State& state, Reporter& reporter) {
  state.result.activeGroupCount = DivideRoundingUp(state.participatingCount, kSlotsPerGroup);
  // Returns before ClearResult, so only activeGroupCount has changed.
  if (state.result.activeGroupCount <= 0) return false;
  if (!GroupsFitResult(state, reporter)) return false;
  ClearResult(state);
  const int soloCells = ResultGroupCapacity(state) * kSlotsPerGroup;
  int next = 0;
  for (int m = 0; m < static_cast<int>(state.members.size()) && next < soloCells; ++m) {
    if (state.members[static_cast<std::size_t>(m)].participating == 0) continue;
    PlaceMember(state, ResultGroupCapacity(state) + next / kSlotsPerGroup, next % kSlotsPerGroup, m, true);
    ++next;
  }
  return true;
}

}  // namespace tarvo
