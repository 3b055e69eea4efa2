// The edit history of the result window: the GroupingResult as it stood before each edit, to undo
// edits one by one and redo them, at most a fixed number of steps back.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "data/GroupingResult.h"

namespace tarvo {

// Whether two results hold the same groups, slots and counts.
bool SameResult(const GroupingResult& a, const GroupingResult& b);

class ResultHistory {
 public:
  static constexpr std::size_t kDefaultSteps = 100;

  explicit ResultHistory(std::size_t steps = kDefaultSteps) : steps_(steps) {}

  // Runs `edit`, which changes `result` and says whether it did. An edit that left the result as it
  // was makes no step; one that changed it becomes the step to undo next, and what was undone can no
  // longer be redone. Returns whether a step was made.
  bool Apply(GroupingResult& result, const std::function<bool()>& edit);
  // Puts the result back to before the last edit; false when there is none.
  bool Undo(GroupingResult& result);
  // Makes the last undone edit again; false when there is none.
  bool Redo(GroupingResult& result);
  // Forgets every step: the results kept no longer fit the roster.
  void Forget();

  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }

 private:
  std::size_t steps_;
  std::deque<GroupingResult> undo_;
  std::deque<GroupingResult> redo_;
};

}  // namespace tarvo
