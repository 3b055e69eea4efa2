// The edit history of the result window.
#include "result/ResultHistory.h"

#include <algorithm>
#include <utility>

namespace tarvo {
namespace {

bool SameSlot(const ResultSlot& a, const ResultSlot& b) {
  // Slots are equal when their label, member index and class index match; no other fields are
  // compared.
  return a.label == b.label && a.memberIndex == b.memberIndex && a.classIndex == b.classIndex;
}

bool SameGroup(const ResultGroup& a, const ResultGroup& b) {
  return a.memberCount == b.memberCount && a.full == b.full && a.levelGap == b.levelGap &&
         std::equal(a.slots.begin(), a.slots.end(), b.slots.begin(), SameSlot);
}

}  // namespace

bool SameResult(const GroupingResult& a, const GroupingResult& b) {
  return a.activeGroupCount == b.activeGroupCount && a.fullGroupCount == b.fullGroupCount &&
         a.remainder == b.remainder &&
         std::equal(a.groups.begin(), a.groups.end(), b.groups.begin(), SameGroup);
}

bool ResultHistory::Apply(GroupingResult& result, const std::function<bool()>& edit) {
  // A snapshot is taken before the edit. A step is kept only if the edit reports a change and the
  // result really differs.
  GroupingResult before = result;
  if (!edit() || SameResult(before, result)) return false;
  undo_.push_back(std::move(before));
  // The oldest step is dropped once there are more than steps_ of them; with steps_ at 0, none are
  // kept.
  if (undo_.size() > steps_) undo_.pop_front();
  redo_.clear();
  return true;
}

bool ResultHistory::Undo(GroupingResult& result) {
  if (undo_.empty()) return false;
  // The current result moves onto the redo stack, and the newest undo snapshot becomes the current
  // result.
  redo_.push_back(std::exchange(result, std::move(undo_.back())));
  undo_.pop_back();
  return true;
}

bool ResultHistory::Redo(GroupingResult& result) {
  if (redo_.empty()) return false;
  // Mirrors Undo: the current result becomes undoable again.
  undo_.push_back(std::exchange(result, std::move(redo_.back())));
  redo_.pop_back();
  return true;
}

void ResultHistory::Forget() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tarvo
