// The roster: the members table with the operations that change it. Each keeps the participation
// count and the class order right by construction and tells its observers what changed. It works on
// the state's own fields (members, participatingCount), which the files, the CLI and tests read.
#pragma once

#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "roster/RosterObserver.h"

namespace tarvo {

class Roster {
 public:
  explicit Roster(State& state) : state_(state) {}
  Roster(const Roster&) = delete;
  Roster& operator=(const Roster&) = delete;

  // Observers are told in the order they subscribed; they must outlive their subscription.
  void Subscribe(RosterObserver& observer);
  void Unsubscribe(RosterObserver& observer);

  const std::vector<Member>& Members() const { return state_.members; }
  const Member& At(int member) const { return state_.members[static_cast<std::size_t>(member)]; }
  int Size() const { return static_cast<int>(state_.members.size()); }
  int ParticipatingCount() const { return state_.participatingCount; }
  // How many members the roster may hold: Mem_max, never more than the storage.
  int Limit() const;
  bool Full() const { return Size() >= Limit(); }
  // The first member of exactly this name, -1 when none.
  int Find(std::string_view name) const;

  // Counts the participants from the flags, as the member page does when it opens.
  void Recount();
  // Appends `member` as participating; observers hear of its participation turning OK before the
  // flag is set (an open result gives it a Solo cell), then of the member added. Returns its
  // position, or -1 when the roster is full.
  int Add(const Member& member);
  // Overwrites a member's class, name, level and account; its participation stays.
  void Change(int member, const Member& updated);
  // Removes these members together; the later ones move up.
  void Delete(const std::vector<int>& members);
  // Returns whether the flag changed.
  bool SetParticipation(int member, bool participating);
  void ToggleParticipation(int member);
  void AllOk();
  // Nobody is told of the single flags: whatever shows the participants is closed or rebuilt.
  void AllNg();
  // Puts member i at position newIndexOfOld[i], a position for each.
  void Reorder(const std::vector<int>& newIndexOfOld);
  // Back into class order; returns each member's new position by its old one.
  std::vector<int> SortByClass();

 private:
  template <typename Call>
  void Tell(Call call) {
    for (RosterObserver* observer : observers_) call(*observer);
  }

  State& state_;
  std::vector<RosterObserver*> observers_;
};

}  // namespace tarvo
