// The grouping run in random mode: counts, draws, account groups, class balancing and every refusal.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Messages.h"
#include "grouping/GroupingFixture.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::GroupingFixture;
using test::InternalErrorStopped;

using RandomMode = GroupingFixture;

// Turns literal names into the string vector that Names(g) returns, so EXPECT_EQ can compare the
// two directly.
std::vector<std::string> NameList(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

// With only a non-participant on the roster, the run still succeeds without a message, and every
// count stays at zero.
TEST_F(RandomMode, NobodyParticipatingGivesAnEmptyResult) {
  Add("WAR", "Idle", 60, false);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_EQ(state.result.activeGroupCount, 0);
  EXPECT_EQ(state.result.fullGroupCount, 0);
  EXPECT_EQ(state.result.remainder, 0);
}

// Thirteen participants give 13 = 2 * 6 + 1: two full groups and a third group holding the
// remainder of one, which still reports full as 1. The resting rogue is in no group.
TEST_F(RandomMode, ThirteenParticipantsMakeTwoFullGroupsAndOneOfOne) {
  AddMany("WAR", "War", 5);
  AddMany("CLR", "Clr", 4);
  AddMany("ENC", "Enc", 4);
  Add("ROG", "Resting", 50, false);
  ASSERT_TRUE(Run());
  EXPECT_EQ(state.result.activeGroupCount, 3);
  EXPECT_EQ(state.result.fullGroupCount, 2);
  EXPECT_EQ(state.result.remainder, 1);
  for (int g : {0, 1}) {
    EXPECT_EQ(Group(g).memberCount, 6) << g;
    EXPECT_EQ(Group(g).full, 1) << g;
  }
  EXPECT_EQ(Group(2).memberCount, 1);
  EXPECT_EQ(Group(2).full, 1);
  EXPECT_EQ(GroupOf("Resting"), -1);
}

// Hand-worked draws of the generator seeded with 1: 41, 18467, 6334, 26500, 19169, 15724, 11478, ...
TEST_F(RandomMode, PartialGroupDrawsMembersModuloTheRosterSize) {
  Add("WAR", "First");
  Add("WAR", "Second");
  ASSERT_TRUE(Run(1));
  // 41 % 2 takes Second; 18467 % 2 draws Second again, already placed; 6334 % 2 takes First.
  EXPECT_EQ(Names(0), NameList({"Second", "First"}));
}

TEST_F(RandomMode, EmptyGroupsAreChosenOneDrawPerTryInTableOrder) {
  // Twelve participants make exactly two full groups, and chkf is cleared, so placement here
  // depends only on the group draws, taken modulo 2.
  AddMany("WAR", "W", 12);
  state.settings.chkf = 0;
  ASSERT_TRUE(Run(1));
  // Draws modulo 2 give groups 1 1 0 0 1 0 0 0 0 (0 is full: redrawn) 1 1 1.
  EXPECT_EQ(Names(0), NameList({"W3", "W4", "W6", "W7", "W8", "W9"}));
  EXPECT_EQ(Names(1), NameList({"W1", "W2", "W5", "W10", "W11", "W12"}));
}

// Each seed runs twice on the same state, and group 0 must come out the same both times, so a run
// must rebuild its result from scratch. Across the 20 seeds, at least two different group-0
// line-ups must appear.
TEST_F(RandomMode, SameSeedSameGroupsAndTheSeedMatters) {
  AddMany("WAR", "W", 5);
  AddMany("CLR", "C", 5);
  AddMany("BRD", "B", 5);
  AddMany("ENC", "E", 5);
  std::set<std::vector<std::string>> outcomes;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    ASSERT_TRUE(Run(seed));
    std::vector<std::string> first = Names(0);
    ASSERT_TRUE(Run(seed));
    EXPECT_EQ(Names(0), first) << seed;
    outcomes.insert(first);
  }
  EXPECT_GT(outcomes.size(), 1u);
}

// The encounters are added first, yet within each of the two full groups the slots must be in
// non-decreasing classIndex order.
TEST_F(RandomMode, GroupsAreInClassOrderInside) {
  AddMany("ENC", "E", 4);
  AddMany("WAR", "W", 4);
  AddMany("CLR", "C", 4);
  ASSERT_TRUE(Run(9));
  for (int g = 0; g < 2; ++g) {
    for (int s = 1; s < 6; ++s) EXPECT_LE(Group(g).slots[s - 1].classIndex, Group(g).slots[s].classIndex);
  }
}

// Seven participants share "Owner", one more than a group of six holds. The message names the
// account and the limit 6, and nobody, on that account or off it, is placed.
TEST_F(RandomMode, SevenParticipantsOnOneAccountAreRefusedBeforeAnythingIsPlaced) {
  AddMany("WAR", "Alt", 7, "Owner");
  AddMany("CLR", "C", 5);
  EXPECT_FALSE(Run());
  EXPECT_EQ(reporter.Texts(),
            std::vector<std::string>{FormatMessage(msg::kAccountOverGroupSize, {"Owner", 6LL})});
  EXPECT_EQ(GroupOf("Alt1"), -1);
  EXPECT_EQ(GroupOf("C1"), -1);

  state.settings.accf = 0;  // the account names no longer matter
  // Texts() would still hold the earlier refusal, so the recorded messages are cleared before the
  // second run.
  reporter.shown.clear();
  EXPECT_TRUE(Run());
  EXPECT_TRUE(reporter.shown.empty());
}

// Counting only participants, "Owner" has six, which is exactly the limit, so the run goes ahead
// without a message.
TEST_F(RandomMode, NonParticipantsOnAnAccountDoNotCount) {
  AddMany("WAR", "Alt", 6, "Owner");
  Add("CLR", "Offline", 60, false, "Owner");
  EXPECT_TRUE(Run());
  EXPECT_TRUE(reporter.shown.empty());
}

TEST_F(RandomMode, AccountLargerThanThePartialGroupGoesToAFullSizeGroup) {
  AddMany("WAR", "Acc", 3, "Shared");
  // A three-member account cannot fit into the partial group of two, so on every one of 40 seeds
  // all three must land in group 0.
  AddMany("CLR", "C", 5);  // 8 participants: one group of six and a partial group of two
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    ASSERT_TRUE(Run(seed)) << seed;
    EXPECT_EQ(GroupOf("Acc1"), 0) << seed;
    EXPECT_EQ(GroupOf("Acc2"), 0) << seed;
    EXPECT_EQ(GroupOf("Acc3"), 0) << seed;
  }
}

TEST_F(RandomMode, AccountsTogetherAcrossManySeeds) {
  // Seventeen participants make two full groups and a partial group of five. The pair and the trio
  // must each share one group on all 60 seeds.
  AddMany("WAR", "Pair", 2, "Duo");
  AddMany("CLR", "Trio", 3, "Trio");
  AddMany("ENC", "E", 8);
  AddMany("BRD", "B", 4);
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    ASSERT_TRUE(Run(seed)) << seed;
    EXPECT_EQ(GroupOf("Pair1"), GroupOf("Pair2")) << seed;
    EXPECT_EQ(GroupOf("Trio1"), GroupOf("Trio3")) << seed;
    EXPECT_EQ(GroupOf("Trio2"), GroupOf("Trio3")) << seed;
  }
}

// Each entry of accountSizes adds that many warriors on one account; loners are class CLR
// participants with no account.
struct NoRoomCase {
  const char* what;
  std::vector<int> accountSizes;
  int loners;
};

class AccountsWithoutRoom : public GroupingFixture, public ::testing::WithParamInterface<NoRoomCase> {};

TEST_P(AccountsWithoutRoom, AreRefusedWithTheAccountMessage) {
  const NoRoomCase& c = GetParam();
  for (std::size_t a = 0; a < c.accountSizes.size(); ++a) {
    // The name "AcctA", "AcctB", ... serves both as the member-name prefix and as the account.
    const std::string account = "Acct" + std::string(1, static_cast<char>('A' + a));
    AddMany("WAR", account, c.accountSizes[a], account);
  }
  AddMany("CLR", "Loner", c.loners);
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    // Cleared before each seed so that every run has to produce exactly one no-room message of its
    // own.
    reporter.shown.clear();
    EXPECT_FALSE(Run(seed)) << c.what;
    EXPECT_EQ(reporter.Texts(), std::vector<std::string>{std::string(msg::kAccountNoRoom)}) << c.what;
  }
}

// Four plus three and four plus four both exceed six, so with twelve participants in two groups,
// no group can take two accounts. The third account, or the loner's group, is then left without
// room.
INSTANTIATE_TEST_SUITE_P(
    Rosters, AccountsWithoutRoom,
    ::testing::Values(NoRoomCase{"three accounts of four, two groups", {4, 4, 4}, 0},
                      NoRoomCase{"accounts of four, four and three, two groups", {4, 4, 3}, 1},
                      // The partial group of two can take neither account: only accounts remain for it.
                      NoRoomCase{"two accounts of four, partial group of two", {4, 4}, 0}),
    test::CaseName<NoRoomCase>);

// Twelve participants fill two groups. With chkf on and brdf off, the four warriors must split two
// and two on every seed.
TEST_F(RandomMode, BalancingSplitsAClassAcrossTheGroups) {
  AddMany("WAR", "W", 4);
  AddMany("CLR", "C", 3);
  AddMany("ENC", "E", 5);
  state.settings.chkf = 1;
  state.settings.brdf = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    ASSERT_TRUE(Run(seed));
    std::map<int, int> warriors;
    for (int i = 1; i <= 4; ++i) ++warriors[GroupOf(test::Numbered("W", i))];
    EXPECT_EQ(warriors, (std::map<int, int>{{0, 2}, {1, 2}})) << seed;
  }
}

TEST_F(RandomMode, WithoutABardClassBardOnlyBalancingCapsNoClass) {
  // The BRD entry is removed from the class table, so the shipped classes contain no bard class
  // for brdf to act on.
  std::erase_if(state.classes, [](const ClassEntry& entry) { return entry.code == "BRD"; });
  AddMany("WAR", "W", 10);
  AddMany("CLR", "C", 2);
  state.settings.chkf = 1;
  state.settings.brdf = 1;
  std::set<int> largestWarriorShare;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    ASSERT_TRUE(Run(seed));
    std::map<int, int> warriors;
    for (int i = 1; i <= 10; ++i) ++warriors[GroupOf(test::Numbered("W", i))];
    // The larger warrior share of the two groups is kept for each seed; the set collects every
    // share seen over the 40 seeds.
    largestWarriorShare.insert(std::max(warriors[0], warriors[1]));
  }
  // Uncapped, the warriors sometimes fill a whole group; capped at five they never could.
  EXPECT_TRUE(largestWarriorShare.count(6));
}

// Bard-only balancing with 8 WAR and 4 BRD: when the warriors split five to three, the bards' cap of
// two is never recomputed after the first group fills, and three bards are left for one group.
TEST_F(RandomMode, BardCapThatCannotBeMetIsDroppedForThatPlacement) {
  AddMany("WAR", "W", 8);
  AddMany("BRD", "B", 4);
  state.settings.chkf = 1;
  state.settings.brdf = 1;
  // A group holding three bards shows that the cap of two was dropped for that placement. Even
  // then, every bard must be seated, which is why no bard may map to -1.
  int seedsNeedingTheDrop = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    ASSERT_TRUE(Run(seed)) << seed;
    std::map<int, int> bards;
    for (int i = 1; i <= 4; ++i) ++bards[GroupOf(test::Numbered("B", i))];
    EXPECT_EQ(bards.count(-1), 0u) << seed;
    if (bards[0] == 3 || bards[1] == 3) ++seedsNeedingTheDrop;
  }
  EXPECT_GT(seedsNeedingTheDrop, 0);
}

// The code "XYZ" matches no class in the table. The run refuses with that code in the message, and
// none of the valid members is placed either.
TEST_F(RandomMode, MemberOfAnUnknownClassIsRefused) {
  AddMany("WAR", "W", 3);
  Add("XYZ", "Stray");
  EXPECT_FALSE(Run());
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{FormatMessage(msg::kMemberClassInvalid, {"XYZ"})});
  EXPECT_EQ(GroupOf("W1"), -1);
}

// memMax goes into the settings, groupCapacity is set on the state directly, and participants is
// the number of warriors added.
struct CapacityCase {
  const char* what;
  int memMax;
  int groupCapacity;
  int participants;
};

class GroupCapacityLimit : public GroupingFixture, public ::testing::WithParamInterface<CapacityCase> {
 protected:
  // Runs after the fixture constructor, so these values replace the ones taken from
  // StateWithShippedClasses.
  void SetUp() override {
    const CapacityCase& c = GetParam();
    state.settings.memMax = c.memMax;
    state.groupCapacity = c.groupCapacity;
    AddMany("WAR", "W", c.participants);
  }
  // The groups needed are rounded up, (participants + 5) / 6. For example, 160 gives 27 against a
  // capacity of 25.
  std::string Expected() const {
    const CapacityCase& c = GetParam();
    return FormatMessage(msg::kTooManyGroups, {static_cast<long long>((c.participants + 5) / 6),
                                               static_cast<long long>(c.groupCapacity)});
  }
  // Checks the main groups, the Solo area and any groups past 2 * groupCapacity, so no stray
  // member count survives the refusal.
  void ExpectNothingPlaced() {
    for (int g = 0; g < 2 * state.groupCapacity; ++g) EXPECT_EQ(Group(g).memberCount, 0);
    for (std::size_t g = 2 * state.groupCapacity; g < state.result.groups.size(); ++g) {
      EXPECT_EQ(state.result.groups[g].memberCount, 0);
    }
  }
};

TEST_P(GroupCapacityLimit, RunGroupingRefusesBeforeReadingTheRule) {
  UseRule("G1\tWAR\r\n");
  // The selected rule now points at a missing file. The capacity message being the only one shown
  // proves the check ran before the rule was read.
  std::filesystem::remove(directory / "rule.txt");  // were it read, its own message would follow
  EXPECT_FALSE(Run());
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{Expected()});
  ExpectNothingPlaced();
}

TEST_P(GroupCapacityLimit, PlaceAllInSoloRefusesToo) {
  // The manual Solo placement must apply the same group-count check and report it in the same
  // words.
  EXPECT_FALSE(PlaceAllInSolo(state, reporter));
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{Expected()});
  ExpectNothingPlaced();
}

// Every case has more groups needed than groupCapacity allows, since each one expects the
// too-many-groups refusal.
INSTANTIATE_TEST_SUITE_P(
    Rosters, GroupCapacityLimit,
    ::testing::Values(CapacityCase{"Mem_max 151 read at start-up", 151, GroupCapacityFor(151), 151},
                      CapacityCase{"Mem_max raised while running", 300, 25, 160},
                      CapacityCase{"Mem_max 5: no group at all", 5, GroupCapacityFor(5), 1}),
    test::CaseName<CapacityCase>);

struct MiscountCase {
  const char* what;
  int participants;
  int participatingCount;
};

class MiscountedParticipants : public GroupingFixture, public ::testing::WithParamInterface<MiscountCase> {};

TEST_P(MiscountedParticipants, StopThroughTheInternalErrorHook) {
  const MiscountCase& c = GetParam();
  AddMany("WAR", "W", c.participants);
  // Overwrites the count that Add computed, so it disagrees with the actual roster.
  state.participatingCount = c.participatingCount;
  // The mismatch must reach the FatalStop hook, which the fixture's ThrowingFatalStop turns into
  // an InternalErrorStopped exception.
  EXPECT_THROW(Run(), InternalErrorStopped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Counts, MiscountedParticipants,
                         ::testing::Values(MiscountCase{"count above the roster, partial group left short", 2,
                                                        3},
                                           MiscountCase{"count below the roster, no full group", 6, 5},
                                           MiscountCase{"count below the roster", 13, 12},
                                           MiscountCase{"participants but an empty roster", 0, 3}),
                         test::CaseName<MiscountCase>);

using ManualMode = GroupingFixture;

// Seven participants fill Solo rows starting at index groupCapacity: six in roster order, then
// one. The non-participant is skipped, and fullGroupCount is left untouched at 9.
TEST_F(ManualMode, EveryParticipantGoesToSoloInTableOrder) {
  Add("ENC", "Zed");
  Add("WAR", "Away", 60, false);
  AddMany("WAR", "W", 6);
  state.result.fullGroupCount = 9;  // kept as it was
  ASSERT_TRUE(PlaceAllInSolo(state, reporter));
  const int solo = state.groupCapacity;
  EXPECT_EQ(state.result.activeGroupCount, 2);
  EXPECT_EQ(state.result.fullGroupCount, 9);
  EXPECT_EQ(Names(solo), NameList({"Zed", "W1", "W2", "W3", "W4", "W5"}));
  EXPECT_EQ(Names(solo + 1), NameList({"W6"}));
  EXPECT_EQ(Group(solo).full, 1);
  EXPECT_EQ(state.members[0].name, "Zed");  // the roster is not re-sorted
  EXPECT_TRUE(reporter.shown.empty());
}

// With no participants, PlaceAllInSolo returns false without a message and leaves the earlier
// member count of group 0 in place.
TEST_F(ManualMode, NobodyParticipatingChangesNothingAndSaysNothing) {
  Add("WAR", "Away", 60, false);
  state.result.groups[0].memberCount = 4;
  EXPECT_FALSE(PlaceAllInSolo(state, reporter));
  EXPECT_EQ(state.result.activeGroupCount, 0);
  EXPECT_EQ(Group(0).memberCount, 4);
  EXPECT_TRUE(reporter.shown.empty());
}

}  // namespace
}  // namespace tarvo
