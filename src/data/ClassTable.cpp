// Class look-up and the roster's class order.
#include "data/ClassTable.h"

#include <algorithm>
#include <numeric>

namespace tarvo {

int FindClass(const std::vector<ClassEntry>& classes, std::string_view code, int firstIndex) {
  for (int i = std::max(firstIndex, 0); i < static_cast<int>(classes.size()); ++i) {
    if (classes[static_cast<std::size_t>(i)].code.View() == code) return i;
  }
  return kClassNotFound;
}

std::vector<int> SortByClass(State& state) {
  // A class listed twice in the class file takes its members at its first place, once each; a member
  // whose class is somehow not in the table keeps its place at the end instead of being lost.
  auto rank = [&](const Member& member) {
    int index = FindClass(state.classes, member.classCode.View(), 0);
    return index == kClassNotFound ? static_cast<int>(state.classes.size()) : index;
  };
  std::vector<int> order(state.members.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return rank(state.members[static_cast<std::size_t>(a)]) <
           rank(state.members[static_cast<std::size_t>(b)]);
  });
  std::vector<Member> sorted;
  sorted.reserve(order.size());
  std::vector<int> newIndexOfOld(order.size());
  for (std::size_t position = 0; position < order.size(); ++position) {
    sorted.push_back(state.members[static_cast<std::size_t>(order[position])]);
    newIndexOfOld[static_cast<std::size_t>(order[position])] = static_cast<int>(position);
  }
  state.members = std::move(sorted);
  return newIndexOfOld;
}

int CountParticipants(const std::vector<Member>& members) {
  return static_cast<int>(
      std::count_if(members.begin(), members.end(), [](const Member& m) { return m.participating != 0; }));
}

}  // namespace tarvo
