// Passes the roster's changes on to an import's hooks, for every import that changes the roster.
#pragma once

#include <vector>

#include "logimport/LogImport.h"
#include "roster/RosterObserver.h"

namespace tarvo {

class HookedRoster final : public RosterObserver {
 public:
  explicit HookedRoster(const ImportHooks& hooks) : hooks_(hooks) {}
  void ParticipationChanging(int member, bool participating) override {
    if (hooks_.syncParticipation) hooks_.syncParticipation(member, participating);
  }
  void MemberChanging(int member, const Member& updated) override {
    if (hooks_.updateMember) hooks_.updateMember(member, updated);
  }
  void RowsMoved(const std::vector<int>& newIndexOfOld) override {
    if (hooks_.rowsMoved) hooks_.rowsMoved(newIndexOfOld);
  }

 private:
  const ImportHooks& hooks_;
};

}  // namespace tarvo
