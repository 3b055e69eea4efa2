// Placing the raid's own groups into the grouping result.
#include "gamefiles/RaidGroups.h"

#include <algorithm>

#include "Messages.h"
#include "grouping/ResultPlacement.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// Rounds up, so any participant left over after the full groups needs one more group: with k slots
// a group, k + 1 participants need 2 groups and k need 1.
int GroupsFor(int members) {
  return (members + kSlotsPerGroup - 1) / kSlotsPerGroup;
}

// Linear search for an exact byte match of the name; the first member with that name wins, and -1
// means no member has it.
int FindMember(const State& state, std::string_view name) {
  for (std::size_t m = 0; m < state.members.size(); ++m) {
    if (state.members[m].name == name) return static_cast<int>(m);
  }
  return -1;
}

// Shares the placed_ marks and the Solo cursor between two passes. PlaceGroups must run before
// PlaceOtherParticipants, so members the raid roster already placed are not placed a second time.
class RaidPlacement {
 public:
  // capacity_ and the size of placed_ are taken once here, so the roster must not gain members
  // while this object is in use.
  explicit RaidPlacement(State& state)
      : state_(state), capacity_(ResultGroupCapacity(state)), placed_(state.members.size(), false) {}

  void PlaceGroups(const RaidRoster& roster) {
    std::vector<int> groupless;
    for (const RaidRosterEntry& entry : roster.entries) {
      const int member = FindMember(state_, entry.name);
      // A name the file repeats keeps the group of its first line, because the member is already
      // marked as placed.
      if (member < 0 || placed_[static_cast<std::size_t>(member)]) continue;
      if (state_.members[static_cast<std::size_t>(member)].participating == 0) continue;
      // Group 0 (in no group) becomes -1, which PlaceInGroup rejects. Members that do not fit are
      // held back and go to Solo after the loop, in file order and ahead of the other
      // participants.
      if (!PlaceInGroup(entry.group - 1, member)) groupless.push_back(member);
      placed_[static_cast<std::size_t>(member)] = true;
    }
    for (int member : groupless) PlaceInSolo(member);
  }

  // Participants the raid roster did not place go to Solo after the raid's groupless members, in
  // roster order.
  void PlaceOtherParticipants() {
    for (std::size_t m = 0; m < state_.members.size(); ++m) {
      if (!placed_[m] && state_.members[m].participating != 0) PlaceInSolo(static_cast<int>(m));
    }
  }

  int HighestGroupUsed() const { return highestGroup_; }

 private:
  // Appends at the group's current member count, so a group fills in file order; a row out of
  // range or a full row returns false.
  bool PlaceInGroup(int group, int member) {
    if (group < 0 || group >= capacity_) return false;
    const int slot = state_.result.groups[static_cast<std::size_t>(group)].memberCount;
    if (slot >= kSlotsPerGroup) return false;
    PlaceMember(state_, group, slot, member, true);
    // A count, not an index: placing into row 4 makes it at least 5.
    highestGroup_ = std::max(highestGroup_, group + 1);
    return true;
  }

  // The Solo rows start after the capacity_ group rows and fill row by row: with k slots a row,
  // solo number k + 1 goes to row capacity_ + 1, slot 1. Once capacity_ * k solo places are used,
  // further members are not placed.
  void PlaceInSolo(int member) {
    if (nextSolo_ >= capacity_ * kSlotsPerGroup) return;
    PlaceMember(state_, capacity_ + nextSolo_ / kSlotsPerGroup, nextSolo_ % kSlotsPerGroup, member, true);
    ++nextSolo_;
  }

  State& state_;
  const int capacity_;
  std::vector<bool> placed_;
  int nextSolo_ = 0;
  int highestGroup_ = 0;
};

}  // namespace

bool PlaceRaidGroups(State& state, const RaidRoster& roster, Reporter& reporter) {
  const int participants = state.participatingCount;
  if (participants <= 0) {
    reporter.Show(MessageKind::kWarning, msg::kNoParticipants);
    return false;
  }
  const int capacity = ResultGroupCapacity(state);
  // Ensures every participant fits within the result's group rows before anything is cleared.
  if (GroupsFor(participants) > capacity) {
    reporter.Show(MessageKind::kWarning,
                  FormatMessage(msg::kTooManyGroups, {static_cast<long long>(GroupsFor(participants)),
                                                      static_cast<long long>(capacity)}));
    return false;
  }
  // Must come before placement, because PlaceInGroup reads each group's memberCount as its next
  // slot.
  ClearResult(state);
  RaidPlacement placement(state);
  placement.PlaceGroups(roster);
  placement.PlaceOtherParticipants();
  // Covers both the highest raid group used and the rows that all participants need: raid group 9
  // used, with 3 groups needed, gives 9.
  state.result.activeGroupCount = std::max(placement.HighestGroupUsed(), GroupsFor(participants));
  // The full-group and remainder counts come from the number of participants alone, not from where
  // members landed.
  state.result.fullGroupCount = participants / kSlotsPerGroup;
  state.result.remainder = participants % kSlotsPerGroup;
  CheckLevelGaps(state);
  return true;
}

}  // namespace tarvo
