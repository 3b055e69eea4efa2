// What the roster tells those who show it or keep something in step with it (the member list, an open
// result window, an import's hooks). Every notification has an empty default.
#pragma once

#include <vector>

#include "data/DataModel.h"

namespace tarvo {

class RosterObserver {
 public:
  virtual ~RosterObserver() = default;

  // Before member `member`'s flag turns to `participating`; only when it does change. The member
  // still shows its old flag, so a result cell can still be found by it.
  virtual void ParticipationChanging(int /*member*/, bool /*participating*/) {}
  // After the flag changed (and the count with it).
  virtual void ParticipationChanged(int /*member*/) {}
  // Before member `member`'s data becomes `updated` (its flag stays).
  virtual void MemberChanging(int /*member*/, const Member& /*updated*/) {}
  // After it changed; `before` is the member as it was.
  virtual void MemberChanged(int /*member*/, const Member& /*before*/) {}
  // A member was appended at position `member`, the last one.
  virtual void MemberAdded(int /*member*/) {}
  // Members moved or left: `newIndexOfOld[i]` is member i's new position, -1 when it left.
  virtual void RowsMoved(const std::vector<int>& /*newIndexOfOld*/) {}
  // Many members changed at once (all OK, all NG, a recount): read the roster anew.
  virtual void Reset() {}
};

}  // namespace tarvo
