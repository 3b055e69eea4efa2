// The result's side of the roster's changes.
#include "result/ResultRosterSync.h"

#include <string>

#include "grouping/ResultPlacement.h"
#include "result/ResultEdits.h"

namespace tarvo {

void ResultRosterSync::ParticipationChanging(int member, bool participating) {
  SyncParticipation(state_, member, participating);
}

// The first cell that showed the member as it was takes its new label.
void ResultRosterSync::MemberChanged(int member, const Member& before) {
  if (!state_.resultWindowOpen) return;
  const std::string oldLabel = MemberLabel(before);
  for (int g = 0; g < 2 * ResultGroupCapacity(state_); ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      if (state_.result.groups[static_cast<std::size_t>(g)].slots[static_cast<std::size_t>(s)].label ==
          oldLabel) {
        PlaceMember(state_, g, s, member, false);
        return;
      }
    }
  }
}

void ResultRosterSync::RowsMoved(const std::vector<int>& newIndexOfOld) {
  if (state_.resultWindowOpen) RemapResultMembers(state_, newIndexOfOld);
}

}  // namespace tarvo
