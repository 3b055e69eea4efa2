// The roster as it was at one moment, to be put back later through the roster's own operations, so
// that whatever keeps in step with the roster (the member list, an open result window) follows every
// step: the members that came since leave, the others get their data and flags back, and all stand
// in their old order again.
#pragma once

#include <vector>

#include "data/DataModel.h"
#include "roster/Roster.h"

namespace tarvo {

class RosterSnapshot {
 public:
  explicit RosterSnapshot(const std::vector<Member>& members) : members_(members) {}

  const std::vector<Member>& Members() const { return members_; }

  // Afterwards the roster's members equal the snapshot's (a roster that cannot take back a member
  // that left since, being full, lacks it).
  void Restore(Roster& roster) const;

 private:
  std::vector<Member> members_;
};

}  // namespace tarvo
