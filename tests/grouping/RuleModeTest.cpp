// The grouping run with a user rule: class slots, account-mates, the Solo fallback and the refusals.
#include <gtest/gtest.h>

#include "Messages.h"
#include "grouping/GroupingFixture.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::GroupingFixture;

using RuleMode = GroupingFixture;

// Turns C strings into a std::string vector so it compares directly with what Names returns.
std::vector<std::string> NameList(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

// what labels failure output; rule is tab-separated with CRLF line ends, group name first and then
// one field per slot; participants is the number of WAR members added.
struct RefusedRuleCase {
  const char* what;
  const char* rule;
  int participants;
  std::string message;
};

class RefusedRule : public GroupingFixture, public ::testing::WithParamInterface<RefusedRuleCase> {};

// "Away" is added with the flag false and is not counted: the "nobody participates" case reports 0
// members' groups. Checking every group of both areas proves the refusal comes before any
// placement.
TEST_P(RefusedRule, ShowsItsMessageBeforeAnythingIsPlaced) {
  const RefusedRuleCase& c = GetParam();
  AddMany("WAR", "W", c.participants);
  Add("CLR", "Away", 60, false);
  UseRule(c.rule);
  EXPECT_FALSE(Run()) << c.what;
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{c.message}) << c.what;
  for (int g = 0; g < 2 * state.groupCapacity; ++g) EXPECT_EQ(Group(g).memberCount, 0) << c.what;
}

// 7 members fill two groups (6 and 1), so a rule naming G3 is refused with {2, 3}. With 8 members
// the partial group holds 2, and "G2\t\t\tWAR" asks for its third slot, beyond that remainder.
// Away's CLR does not count as a participant.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedRule,
    ::testing::Values(RefusedRuleCase{"nobody participates", "G1\tWAR\r\nG2\tWAR\r\n", 0,
                                      FormatMessage(msg::kRuleGroupsExceedMembers, {0LL, 2LL})},
                      RefusedRuleCase{"rule has more groups", "G1\tWAR\r\nG3\tWAR\r\n", 7,
                                      FormatMessage(msg::kRuleGroupsExceedMembers, {2LL, 3LL})},
                      RefusedRuleCase{"last group asks beyond the remainder", "G1\tWAR\r\nG2\t\t\tWAR\r\n", 8,
                                      std::string(msg::kRuleGroupContentShort)},
                      RefusedRuleCase{"a class with no participant", "G1\tCLR\tWAR\r\n", 6,
                                      FormatMessage(msg::kRuleClassShort, {"CLR"})}),
    test::CaseName<RefusedRuleCase>);

// 8 members leave a remainder of 2 and "\t\tCLR" asks for slot 2 of 2, which fits; the CLR then
// closes up to slot 0 and the group of two counts as full.
TEST_F(RuleMode, LastGroupWithinTheRemainderIsAcceptedAndClosesUp) {
  AddMany("WAR", "W", 6);
  AddMany("CLR", "C", 2);
  UseRule("G1\tWAR\r\nG2\t\tCLR\r\n");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Group(1).memberCount, 2);
  EXPECT_EQ(Group(1).full, 1);
  EXPECT_EQ(state.members[static_cast<std::size_t>(Group(1).slots[0].memberIndex)].classCode, "CLR");
}

// Xacct holds both classes the rule asks for, so its two members take rule slots 0 and 1 ahead of
// the loners of the same classes, on every seed from 1 to 20.
TEST_F(RuleMode, AccountHoldingTheRulesClassesFillsBothSlots) {
  Add("WAR", "Other");
  Add("WAR", "Xwar", 60, true, "Xacct");
  Add("CLR", "Cother");
  Add("CLR", "Xclr", 60, true, "Xacct");
  AddMany("ENC", "E", 2);
  UseRule("G1\tWAR\tCLR\r\n");
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    ASSERT_TRUE(Run(seed));
    // The two enchanters share a class: their order is the draws'.
    std::vector<std::string> names = Names(0);
    ASSERT_EQ(names.size(), 6u);
    std::sort(names.begin() + 4, names.end());
    EXPECT_EQ(names, NameList({"Xwar", "Xclr", "Other", "Cother", "E1", "E2"})) << seed;
  }
}

// Seven members make one group of six, all six rule slots; placing Xwar would bring Xclr as a
// seventh, so the account cannot fit, and no other WAR exists, so the run is refused naming WAR.
TEST_F(RuleMode, ClassHeldOnlyByAnAccountThatDoesNotFitIsRefused) {
  Add("WAR", "Xwar", 60, true, "Xacct");
  Add("CLR", "Xclr", 60, true, "Xacct");
  AddMany("ENC", "E", 5);
  UseRule("G1\tWAR\tENC\tENC\tENC\tENC\tENC\r\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{FormatMessage(msg::kRuleClassOnlyAccounts, {"WAR"})});
}

// The loner takes the WAR slot, and the account's two members stay together in the partial second
// group (8 members: 6 + 2).
TEST_F(RuleMode, AccountThatDoesNotFitLeavesTheSlotToALoner) {
  Add("WAR", "Loner");
  Add("WAR", "Xwar", 60, true, "Xacct");
  Add("CLR", "Xclr", 60, true, "Xacct");
  AddMany("ENC", "E", 5);
  UseRule("G1\tWAR\tENC\tENC\tENC\tENC\tENC\r\n");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Names(0).front(), "Loner");
  EXPECT_EQ(GroupOf("Xwar"), 1);
  EXPECT_EQ(GroupOf("Xclr"), 1);
}

// 14 members give three groups (6, 6, 2). With rscf 0 only the rule's slots are filled; the other
// 12 go to the Solo area, six per group, leaving groups 1 and 2 empty.
TEST_F(RuleMode, WithoutAutoPlacementTheRestGoesToSoloSixToARow) {
  AddMany("WAR", "W", 4);
  AddMany("CLR", "C", 4);
  AddMany("ENC", "E", 6);
  state.settings.rscf = 0;
  UseRule("G1\t\tWAR\t\tCLR\r\n");
  ASSERT_TRUE(Run(3));
  EXPECT_EQ(state.result.activeGroupCount, 3);
  // The rule's two members close up to the lowest slots.
  EXPECT_EQ(Group(0).memberCount, 2);
  EXPECT_EQ(state.members[static_cast<std::size_t>(Group(0).slots[0].memberIndex)].classCode, "WAR");
  EXPECT_EQ(state.members[static_cast<std::size_t>(Group(0).slots[1].memberIndex)].classCode, "CLR");
  EXPECT_EQ(Group(1).memberCount, 0);
  EXPECT_EQ(Group(2).memberCount, 0);
  // The Solo area starts at index groupCapacity, right after the main groups.
  const int solo = state.groupCapacity;
  EXPECT_EQ(Group(solo).memberCount, 6);
  EXPECT_EQ(Group(solo + 1).memberCount, 6);
  EXPECT_EQ(Group(solo + 2).memberCount, 0);
  // Everyone the rule left, in table order.
  std::vector<std::string> expected;
  for (const Member& member : state.members) {
    if (GroupOf(member.name.View()) != 0) expected.push_back(member.name.Str());
  }
  std::vector<std::string> soloNames = Names(solo);
  std::vector<std::string> second = Names(solo + 1);
  soloNames.insert(soloNames.end(), second.begin(), second.end());
  EXPECT_EQ(soloNames, expected);
  EXPECT_EQ(state.result.groups[static_cast<std::size_t>(solo)].full, 1);
}

// With rscf 1 the 13 members (6, 6, 1) all land in the main groups, and across seeds 1 to 30 the
// rule's slots keep their classes whatever the draws.
TEST_F(RuleMode, WithAutoPlacementRuleSlotsKeepTheirClassesAndEveryoneIsPlaced) {
  AddMany("WAR", "W", 4);
  AddMany("CLR", "C", 4);
  AddMany("ENC", "E", 5);
  state.settings.rscf = 1;
  UseRule("G1\tENC\tCLR\tWAR\r\nG2\tCLR\r\n");
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    ASSERT_TRUE(Run(seed));
    auto classAt = [&](int g, int s) {
      return state.members[static_cast<std::size_t>(Group(g).slots[static_cast<std::size_t>(s)].memberIndex)]
          .classCode.Str();
    };
    EXPECT_EQ(classAt(0, 0), "ENC");
    EXPECT_EQ(classAt(0, 1), "CLR");
    EXPECT_EQ(classAt(0, 2), "WAR");
    EXPECT_EQ(classAt(1, 0), "CLR");
    EXPECT_EQ(Group(0).memberCount + Group(1).memberCount + Group(2).memberCount, 13);
  }
}

// Five clerics in the first rule group and two left over: the clerics' cap in the two open groups is
// four, which the first group already exceeds, and only clerics are waiting for its last slot.
TEST_F(RuleMode, ClassCapThatCannotBeMetInABegunGroupIsDroppedForThatPlacement) {
  AddMany("CLR", "C", 7);
  AddMany("WAR", "W", 5);
  UseRule("G1\tCLR\tCLR\tCLR\tCLR\tCLR\r\nG2\tWAR\tWAR\tWAR\tWAR\tWAR\r\n");
  // 7 clerics and 5 warriors make two full groups: the five warriors all go to G2, so group 0's
  // sixth slot can only take a cleric, on every seed.
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    ASSERT_TRUE(Run(seed)) << seed;
    EXPECT_EQ(Group(0).memberCount, 6);
    EXPECT_EQ(Group(1).memberCount, 6);
    for (const std::string& name : Names(0)) EXPECT_EQ(name[0], 'C') << seed;
  }
}

// The partial group holds only the remainder: an account whose mates would spill into its free slots
// beyond that does not fit it, and the rule slot goes to a member outside any account.
TEST_F(RuleMode, PartialRuleGroupTakesNoMoreThanTheRemainder) {
  // 8 members leave a remainder of 2: Xclr would bring its two Xenc mates, three members in all,
  // so it cannot take G2's CLR slot and its whole account goes to group 0.
  AddMany("WAR", "W", 4);
  Add("CLR", "Xclr", 60, true, "Xacct");
  Add("CLR", "Loner");
  AddMany("ENC", "Xenc", 2, "Xacct");
  UseRule("G1\tWAR\r\nG2\tCLR\r\n");
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    ASSERT_TRUE(Run(seed)) << seed;
    EXPECT_EQ(Group(0).memberCount, 6) << seed;
    EXPECT_EQ(Group(1).memberCount, 2) << seed;
    EXPECT_EQ(Names(1).front(), "Loner") << seed;
    EXPECT_EQ(GroupOf("Xclr"), 0) << seed;
    EXPECT_EQ(GroupOf("Xenc1"), 0) << seed;
    EXPECT_EQ(GroupOf("Xenc2"), 0) << seed;
  }
  // Without a loner of the class, the rule cannot be met.
  std::erase_if(state.members, [](const Member& m) { return m.name == "Loner"; });
  AddMany("WAR", "Extra", 1);
  // Cleared so the check sees only the second run's message.
  reporter.shown.clear();
  EXPECT_FALSE(Run());
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{FormatMessage(msg::kRuleClassOnlyAccounts, {"CLR"})});
}

}  // namespace
}  // namespace tarvo
