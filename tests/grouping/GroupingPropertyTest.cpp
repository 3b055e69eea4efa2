// Seeded random rosters and settings: whatever the draws, what must hold of every run. A run either
// refuses with one of the messages an unlucky roster can earn, or every participant is placed once.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "Messages.h"
#include "grouping/GroupingFixture.h"
#include "grouping/ResultPlacement.h"

namespace tarvo {
namespace {

using test::GroupingFixture;

// The seeds every property runs; each one is a fresh state.
constexpr std::uint32_t kFirstSeed = 1;
constexpr std::uint32_t kLastSeed = 400;

class GroupingProperty : public GroupingFixture {
 protected:
  // Runs one property once per seed on a fresh state, naming the seed in every failure; a stop of the
  // engine fails that seed only.
  template <typename Property>
  void ForEachSeed(Property&& property) {
    for (std::uint32_t seed = kFirstSeed; seed <= kLastSeed; ++seed) {
      SCOPED_TRACE(std::string("seed ").append(std::to_string(seed)));
      state = test::StateWithShippedClasses();
      reporter = test::RecordingReporter{};
      try {
        property(seed);
      } catch (const test::InternalErrorStopped&) {
        ADD_FAILURE() << "the grouping run stopped with an internal error";
      }
    }
  }

  // A roster of up to `maxMembers`, classes weighted towards a few so that caps bite, accounts from a
  // small pool so that account groups form and sometimes grow large.
  void MakeRoster(std::mt19937& gen, int maxMembers) {
    const int members = std::uniform_int_distribution<int>(0, maxMembers)(gen);
    const std::vector<std::string_view> codes = {"WAR", "CLR", "BRD", "BRD", "ENC",
                                                 "???", "SHM", "WAR", "ROG"};
    for (int i = 0; i < members; ++i) {
      const std::string_view code =
          codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(gen)];
      const bool participating = std::bernoulli_distribution(0.85)(gen);
      std::string account;
      if (std::bernoulli_distribution(0.3)(gen)) {
        account = test::Numbered("Acct", std::uniform_int_distribution<int>(0, 9)(gen));
      }
      const int level = std::uniform_int_distribution<int>(0, 65)(gen);
      std::string name = "M";
      for (int n = i; n > 0 || name.size() == 1; n /= 26) name += static_cast<char>('a' + n % 26);
      Add(code, name, level, participating, account);
    }
    state.settings.chkf = std::bernoulli_distribution(0.7)(gen) ? 1 : 0;
    state.settings.brdf = std::bernoulli_distribution(0.4)(gen) ? 1 : 0;
    state.settings.accf = std::bernoulli_distribution(0.7)(gen) ? 1 : 0;
  }

  static bool Refusal(const std::string& text) {
    return text == msg::kAccountNoRoom ||
           text.rfind("同一アカウント名", 0) == 0 ||  // more than six on one account
           text.rfind("ルールに定義されたクラス", 0) == 0 ||
           text.rfind("メンバーで構成されるグループ", 0) == 0;
  }

  // Where each member sits: (group, slot) pairs, over main groups and the Solo area.
  std::map<int, std::vector<std::pair<int, int>>> Seats() const {
    std::map<int, std::vector<std::pair<int, int>>> seats;
    for (int g = 0; g < 2 * state.groupCapacity; ++g) {
      for (int s = 0; s < 6; ++s) {
        const ResultSlot& slot = Group(g).slots[static_cast<std::size_t>(s)];
        if (slot.label.Empty()) continue;
        seats[slot.memberIndex].push_back({g, s});
        EXPECT_EQ(slot.label.View(), MemberLabel(state.members[static_cast<std::size_t>(slot.memberIndex)]));
      }
    }
    return seats;
  }

  void ExpectEveryParticipantSeatedOnce() {
    const auto seats = Seats();
    for (int m = 0; m < static_cast<int>(state.members.size()); ++m) {
      const bool participating = state.members[static_cast<std::size_t>(m)].participating != 0;
      const auto found = seats.find(m);
      const std::size_t times = found == seats.end() ? 0 : found->second.size();
      EXPECT_EQ(times, participating ? 1u : 0u) << "member " << m;
    }
  }

  static int ExpectedSize(const GroupingResult& result, int g) {
    const bool partial = result.remainder > 0 && g == result.activeGroupCount - 1;
    return partial ? result.remainder : 6;
  }

  void ExpectMainGroupsFullExceptThePartialOne() {
    const GroupingResult& result = state.result;
    EXPECT_EQ(result.fullGroupCount * 6 + result.remainder, state.participatingCount);
    for (int g = 0; g < result.activeGroupCount; ++g) {
      const int expected = ExpectedSize(result, g);
      EXPECT_EQ(Group(g).memberCount, expected) << "group " << g;
      EXPECT_EQ(Group(g).full, 1) << "group " << g;
      for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(Group(g).slots[static_cast<std::size_t>(s)].memberIndex >= 0, s < expected)
            << "group " << g;
      }
    }
  }

  void ExpectClassOrderInsideGroups() {
    const GroupingResult& result = state.result;
    for (int g = 0; g < result.activeGroupCount; ++g) {
      for (int s = 1; s < ExpectedSize(result, g); ++s) {
        EXPECT_LE(Group(g).slots[static_cast<std::size_t>(s - 1)].classIndex,
                  Group(g).slots[static_cast<std::size_t>(s)].classIndex);
      }
    }
  }

  // An account's participants share one main group; the Solo area is no party, so an account left
  // there (a rule run without auto-placement) may spread over its rows, but never half in a group.
  void ExpectAccountsTogether() {
    if (state.settings.accf == 0) return;
    std::map<std::string, std::set<int>> mainGroups;
    std::map<std::string, int> inSolo;
    for (const auto& [member, where] : Seats()) {
      const Member& m = state.members[static_cast<std::size_t>(member)];
      if (m.account.Empty()) continue;
      const int g = where.front().first;
      if (g < state.groupCapacity) {
        mainGroups[m.account.Str()].insert(g);
      } else {
        ++inSolo[m.account.Str()];
      }
    }
    for (const auto& [account, groups] : mainGroups) {
      EXPECT_EQ(groups.size(), 1u) << account;
      EXPECT_EQ(inSolo.count(account), 0u) << account;
    }
  }
};

TEST_F(GroupingProperty, RandomModeRunsPlaceEveryParticipantOnceOrRefuse) {
  ForEachSeed([&](std::uint32_t seed) {
    std::mt19937 gen(seed);
    MakeRoster(gen, 90);
    const bool done = Run(seed);
    if (!done) {
      ASSERT_EQ(reporter.shown.size(), 1u);
      EXPECT_TRUE(Refusal(reporter.shown[0].text)) << reporter.shown[0].text;
      return;
    }
    EXPECT_TRUE(reporter.shown.empty());
    ExpectEveryParticipantSeatedOnce();
    ExpectMainGroupsFullExceptThePartialOne();
    ExpectClassOrderInsideGroups();
    ExpectAccountsTogether();
  });
}

TEST_F(GroupingProperty, RuleRunsPlaceEveryParticipantOnceOrRefuse) {
  ForEachSeed([&](std::uint32_t seed) {
    std::mt19937 gen(seed ^ 0x5eedu);
    MakeRoster(gen, 60);
    const std::vector<std::string_view> codes = {"WAR", "CLR", "BRD", "ENC", "SHM", "", "", ""};
    std::string rule;
    const int groups = std::uniform_int_distribution<int>(1, 4)(gen);
    for (int g = 1; g <= groups; ++g) {
      rule += test::Numbered("G", g);
      for (int s = 0; s < 6; ++s) {
        rule += '\t';
        rule += codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(gen)];
      }
      rule += "\r\n";
    }
    UseRule(rule);
    state.settings.rscf = std::bernoulli_distribution(0.6)(gen) ? 1 : 0;
    const bool done = Run(seed);
    if (!done) {
      ASSERT_EQ(reporter.shown.size(), 1u) << rule;
      EXPECT_TRUE(Refusal(reporter.shown[0].text)) << reporter.shown[0].text;
      return;
    }
    EXPECT_TRUE(reporter.shown.empty());
    ExpectEveryParticipantSeatedOnce();
    ExpectAccountsTogether();
    // With auto-placement the rule's groups are completed like any other; without it the rest is Solo.
    if (state.settings.rscf != 0) ExpectMainGroupsFullExceptThePartialOne();
  });
}

// Few classes and bard-only balancing: the bards' cap, computed once for the class, often cannot be met
// in the groups left open, which is where a draw-until loop would never end.
TEST_F(GroupingProperty, BardHeavyBalancedRunsAlwaysEnd) {
  ForEachSeed([&](std::uint32_t seed) {
    std::mt19937 gen(seed ^ 0xb4du);
    const int members = std::uniform_int_distribution<int>(6, 60)(gen);
    for (int i = 0; i < members; ++i) {
      Add(std::bernoulli_distribution(0.35)(gen) ? "BRD" : "WAR", test::Numbered("M", i));
    }
    state.settings.chkf = 1;
    state.settings.brdf = std::bernoulli_distribution(0.7)(gen) ? 1 : 0;
    ASSERT_TRUE(Run(seed));
    ExpectEveryParticipantSeatedOnce();
    ExpectMainGroupsFullExceptThePartialOne();
  });
}

}  // namespace
}  // namespace tarvo
