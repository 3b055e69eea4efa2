// Hand edits of the GroupingResult.
#include "result/ResultEdits.h"

#include <algorithm>

#include "data/ClassTable.h"
#include "grouping/ResultPlacement.h"

namespace tarvo {
namespace {

// Groups 0..Capacity-1 are the main groups and Capacity..2×Capacity-1 are the Solo groups. With
// capacity 10, group 12 is the third Solo group.
int Capacity(const State& state) {
  return std::min(state.groupCapacity, kGroupStorage);
}

// No bounds check here; the public functions check with InResult or by their own loop limits
// first.
ResultGroup& GroupAt(State& state, int group) {
  return state.result.groups[static_cast<std::size_t>(group)];
}

ResultSlot& SlotAt(State& state, Cell cell) {
  return GroupAt(state, cell.group).slots[static_cast<std::size_t>(cell.slot)];
}

bool IsMain(const State& state, int group) {
  return group < Capacity(state);
}

bool InResult(const State& state, Cell cell) {
  return cell.group >= 0 && cell.group < 2 * Capacity(state) && cell.slot >= 0 && cell.slot < kSlotsPerGroup;
}

// Empties one slot; in a main group the later slots move up so that the members stay together.
void RemoveFromGroup(State& state, Cell cell) {
  // For example, main slots [A,B,C,_] with B removed: C moves to slot 1, then slot 2 is cleared,
  // giving [A,C,_,_]. A Solo group only clears the slot.
  ResultGroup& group = GroupAt(state, cell.group);
  std::size_t slot = static_cast<std::size_t>(cell.slot);
  if (IsMain(state, cell.group)) {
    for (; slot + 1 < group.slots.size() && !group.slots[slot + 1].label.Empty(); ++slot) {
      group.slots[slot] = group.slots[slot + 1];
    }
  }
  group.slots[slot] = ResultSlot{};
  // full is reset here; memberCount is kept at 0 or above.
  group.full = 0;
  group.memberCount = std::max(0, group.memberCount - 1);
}

void MoveToEmptySlot(State& state, Cell source, Cell target) {
  // Copied before the removal, because RemoveFromGroup clears the slot and may shift the source
  // group.
  ResultSlot moving = SlotAt(state, source);
  RemoveFromGroup(state, source);
  ResultGroup& group = GroupAt(state, target.group);
  if (IsMain(state, target.group)) {
    // In a main group the target slides left to just past the last member: a drop on slot 4 of
    // [A,B,_,_,_] lands in slot 2.
    while (target.slot > 0 && group.slots[static_cast<std::size_t>(target.slot - 1)].label.Empty())
      --target.slot;
  }
  SlotAt(state, target) = moving;
  group.memberCount += 1;
  // full is set only when more than five members are held after this addition.
  group.full = group.memberCount > 5 ? 1 : 0;
}

}  // namespace

bool DropMember(State& state, Cell source, std::optional<Cell> target) {
  if (!target || *target == source || !InResult(state, source) || !InResult(state, *target)) return false;
  if (SlotAt(state, source).label.Empty()) return false;
  if (SlotAt(state, *target).label.Empty()) {
    MoveToEmptySlot(state, source, *target);
  } else {
    // The whole slots are exchanged, including member and class indices; both groups keep their
    // counts, so memberCount and full are untouched.
    std::swap(SlotAt(state, source), SlotAt(state, *target));
  }
  return true;
}

void SyncParticipation(State& state, int member, bool participating) {
  if (!state.resultWindowOpen || member < 0 || member >= static_cast<int>(state.members.size())) return;
  const Member& m = state.members[static_cast<std::size_t>(member)];
  // Relies on being called before the flag changes: the stored flag must still differ from the new
  // one.
  if ((m.participating != 0) == participating) return;
  int capacity = Capacity(state);
  if (!participating) {
    // The member is found by label text, searching main groups before Solo groups; only the first
    // match is removed.
    std::string label = MemberLabel(m);
    for (int g = 0; g < 2 * capacity; ++g) {
      for (int s = 0; s < kSlotsPerGroup; ++s) {
        if (SlotAt(state, {g, s}).label.View() == label) {
          RemoveFromGroup(state, {g, s});
          return;
        }
      }
    }
    return;
  }
  // A member turning participating is offered only Solo slots; if every one is taken, nothing is
  // placed.
  for (int g = capacity; g < 2 * capacity; ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      if (SlotAt(state, {g, s}).label.Empty()) {
        PlaceMember(state, g, s, member, true);
        return;
      }
    }
  }
}

int ShownMainGroups(const State& state) {
  // This division rounds up, so one participant past a multiple of kSlotsPerGroup needs one more
  // group.
  int shown = (state.participatingCount + kSlotsPerGroup - 1) / kSlotsPerGroup;
  // Goes down from the last main group; the highest one above the count that still holds someone
  // decides.
  for (int g = Capacity(state) - 1; g >= shown; --g) {
    const ResultGroup& group = state.result.groups[static_cast<std::size_t>(g)];
    bool holdsSomeone = std::any_of(group.slots.begin(), group.slots.end(),
                                    [](const ResultSlot& slot) { return !slot.label.Empty(); });
    if (holdsSomeone) return g + 1;
  }
  return std::min(shown, Capacity(state));
}

void RemapResultMembers(State& state, const std::vector<int>& newIndexOfOld) {
  for (int g = 0; g < 2 * Capacity(state); ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      ResultSlot& slot = SlotAt(state, {g, s});
      if (slot.memberIndex < 0) continue;
      int old = slot.memberIndex;
      int moved =
          old < static_cast<int>(newIndexOfOld.size()) ? newIndexOfOld[static_cast<std::size_t>(old)] : -1;
      if (moved >= 0) {
        slot.memberIndex = static_cast<std::int16_t>(moved);
      } else if (!slot.label.Empty()) {
        // A slot whose member is gone but whose label is empty only keeps its old index.
        RemoveFromGroup(state, {g, s});
        --s;  // a main group's later members moved up into this slot
      }
    }
  }
}

void RelabelMember(State& state, int member, const Member& updated) {
  // The class is looked up once; if it is not found, each slot keeps its class index but still
  // gets the new label.
  const int classIndex = FindClass(state.classes, updated.classCode.View(), 0);
  // Walks every stored group rather than only the first 2×Capacity.
  for (ResultGroup& group : state.result.groups) {
    for (ResultSlot& slot : group.slots) {
      if (slot.label.Empty() || slot.memberIndex != member) continue;
      slot.label.Assign(MemberLabel(updated));
      if (classIndex != kClassNotFound) slot.classIndex = static_cast<std::int16_t>(classIndex);
    }
  }
}

}  // namespace tarvo
