// Putting the roster back as it was. Names are unique in the roster, so they say which member is which.
#include "roster/RosterSnapshot.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace tarvo {
namespace {

// emplace keeps the first position of a repeated name.
std::unordered_map<std::string_view, int> PositionsByName(const std::vector<Member>& members) {
  std::unordered_map<std::string_view, int> positions;
  for (std::size_t m = 0; m < members.size(); ++m)
    positions.emplace(members[m].name.View(), static_cast<int>(m));
  return positions;
}

// All members whose names the snapshot lacks leave in a single Delete.
void RemoveNewcomers(Roster& roster, const std::unordered_map<std::string_view, int>& kept) {
  std::vector<int> leaving;
  for (int m = 0; m < roster.Size(); ++m) {
    if (!kept.contains(roster.At(m).name.View())) leaving.push_back(m);
  }
  if (!leaving.empty()) roster.Delete(leaving);
}

// A member that left since comes back through Add, which may fail when the roster is full. Change
// runs only when data other than the flag differs, and SetParticipation then notifies only on a
// real flag change.
void RestoreDataAndFlags(Roster& roster, const std::vector<Member>& members) {
  for (const Member& old : members) {
    int m = roster.Find(old.name.View());
    if (m < 0) m = roster.Add(old);
    if (m < 0) continue;
    Member now = roster.At(m);
    now.participating = old.participating;
    if (!(now == old)) roster.Change(m, old);
    roster.SetParticipation(m, old.participating != 0);
  }
}

// Each member goes to its rank by old position (the same position when none is missing).
void RestoreOrder(Roster& roster, const std::unordered_map<std::string_view, int>& positions) {
  // After the earlier steps every roster name is in positions, so at() finds each. Roster [B, A]
  // with old positions A 0 and B 1 sorts to [1, 0], giving newIndexOfOld [1, 0] and a Reorder.
  std::vector<int> byOldPosition;
  for (int m = 0; m < roster.Size(); ++m) byOldPosition.push_back(m);
  std::sort(byOldPosition.begin(), byOldPosition.end(), [&](int a, int b) {
    return positions.at(roster.At(a).name.View()) < positions.at(roster.At(b).name.View());
  });
  std::vector<int> newIndexOfOld(byOldPosition.size());
  bool moved = false;
  for (std::size_t rank = 0; rank < byOldPosition.size(); ++rank) {
    newIndexOfOld[static_cast<std::size_t>(byOldPosition[rank])] = static_cast<int>(rank);
    moved = moved || byOldPosition[rank] != static_cast<int>(rank);
  }
  if (moved) roster.Reorder(newIndexOfOld);
}

}  // namespace

// Newcomers leave before members are re-added, which frees room under the limit for those coming
// back.
void RosterSnapshot::Restore(Roster& roster) const {
  const std::unordered_map<std::string_view, int> positions = PositionsByName(members_);
  RemoveNewcomers(roster, positions);
  RestoreDataAndFlags(roster, members_);
  RestoreOrder(roster, positions);
}

}  // namespace tarvo
