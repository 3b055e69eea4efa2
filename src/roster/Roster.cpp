// The roster's operations.
#include "roster/Roster.h"

#include <algorithm>

#include "data/ClassTable.h"

namespace tarvo {

// Observers are held as plain pointers. Subscribing one twice makes it hear everything twice, and
// Unsubscribe removes every copy.
void Roster::Subscribe(RosterObserver& observer) {
  observers_.push_back(&observer);
}

void Roster::Unsubscribe(RosterObserver& observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

// A memMax above kMemberCapacity is capped at the storage.
int Roster::Limit() const {
  return std::min(state_.settings.memMax, kMemberCapacity);
}

int Roster::Find(std::string_view name) const {
  for (int m = 0; m < Size(); ++m) {
    if (At(m).name == name) return m;
  }
  return -1;
}

// Only the count is recomputed from the flags; observers then re-read everything through Reset.
void Roster::Recount() {
  state_.participatingCount = CountParticipants(state_.members);
  Tell([](RosterObserver& o) { o.Reset(); });
}

// Clearing the flag first makes SetParticipation see a real change, so the count rises and
// observers are told while the member is already in the table.
int Roster::Add(const Member& member) {
  if (Full()) return -1;
  Member added = member;
  added.participating = 0;
  state_.members.push_back(added);
  const int index = Size() - 1;
  SetParticipation(index, true);
  Tell([index](RosterObserver& o) { o.MemberAdded(index); });
  return index;
}

// The old flag is carried over, so this never changes participation. Both notifications fire even
// when the data is unchanged.
void Roster::Change(int member, const Member& updated) {
  Member& entry = state_.members[static_cast<std::size_t>(member)];
  Member changed = updated;
  changed.participating = entry.participating;
  Tell([&](RosterObserver& o) { o.MemberChanging(member, changed); });
  const Member before = entry;
  entry = changed;
  Tell([&](RosterObserver& o) { o.MemberChanged(member, before); });
}

// Each leaver's flag is cleared through SetParticipation first, so the count and observers follow
// every leaver. Indices out of range or given twice are skipped.
void Roster::Delete(const std::vector<int>& members) {
  std::vector<bool> leaving(state_.members.size(), false);
  for (int m : members) {
    if (m < 0 || m >= Size() || leaving[static_cast<std::size_t>(m)]) continue;
    SetParticipation(m, false);
    leaving[static_cast<std::size_t>(m)] = true;
  }
  std::vector<int> newIndexOfOld(state_.members.size(), -1);
  std::vector<Member> staying;
  for (std::size_t m = 0; m < state_.members.size(); ++m) {
    if (leaving[m]) continue;
    newIndexOfOld[m] = static_cast<int>(staying.size());
    staying.push_back(state_.members[m]);
  }
  state_.members = std::move(staying);
  Tell([&](RosterObserver& o) { o.RowsMoved(newIndexOfOld); });
}

bool Roster::SetParticipation(int member, bool participating) {
  Member& entry = state_.members[static_cast<std::size_t>(member)];
  // A flag that already matches changes nothing: no notification, and the count stays right.
  if ((entry.participating != 0) == participating) return false;
  Tell([&](RosterObserver& o) { o.ParticipationChanging(member, participating); });
  entry.participating = participating ? 1 : 0;
  state_.participatingCount += participating ? 1 : -1;
  Tell([&](RosterObserver& o) { o.ParticipationChanged(member); });
  return true;
}

void Roster::ToggleParticipation(int member) {
  SetParticipation(member, At(member).participating == 0);
}

// Each member that turns OK gets only ParticipationChanging; the count is then set outright and a
// single Reset replaces the ParticipationChanged calls.
void Roster::AllOk() {
  for (int m = 0; m < Size(); ++m) {
    if (At(m).participating) continue;
    Tell([m](RosterObserver& o) { o.ParticipationChanging(m, true); });
    state_.members[static_cast<std::size_t>(m)].participating = 1;
  }
  state_.participatingCount = Size();
  Tell([](RosterObserver& o) { o.Reset(); });
}

void Roster::AllNg() {
  for (Member& m : state_.members) m.participating = 0;
  state_.participatingCount = 0;
  Tell([](RosterObserver& o) { o.Reset(); });
}

// newIndexOfOld must map every old position to a distinct position in range; a repeated target
// would overwrite one member.
void Roster::Reorder(const std::vector<int>& newIndexOfOld) {
  std::vector<Member> reordered(state_.members.size());
  for (std::size_t m = 0; m < state_.members.size(); ++m)
    reordered[static_cast<std::size_t>(newIndexOfOld[m])] = state_.members[m];
  state_.members = std::move(reordered);
  Tell([&](RosterObserver& o) { o.RowsMoved(newIndexOfOld); });
}

// The state's members are already reordered by the free function; observers only hear the mapping.
std::vector<int> Roster::SortByClass() {
  std::vector<int> newIndexOfOld = tarvo::SortByClass(state_);
  Tell([&](RosterObserver& o) { o.RowsMoved(newIndexOfOld); });
  return newIndexOfOld;
}

}  // namespace tarvo
