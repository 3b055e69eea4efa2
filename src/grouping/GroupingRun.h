// The working state of one grouping run and the bookkeeping every placement step shares. Internal to
// the engine: RunGrouping builds one, the placement steps work on it, and it is dropped at the end.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"

namespace tarvo {

inline constexpr int kNoAccount = -1;

struct AccountGroup {
  std::string_view name;     // code page 932 bytes, in the roster
  std::vector<int> members;  // table indices, in table order; 2 to 6 of them
};

class GroupingRun {
 public:
  GroupingRun(State& state, Reporter& reporter, FatalStop& fatal);

  State& state;
  Reporter& reporter;
  FatalStop& fatal;
  LinearCongruential random;

  // Per class (ClassTable index).
  std::vector<int> firstMember;
  std::vector<int> classTotal;
  std::vector<int> classParticipants;
  std::vector<int> classUnplaced;
  // Per member (table index).
  std::vector<int> memberClass;
  std::vector<char> placed;
  std::vector<int> accountOf;  // index into accounts, or kNoAccount
  std::vector<AccountGroup> accounts;
  // Per main group in use, per class.
  std::vector<std::vector<int>> classInGroup;
  int brdClass = -1;

  // The internal-error stop. A hook that comes back anyway must not let the run go on with a roster
  // that contradicts its counts.
  [[noreturn]] void Stop() {
    fatal.InternalError();
    std::abort();
  }

  // Shows a message (UTF-8 pattern, arguments already filled) and gives the run's failure.
  bool Fail(std::string_view text);

  int MemberTotal() const { return static_cast<int>(state.members.size()); }
  const Member& MemberAt(int index) const { return state.members[static_cast<std::size_t>(index)]; }
  ResultGroup& Group(int g) { return state.result.groups[static_cast<std::size_t>(g)]; }
  const ClassCode& RuleSlot(int g, int s) const {
    return state.loadedRule.slots[static_cast<std::size_t>(g)][static_cast<std::size_t>(s)];
  }
  bool IsVacant(int g, int s) { return Group(g).slots[static_cast<std::size_t>(s)].classIndex < 0; }
  int& InGroup(int g, int cls) {
    return classInGroup[static_cast<std::size_t>(g)][static_cast<std::size_t>(cls)];
  }
  const AccountGroup* AccountOf(int member) const;

  // A participant not yet placed.
  bool Waiting(int member) const;

  // PlaceMember with counting, and the run's own bookkeeping of that placement.
  void Place(int group, int slot, int member);

  // Draws member (or group) numbers modulo `n` until one meets `accept`. Only called once a check
  // without drawing has found that some number below `n` does, so it ends.
  template <typename Accept>
  int DrawUntil(int n, Accept accept) {
    for (;;) {
      const int drawn = random.DrawBelow(n);
      if (accept(drawn)) return drawn;
    }
  }

  template <typename Accept>
  static bool AnyBelow(int n, Accept accept) {
    for (int i = 0; i < n; ++i) {
      if (accept(i)) return true;
    }
    return false;
  }

  // Draws with the full conditions when some number meets them; otherwise with the loosened ones
  // (the class cap dropped for this one placement); the internal-error stop when not even those can be
  // met, since that means the roster disagrees with participatingCount.
  template <typename Full, typename Loose>
  int DrawOrLoosen(int n, Full full, Loose loose) {
    if (AnyBelow(n, full)) return DrawUntil(n, full);
    if (AnyBelow(n, loose)) return DrawUntil(n, loose);
    Stop();
  }
};

// Ceiling of a / b for a >= 0, b > 0.
constexpr int DivideRoundingUp(int a, int b) {
  return (a + b - 1) / b;
}

// Steps of the run, in the order RunGrouping calls them; each gives false after showing its message.
bool ScanMembers(GroupingRun& run);
void SortAccountGroups(GroupingRun& run);
bool PlaceRuleGroups(GroupingRun& run);
void PlaceLeftoversInSolo(GroupingRun& run);
bool FillPartialGroup(GroupingRun& run);
bool PlaceAccountGroups(GroupingRun& run);
void FillBegunGroups(GroupingRun& run, int& open);
void FillEmptyGroups(GroupingRun& run, int& open);
void OrderGroupsByClass(GroupingRun& run);

// The main groups 0 .. fullGroupCount - 1 that are not yet full.
int OpenFullSizeGroups(GroupingRun& run);

}  // namespace tarvo
