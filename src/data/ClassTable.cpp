// Class look-up and the roster's class order.
#include "data/ClassTable.h"

#include <algorithm>

namespace tarvo {

int FindClass(const std::vector<ClassEntry>& classes, std::string_view code, int firstIndex) {
  for (int i = std::max(firstIndex, 0); i < static_cast<int>(classes.size()); ++i) {
    if (classes[static_cast<std::size_t>(i)].code.View() == code) return i;
  }
  return kClassNotFound;
}

void SortByClass(State& state) {
  // A class listed twice in the class file takes its members at its first place, once each; a member
  // whose class is somehow not in the table keeps its place at the end instead of being lost.
  auto rank = [&](const Member& member) {
    int index = FindClass(state.classes, member.classCode.View(), 0);
    return index == kClassNotFound ? static_cast<int>(state.classes.size()) : index;
  };
  std::stable_sort(state.members.begin(), state.members.end(),
                   [&](const Member& a, const Member& b) { return rank(a) < rank(b); });
}

int CountParticipants(const std::vector<Member>& members) {
  return static_cast<int>(std::count_if(members.begin(), members.end(),
                                        [](const Member& m) { return m.participating != 0; }));
}

}  // namespace tarvo
