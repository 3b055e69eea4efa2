// The user rule's class slots: each is filled with a participant of its class, account-mates first,
// and an account's other characters follow it into the same group.
#include <array>
#include <optional>

#include "Messages.h"
#include "data/ClassTable.h"
#include "grouping/GroupingRun.h"
#include "grouping/ResultPlacement.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

std::string WithCode(std::string_view pattern, const ClassCode& code) {
  const std::string shown = Cp932ToUtf8Lossy(code.View());
  return FormatMessage(pattern, {std::string_view(shown)});
}

bool LastRuleGroupAsksBeyondRemainder(GroupingRun& run, int lastGroup) {
  for (int s = run.state.result.remainder; s < kSlotsPerGroup; ++s) {
    if (!run.RuleSlot(lastGroup, s).Empty()) return true;
  }
  return false;
}

// The slots a rule group may fill: all six, but only the remainder in the partial group. The rule's
// class slots there already lie below the remainder; account-mates must not spill past it, or the
// partial group would hold more than its share and a group of six would be left short.
int UsableSlots(GroupingRun& run, int g) {
  const GroupingResult& result = run.state.result;
  const bool partial = result.remainder > 0 && g == result.activeGroupCount - 1;
  return partial ? result.remainder : kSlotsPerGroup;
}

// Whether the whole account fits group g: each character takes a vacant class slot of its own class
// (lowest first, one each), and those left over need as many vacant free slots.
bool AccountFits(GroupingRun& run, const AccountGroup& account, int g) {
  int freeSlots = 0;
  for (int s = 0; s < UsableSlots(run, g); ++s) {
    if (run.RuleSlot(g, s).Empty() && run.IsVacant(g, s)) ++freeSlots;
  }
  std::array<bool, kSlotsPerGroup> claimed{};
  int misfits = 0;
  for (int member : account.members) {
    const std::string_view code = run.MemberAt(member).classCode.View();
    int slot = 0;
    while (slot < kSlotsPerGroup && (claimed[static_cast<std::size_t>(slot)] || !run.IsVacant(g, slot) ||
                                     run.RuleSlot(g, slot) != code)) {
      ++slot;
    }
    if (slot < kSlotsPerGroup) {
      claimed[static_cast<std::size_t>(slot)] = true;
    } else {
      ++misfits;
    }
  }
  return misfits <= freeSlots;
}

bool Acceptable(GroupingRun& run, int member, int g) {
  if (!run.Waiting(member)) return false;
  const AccountGroup* account = run.AccountOf(member);
  return account == nullptr || AccountFits(run, *account, g);
}

std::optional<int> AccountCandidate(GroupingRun& run, int cls, int g) {
  for (const AccountGroup& account : run.accounts) {
    for (int member : account.members) {
      if (run.memberClass[static_cast<std::size_t>(member)] == cls && Acceptable(run, member, g))
        return member;
    }
  }
  return std::nullopt;
}

// Whether the class still has a participant outside every account group, which the random phase is
// then sure to draw in the end.
bool HasUnplacedLoner(GroupingRun& run, int cls) {
  const auto c = static_cast<std::size_t>(cls);
  for (int m = run.firstMember[c]; m < run.firstMember[c] + run.classTotal[c]; ++m) {
    if (run.Waiting(m) && run.AccountOf(m) == nullptr) return true;
  }
  return false;
}

std::optional<int> FindCandidate(GroupingRun& run, int cls, int g, const ClassCode& code) {
  if (std::optional<int> member = AccountCandidate(run, cls, g)) return member;
  if (!HasUnplacedLoner(run, cls)) {
    run.Fail(WithCode(msg::kRuleClassOnlyAccounts, code));
    return std::nullopt;
  }
  const auto c = static_cast<std::size_t>(cls);
  const int first = run.firstMember[c];
  return first +
         run.DrawUntil(run.classTotal[c], [&](int offset) { return Acceptable(run, first + offset, g); });
}

int LowestVacantFreeSlot(GroupingRun& run, int g) {
  for (int s = 0; s < UsableSlots(run, g); ++s) {
    if (run.RuleSlot(g, s).Empty() && run.IsVacant(g, s)) return s;
  }
  return -1;
}

// The candidate's account-mates join group g: into the class slots of their own class first, then
// into the free slots.
void PlaceMates(GroupingRun& run, const AccountGroup& account, int g) {
  for (int t = 0; t < kSlotsPerGroup; ++t) {
    const ClassCode& code = run.RuleSlot(g, t);
    if (code.Empty() || !run.IsVacant(g, t)) continue;
    for (int mate : account.members) {
      if (run.placed[static_cast<std::size_t>(mate)] == 0 && run.MemberAt(mate).classCode == code.View()) {
        run.Place(g, t, mate);
        break;
      }
    }
  }
  if (run.Group(g).full != 0) return;
  for (int mate : account.members) {
    if (run.placed[static_cast<std::size_t>(mate)] != 0) continue;
    const int slot = LowestVacantFreeSlot(run, g);
    if (slot >= 0) run.Place(g, slot, mate);
  }
}

bool FillRuleSlot(GroupingRun& run, int g, int s) {
  const ClassCode& code = run.RuleSlot(g, s);
  if (code.Empty() || !run.IsVacant(g, s)) return true;
  const int cls = FindClass(run.state.classes, code.View(), 0);
  if (cls == kClassNotFound) return run.Fail(WithCode(msg::kRuleClassInvalid, code));
  if (run.classUnplaced[static_cast<std::size_t>(cls)] < 1)
    return run.Fail(WithCode(msg::kRuleClassShort, code));
  const std::optional<int> candidate = FindCandidate(run, cls, g, code);
  if (!candidate) return false;
  run.Place(g, s, *candidate);
  if (const AccountGroup* account = run.AccountOf(*candidate)) PlaceMates(run, *account, g);
  return true;
}

// A rule group left short keeps its members together in its lowest slots.
void CloseGaps(GroupingRun& run, int g) {
  ResultGroup& group = run.Group(g);
  if (group.full != 0 || group.memberCount < 1) return;
  std::size_t next = 0;
  for (std::size_t s = 0; s < group.slots.size(); ++s) {
    if (group.slots[s].classIndex < 0) continue;
    if (s != next) {
      group.slots[next] = group.slots[s];
      group.slots[s] = ResultSlot{};
    }
    ++next;
  }
}

}  // namespace

bool PlaceRuleGroups(GroupingRun& run) {
  const GroupingResult& result = run.state.result;
  const int ruleGroups = run.state.loadedRule.lastGroup + 1;
  if (ruleGroups > result.activeGroupCount) {
    return run.Fail(
        FormatMessage(msg::kRuleGroupsExceedMembers,
                      {static_cast<long long>(result.activeGroupCount), static_cast<long long>(ruleGroups)}));
  }
  if (ruleGroups == result.activeGroupCount && result.remainder > 0 &&
      LastRuleGroupAsksBeyondRemainder(run, ruleGroups - 1)) {
    return run.Fail(msg::kRuleGroupContentShort);
  }
  for (int g = 0; g < ruleGroups; ++g) {
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      if (!FillRuleSlot(run, g, s)) return false;
    }
    CloseGaps(run, g);
  }
  return true;
}

void PlaceLeftoversInSolo(GroupingRun& run) {
  const int capacity = ResultGroupCapacity(run.state);
  int placedInSolo = 0;
  for (int m = 0; m < run.MemberTotal(); ++m) {
    if (!run.Waiting(m)) continue;
    // More leftovers than Solo cells means participatingCount disagrees with the roster.
    if (placedInSolo == capacity * kSlotsPerGroup) run.Stop();
    run.Place(capacity + placedInSolo / kSlotsPerGroup, placedInSolo % kSlotsPerGroup, m);
    ++placedInSolo;
  }
}

}  // namespace tarvo
