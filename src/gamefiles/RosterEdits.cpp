// Roster changes of the game-file imports.
#include "gamefiles/RosterEdits.h"

namespace tarvo {

// roster_ is declared before hooked_, so it exists when hooked_ subscribes; every roster change
// then reaches the windows through the hooks until the destructor unsubscribes.
RosterEdits::RosterEdits(State& state, const ImportHooks& hooks)
    : state_(state), hooks_(hooks), roster_(state), hooked_(hooks) {
  roster_.Subscribe(hooked_);
}

RosterEdits::~RosterEdits() {
  roster_.Unsubscribe(hooked_);
}

int RosterEdits::Add(std::string_view name, std::string_view classCode, int level, bool participating) {
  Member member;
  member.name.Assign(name);
  member.classCode.Assign(classCode);
  // The level is narrowed to 16 bits; callers pass levels already checked against lvlMax or 0.
  member.level = static_cast<std::int16_t>(level);
  const int index = roster_.Add(member);
  if (index < 0) {
    // refusedSeen_ keeps refused_ to one entry per name, however often the name is refused.
    if (refusedSeen_.insert(std::string(name)).second) refused_.emplace_back(name);
    return -1;
  }
  // The member is added first and then set to not participating when asked, so the change passes
  // through the roster's own participation operation.
  if (!participating) roster_.SetParticipation(index, false);
  return index;
}

void RosterEdits::Finish(bool changed) {
  // Sorting moves members, so indices taken before this call no longer point at the same members.
  roster_.SortByClass();
  if (hooks_.refreshMemberList) hooks_.refreshMemberList();
  if (hooks_.refreshResultView) hooks_.refreshResultView();
  if (changed) state_.membersChanged = true;
}

// The views point into the roster's names and hold only until the roster changes.
std::vector<std::string_view> RosterEdits::NamesOf(const std::vector<int>& members) const {
  std::vector<std::string_view> names;
  names.reserve(members.size());
  for (int m : members) names.push_back(NameOf(m));
  return names;
}

std::vector<std::string> Copies(const std::vector<std::string_view>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace tarvo
