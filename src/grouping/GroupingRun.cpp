// The run's working state, the member scan and the account groups.
#include "grouping/GroupingRun.h"

#include <algorithm>
#include <utility>

#include "Messages.h"
#include "data/ClassTable.h"
#include "grouping/ResultPlacement.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {

// Sizes every per-class and per-member table from the class table and roster as they stand now.
// classInGroup is left empty here, so Place adds nothing per group for any group that has no row
// in it.
GroupingRun::GroupingRun(State& runState, Reporter& runReporter, FatalStop& runFatal)
    : state(runState), reporter(runReporter), fatal(runFatal) {
  const std::size_t classes = state.classes.size();
  // -1 marks a class with no member in the roster. ScanMembers overwrites it with the lowest table
  // index of that class.
  firstMember.assign(classes, -1);
  classTotal.assign(classes, 0);
  classParticipants.assign(classes, 0);
  classUnplaced.assign(classes, 0);
  const std::size_t members = state.members.size();
  // Stays -1 until ScanMembers resolves the member's class. Place indexes classUnplaced with it,
  // so no placement may come before the scan.
  memberClass.assign(members, -1);
  placed.assign(members, 0);
  accountOf.assign(members, kNoAccount);
}

bool GroupingRun::Fail(std::string_view text) {
  reporter.Show(MessageKind::kWarning, text);
  return false;
}

// member must be a valid table index. The pointer refers into accounts and stays good only while
// that vector is not resized.
const AccountGroup* GroupingRun::AccountOf(int member) const {
  const int account = accountOf[static_cast<std::size_t>(member)];
  return account == kNoAccount ? nullptr : &accounts[static_cast<std::size_t>(account)];
}

bool GroupingRun::Waiting(int member) const {
  return placed[static_cast<std::size_t>(member)] == 0 && MemberAt(member).participating != 0;
}

// Writes the slot with counting, then keeps the run's tallies in step. The member is marked
// placed, the per-group class count grows only for a group that has a row in classInGroup, and the
// class's unplaced count drops by one.
void GroupingRun::Place(int group, int slot, int member) {
  PlaceMember(state, group, slot, member, true);
  placed[static_cast<std::size_t>(member)] = 1;
  const int cls = memberClass[static_cast<std::size_t>(member)];
  if (group < static_cast<int>(classInGroup.size())) ++InGroup(group, cls);
  --classUnplaced[static_cast<std::size_t>(cls)];
}

namespace {

// Opens the account group of `first` and gathers the later participants of the same account. False
// (after the message) when more than a group's worth share it.
bool GatherAccount(GroupingRun& run, int first) {
  // name views the roster's own bytes, so the group stays meaningful only while state.members is
  // unchanged.
  const std::string_view name = run.MemberAt(first).account.View();
  AccountGroup account{name, {first}};
  // Only later members are examined, because an earlier participant of this account would already
  // have opened it during ScanMembers.
  for (int later = first + 1; later < run.MemberTotal(); ++later) {
    const Member& member = run.MemberAt(later);
    if (member.participating == 0 || member.account.View() != name) continue;
    // With six slots a group, the seventh participant sharing the name brings the failure;
    // non-participants never count toward the limit.
    if (static_cast<int>(account.members.size()) == kSlotsPerGroup) {
      const std::string shown = Cp932ToUtf8Lossy(name);
      return run.Fail(FormatMessage(msg::kAccountOverGroupSize,
                                    {std::string_view(shown), static_cast<long long>(kSlotsPerGroup)}));
    }
    account.members.push_back(later);
  }
  // One participant alone on an account forms no group.
  if (account.members.size() > 1) run.accounts.push_back(std::move(account));
  return true;
}

// Linear search by name over the groups opened so far. A lone participant opens none, but
// GatherAccount found no later participant sharing its name, so it is never gathered twice.
bool AccountOpened(const GroupingRun& run, std::string_view name) {
  return std::any_of(run.accounts.begin(), run.accounts.end(),
                     [&](const AccountGroup& account) { return account.name == name; });
}

}  // namespace

bool ScanMembers(GroupingRun& run) {
  for (int i = 0; i < run.MemberTotal(); ++i) {
    const Member& member = run.MemberAt(i);
    // Every member, participating or not, must have a class in the table; the first unknown code
    // stops the whole scan with its message.
    const int cls = FindClass(run.state.classes, member.classCode.View(), 0);
    if (cls == kClassNotFound) {
      const std::string shown = Cp932ToUtf8Lossy(member.classCode.View());
      return run.Fail(FormatMessage(msg::kMemberClassInvalid, {std::string_view(shown)}));
    }
    const auto c = static_cast<std::size_t>(cls);
    run.memberClass[static_cast<std::size_t>(i)] = cls;
    // classTotal counts every member of the class, and the first one met, which has the lowest
    // table index, becomes firstMember.
    if (run.classTotal[c]++ == 0) run.firstMember[c] = i;
    if (member.participating == 0) continue;
    ++run.classParticipants[c];
    ++run.classUnplaced[c];
    // Account groups form only when the accf setting is nonzero; a member with an empty account
    // always stays single.
    if (run.state.settings.accf == 0 || member.account.Empty()) continue;
    if (AccountOpened(run, member.account.View())) continue;
    if (!GatherAccount(run, i)) return false;
  }
  return true;
}

void SortAccountGroups(GroupingRun& run) {
  // Largest first; among equal sizes the earlier group keeps the lead, which the draws depend on.
  std::vector<AccountGroup>& accounts = run.accounts;
  // Selection pass: for each position p, the first strictly largest remaining group is swapped
  // into p, since a later equal size does not replace it. Sizes 2, 3, 3 become 3, 2, 3 and then 3,
  // 3, 2.
  for (std::size_t p = 0; p + 1 < accounts.size(); ++p) {
    std::size_t best = p;
    for (std::size_t q = p + 1; q < accounts.size(); ++q) {
      if (accounts[best].members.size() < accounts[q].members.size()) best = q;
    }
    if (best != p) std::swap(accounts[p], accounts[best]);
  }
  // accountOf is filled only after the sort, because the swaps change each group's index.
  for (std::size_t a = 0; a < accounts.size(); ++a) {
    for (int member : accounts[a].members)
      run.accountOf[static_cast<std::size_t>(member)] = static_cast<int>(a);
  }
}

// Looks only at the first fullGroupCount groups and counts those whose full flag is still 0.
int OpenFullSizeGroups(GroupingRun& run) {
  int open = 0;
  for (int g = 0; g < run.state.result.fullGroupCount; ++g) {
    if (run.Group(g).full == 0) ++open;
  }
  return open;
}

}  // namespace tarvo
