// The grouping engine on a roster, a rule, the settings and a seed decoded from the input. Every run
// must end; after a successful one every participant sits exactly once, each group's count matches
// its slots, an account's participants share one main group, and a random run fills every main group
// but the partial one.
#include <map>
#include <set>

#include "FuzzSupport.h"
#include "InputReader.h"
#include "data/ClassTable.h"
#include "grouping/RuleChoice.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tarvo::fuzz {
namespace {

struct InternalErrorStop {};

class ThrowingStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { throw InternalErrorStop{}; }
};

State DecodeState(InputReader& input) {
  State state;
  state.classes = ShippedClasses();
  std::uint8_t flags = input.Byte();
  state.settings.chkf = input.Bit(flags, 0);
  state.settings.brdf = input.Bit(flags, 1);
  state.settings.rscf = input.Bit(flags, 2);
  state.settings.accf = input.Bit(flags, 3);
  state.selectedRuleIndex = input.Bit(flags, 4) ? 2 : (input.Bit(flags, 5) ? 1 : 0);
  state.settings.memMax = 6 + input.Byte() % 150;
  state.groupCapacity = GroupCapacityFor(state.settings.memMax);
  int count = std::min<int>(input.Byte(), state.settings.memMax);
  for (int i = 0; i < count; ++i) {
    std::uint8_t kind = input.Byte();
    Member member;
    member.classCode = state.classes[kind % state.classes.size()].code;
    std::string name = "M";
    for (int n = i; n > 0 || name.size() == 1; n /= 26) name += static_cast<char>('a' + n % 26);
    member.name.Assign(name);
    member.level = static_cast<std::int16_t>(input.Byte() % 101);
    member.participating = (kind & 0x80) ? 0 : 1;
    if (kind & 0x40) member.account.Assign("Acct" + std::to_string((kind >> 4) & 3));
    state.members.push_back(member);
  }
  state.participatingCount = CountParticipants(state.members);
  if (ChosenRule(state).Kind() == RuleKind::kUserRule) {
    UserRule rule;
    rule.name.Assign("Fuzz");
    rule.fileName.Assign("fuzz.txt");
    state.rules.push_back(rule);
  }
  return state;
}

// The rule file the engine reads: up to ten groups of six slots.
std::string DecodeRule(InputReader& input, const State& state) {
  std::string text;
  int groups = input.Byte() % 11;
  for (int g = 0; g < groups; ++g) {
    text += "G" + std::to_string(g + 1) + "\t";
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      std::uint8_t slot = input.Byte();
      if (slot % 3 != 0) text += state.classes[1 + slot % (state.classes.size() - 1)].code.Str();
      text += "\t";
    }
    text += "\r\n";
  }
  return text;
}

void CheckResult(const State& state) {
  std::map<int, int> seats;
  std::map<std::string, std::set<int>> accountGroups;
  for (int g = 0; g < 2 * state.groupCapacity; ++g) {
    const ResultGroup& group = state.result.groups[static_cast<std::size_t>(g)];
    int filled = 0;
    for (const ResultSlot& slot : group.slots) {
      if (slot.label.Empty()) continue;
      ++filled;
      TARVO_FUZZ_REQUIRE(slot.memberIndex >= 0 && slot.memberIndex < static_cast<int>(state.members.size()));
      ++seats[slot.memberIndex];
      const Member& member = state.members[static_cast<std::size_t>(slot.memberIndex)];
      if (g < state.groupCapacity && !member.account.Empty()) accountGroups[member.account.Str()].insert(g);
    }
    TARVO_FUZZ_REQUIRE(filled == group.memberCount);
  }
  for (int m = 0; m < static_cast<int>(state.members.size()); ++m) {
    TARVO_FUZZ_REQUIRE(seats[m] == (state.members[static_cast<std::size_t>(m)].participating ? 1 : 0));
  }
  if (state.settings.accf) {
    for (const auto& [account, groups] : accountGroups) TARVO_FUZZ_REQUIRE(groups.size() == 1);
  }
  if (ChosenRule(state).Kind() == RuleKind::kRandom) {
    const GroupingResult& result = state.result;
    for (int g = 0; g < result.activeGroupCount; ++g) {
      bool partial = result.remainder > 0 && g == result.activeGroupCount - 1;
      TARVO_FUZZ_REQUIRE(result.groups[static_cast<std::size_t>(g)].memberCount ==
                         (partial ? result.remainder : 6));
    }
  }
}

}  // namespace
}  // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static test::TempDir directory;
  fuzz::InputReader input(data, size);
  State state = fuzz::DecodeState(input);
  state.dataDirectory = directory.Path();
  directory.Write("fuzz.txt", fuzz::DecodeRule(input, state));
  FixedSeed seed(input.Word());
  fuzz::ThrowingStop stop;
  test::RecordingReporter reporter;
  try {
    if (RunChosenGrouping(state, reporter, seed, stop)) fuzz::CheckResult(state);
  } catch (const fuzz::InternalErrorStop&) {
    // The engine's own stop for a contradiction it cannot place around: it ended, which is what counts.
  }
  return 0;
}
