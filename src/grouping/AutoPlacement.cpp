// Auto-placement: the partial group, the account groups, the groups already begun, everybody else, and
// the class order inside each group.
#include <algorithm>

#include "Messages.h"
#include "grouping/GroupingRun.h"

namespace tarvo {
namespace {

// A member with no account counts as a group of one.
int AccountSize(const AccountGroup* account) {
  return account ? static_cast<int>(account->members.size()) : 1;
}

// Returns -1 when every slot of the group is taken.
int LowestVacantSlot(GroupingRun& run, int g) {
  for (int s = 0; s < kSlotsPerGroup; ++s) {
    if (run.IsVacant(g, s)) return s;
  }
  return -1;
}

}  // namespace

// The partial group is the last active group, and only its first remainder slots are filled. Each
// vacant slot k takes a drawn waiting member whose whole account fits in the remaining remainder -
// k slots. An account's members go into consecutive slots from k. For example, with remainder 4
// and slot 1 vacant, there is room for 3, so an account of three fills slots 1 to 3.
bool FillPartialGroup(GroupingRun& run) {
  const int remainder = run.state.result.remainder;
  // Zero remainder means every active group is full-size.
  if (remainder <= 0) return true;
  const int partial = run.state.result.activeGroupCount - 1;
  for (int k = 0; k < remainder;) {
    if (!run.IsVacant(partial, k)) {
      ++k;
      continue;
    }
    const int room = remainder - k;
    auto fits = [&](int m) { return run.Waiting(m) && AccountSize(run.AccountOf(m)) <= room; };
    if (!GroupingRun::AnyBelow(run.MemberTotal(), fits)) {
      // Only accounts too large for the room left are waiting, so the partial group can never be
      // completed: the same refusal as an account that finds no group with room.
      if (GroupingRun::AnyBelow(run.MemberTotal(), [&](int m) { return run.Waiting(m); })) {
        return run.Fail(msg::kAccountNoRoom);
      }
      // Slots are still vacant but nobody at all is waiting.
      run.Stop();
    }
    const int drawn = run.DrawUntil(run.MemberTotal(), fits);
    if (const AccountGroup* account = run.AccountOf(drawn)) {
      for (int mate : account->members) run.Place(partial, k++, mate);
    } else {
      run.Place(partial, k++, drawn);
    }
  }
  // The partial group has no slots beyond the remainder, so it counts as full once these are
  // taken.
  run.Group(partial).full = 1;
  return true;
}

// Accounts go whole into full-size groups that still have room for all of their members. When no
// group has room, the run fails. When exactly one group has room, that group is taken directly.
// Otherwise a group is drawn from those with room.
bool PlaceAccountGroups(GroupingRun& run) {
  const int fullGroups = run.state.result.fullGroupCount;
  for (const AccountGroup& account : run.accounts) {
    // Accounts are placed as a whole, so a placed first member means FillPartialGroup already took
    // this account.
    if (run.placed[static_cast<std::size_t>(account.members.front())] != 0) continue;
    const int size = static_cast<int>(account.members.size());
    auto hasRoom = [&](int g) { return kSlotsPerGroup - run.Group(g).memberCount >= size; };
    int candidates = 0;
    for (int g = 0; g < fullGroups; ++g) candidates += hasRoom(g) ? 1 : 0;
    if (candidates == 0) return run.Fail(msg::kAccountNoRoom);
    int target = 0;
    if (candidates == 1) {
      while (!hasRoom(target)) ++target;
    } else {
      target = run.DrawUntil(fullGroups, hasRoom);
    }
    for (int mate : account.members) {
      // A mate that is already placed keeps its place.
      if (run.placed[static_cast<std::size_t>(mate)] == 0)
        run.Place(target, LowestVacantSlot(run, target), mate);
    }
  }
  return true;
}

// Fills every vacant slot of each full-size group that has members but is not full. A member is
// preferred when its class has fewer than ceil(classParticipants / open) members in that group,
// and DrawOrLoosen falls back to any waiting member. For example, 7 participants of a class with 3
// open groups gives a cap of 3. Because open drops after each group, the cap rises for later
// groups, and FillEmptyGroups continues from the same count.
void FillBegunGroups(GroupingRun& run, int& open) {
  for (int g = 0; g < run.state.result.fullGroupCount; ++g) {
    if (run.Group(g).full != 0 || run.Group(g).memberCount <= 0) continue;
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      if (!run.IsVacant(g, s)) continue;
      auto waiting = [&](int m) { return run.Waiting(m); };
      auto underCap = [&](int m) {
        const int cls = run.memberClass[static_cast<std::size_t>(m)];
        const int cap = DivideRoundingUp(run.classParticipants[static_cast<std::size_t>(cls)], open);
        return run.Waiting(m) && run.InGroup(g, cls) < cap;
      };
      run.Place(g, s, run.DrawOrLoosen(run.MemberTotal(), underCap, waiting));
    }
    --open;
  }
}

namespace {

struct EmptyGroupFill {
  std::vector<int> fill;  // members placed into each group in this step; 6 once the group is full
  // lastClass detects when the class changes in the class-sorted member order; cap is the
  // per-group limit for that class, worked out at that moment.
  int lastClass = -1;
  int cap = 1;
};

// Returns the lowest fill of any full-size group that is not yet full, or kSlotsPerGroup when all
// are full.
int SmallestOpenFill(GroupingRun& run, const EmptyGroupFill& step) {
  int smallest = kSlotsPerGroup;
  for (int g = 0; g < run.state.result.fullGroupCount; ++g) {
    if (run.Group(g).full == 0) smallest = std::min(smallest, step.fill[static_cast<std::size_t>(g)]);
  }
  return smallest;
}

// Members arrive sorted by class, so cap is worked out again only when the class changes:
// ceil(classUnplaced / open), for example 5 unplaced with 2 open gives 3. With chkf set and brdf
// clear, only groups at the lowest fill take members, which spreads them round-robin. The cap then
// applies to every class; with brdf set it applies only to brdClass. When no group passes the cap,
// DrawOrLoosen drops it.
void PlaceInEmptyGroup(GroupingRun& run, EmptyGroupFill& step, int member, int& open) {
  const Settings& settings = run.state.settings;
  const int cls = run.memberClass[static_cast<std::size_t>(member)];
  if (cls != step.lastClass) {
    if (open <= 0) run.Stop();
    step.lastClass = cls;
    step.cap = DivideRoundingUp(run.classUnplaced[static_cast<std::size_t>(cls)], open);
  }
  const bool evenFill = settings.chkf != 0 && settings.brdf == 0;
  const int limit = evenFill ? SmallestOpenFill(run, step) : kSlotsPerGroup;
  const bool capped = settings.chkf != 0 && (settings.brdf == 0 || cls == run.brdClass);
  auto takes = [&](int g) {
    return run.Group(g).full == 0 && step.fill[static_cast<std::size_t>(g)] <= limit;
  };
  auto takesUnderCap = [&](int g) { return takes(g) && (!capped || run.InGroup(g, cls) < step.cap); };
  const int g = run.DrawOrLoosen(run.state.result.fullGroupCount, takesUnderCap, takes);
  // Empty groups fill from the front, so the next free slot is memberCount.
  run.Place(g, run.Group(g).memberCount, member);
  ++step.fill[static_cast<std::size_t>(g)];
  if (run.Group(g).full == 0) return;
  // Setting fill to kSlotsPerGroup keeps a full group from holding down the even-fill limit.
  step.fill[static_cast<std::size_t>(g)] = kSlotsPerGroup;
  if (--open < 0) run.Stop();
}

}  // namespace

void FillEmptyGroups(GroupingRun& run, int& open) {
  EmptyGroupFill step;
  // fill has one entry per full-size group, clamped at zero so a negative count gives an empty
  // vector.
  step.fill.assign(static_cast<std::size_t>(std::max(run.state.result.fullGroupCount, 0)), 0);
  for (int m = 0; m < run.MemberTotal(); ++m) {
    if (run.Waiting(m)) PlaceInEmptyGroup(run, step, m, open);
  }
}

void OrderGroupsByClass(GroupingRun& run) {
  // Members in class slots keep their places; the others are put in class-table order by a selection
  // sort in which the first of equal classes wins.
  for (int g = 0; g < run.state.result.activeGroupCount; ++g) {
    ResultGroup& group = run.Group(g);
    const int n = std::min(static_cast<int>(group.memberCount), kSlotsPerGroup);
    // Example: classes [3, 1, 2] with a rule member in slot 1. At p = 0 only q = 2 is compared, 3
    // > 2, so slots 0 and 2 swap to give [2, 1, 3].
    for (int p = 0; p + 1 < n; ++p) {
      if (!run.RuleSlot(g, p).Empty()) continue;
      int best = p;
      for (int q = p + 1; q < n; ++q) {
        if (!run.RuleSlot(g, q).Empty()) continue;
        if (group.slots[static_cast<std::size_t>(best)].classIndex >
            group.slots[static_cast<std::size_t>(q)].classIndex) {
          best = q;
        }
      }
      if (best != p)
        std::swap(group.slots[static_cast<std::size_t>(p)], group.slots[static_cast<std::size_t>(best)]);
    }
  }
}

}  // namespace tarvo
