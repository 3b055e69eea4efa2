// Writing members into the GroupingResult.
#include "grouping/ResultPlacement.h"

#include <algorithm>

#include "data/ClassTable.h"

namespace tarvo {

std::string MemberLabel(const Member& member) {
  std::string label = member.name.Str();
  label += '[';
  label += member.classCode.View();
  label += "](";
  // A level of zero or below counts as not recorded and shows as "?".
  label += member.level > 0 ? std::to_string(member.level) : std::string("?");
  label += ')';
  return label;
}

int ResultGroupCapacity(const State& state) {
  // The main area and the Solo area each take this many groups of the storage, so it is capped at
  // half. A negative capacity gives 0.
  return std::clamp(state.groupCapacity, 0, kResultGroupStorage / 2);
}

int UsedMainGroups(const State& state) {
  // Clamped to 0 .. capacity, so callers can index main groups with it even when activeGroupCount
  // is out of range.
  return std::clamp(static_cast<int>(state.result.activeGroupCount), 0, ResultGroupCapacity(state));
}

void ClearResult(State& state) {
  // Main groups occupy 0 .. capacity - 1 and the Solo area capacity .. 2 * capacity - 1. Storage
  // past that is not touched.
  const int groups = 2 * ResultGroupCapacity(state);
  for (int g = 0; g < groups; ++g) {
    ResultGroup& group = state.result.groups[static_cast<std::size_t>(g)];
    for (ResultSlot& slot : group.slots) slot = ResultSlot{};
    group.memberCount = 0;
    group.full = 0;
    group.levelGap = 0;
  }
}

void PlaceMember(State& state, int group, int slot, int member, bool count) {
  // An out-of-range group, slot or member returns with no change and no message.
  if (group < 0 || group >= 2 * ResultGroupCapacity(state) || slot < 0 || slot >= kSlotsPerGroup) return;
  if (member < 0 || member >= static_cast<int>(state.members.size())) return;
  const Member& placed = state.members[static_cast<std::size_t>(member)];
  ResultGroup& target = state.result.groups[static_cast<std::size_t>(group)];
  ResultSlot& cell = target.slots[static_cast<std::size_t>(slot)];
  cell.label.Assign(MemberLabel(placed));
  // The class is looked up again from the member's code, starting at table position 0.
  const int classIndex = FindClass(state.classes, placed.classCode.View(), 0);
  if (classIndex != kClassNotFound) {
    cell.memberIndex = static_cast<std::int16_t>(member);
    cell.classIndex = static_cast<std::int16_t>(classIndex);
  }
  if (!count) return;
  ++target.memberCount;
  // The sixth counted member marks the group full, as memberCount goes from 5 to 6. Nothing here
  // clears the flag again.
  if (target.memberCount > 5) target.full = 1;
}

namespace {

bool HasLevelGap(const State& state, const ResultGroup& group) {
  const int levelMax = state.settings.lvlMax;
  int high = 0;
  // low starts above the maximum so that the first recorded level replaces it.
  int low = levelMax + 1;
  // Only the first memberCount slots are read, so the members are expected in the lowest slots.
  const int members = std::clamp(static_cast<int>(group.memberCount), 0, kSlotsPerGroup);
  for (int s = 0; s < members; ++s) {
    const int index = group.slots[static_cast<std::size_t>(s)].memberIndex;
    if (index < 0 || index >= static_cast<int>(state.members.size())) continue;
    const int level = state.members[static_cast<std::size_t>(index)].level;
    if (level <= 0) continue;
    high = std::max(high, level);
    low = std::min(low, level);
  }
  // With no recorded level, high stays 0 and low stays lvlMax + 1, which means no gap.
  if (high < 1 || low > levelMax) return false;
  // Integer form of two thirds of high, rounded up. With high 60, 122 / 3 gives 40, so a lowest
  // level of 39 is a gap and 40 is not.
  const int threshold = (2 * high + 2) / 3;
  return threshold > low;
}

}  // namespace

void CheckLevelGaps(State& state) {
  // Solo groups keep whatever levelGap they had.
  const int groups = UsedMainGroups(state);
  for (int g = 0; g < groups; ++g) {
    ResultGroup& group = state.result.groups[static_cast<std::size_t>(g)];
    group.levelGap = HasLevelGap(state, group) ? 1 : 0;
  }
}

}  // namespace tarvo
