// Keeps an open result window's cells in step with the roster: a member turning NG leaves its cell, a
// member turning OK enters the first free Solo cell, a changed member's cell is relabelled, and cells
// follow their members when the roster moves them. Nothing happens while no result window is open.
#pragma once

#include <vector>

#include "data/DataModel.h"
#include "roster/RosterObserver.h"

namespace tarvo {

class ResultRosterSync final : public RosterObserver {
 public:
  explicit ResultRosterSync(State& state) : state_(state) {}

  void ParticipationChanging(int member, bool participating) override;
  void MemberChanged(int member, const Member& before) override;
  void RowsMoved(const std::vector<int>& newIndexOfOld) override;

 private:
  State& state_;
};

}  // namespace tarvo
