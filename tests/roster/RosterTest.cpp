// The roster's operations: the count and the order they leave, and what each one reports.
#include "roster/Roster.h"
#include "roster/RosterSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DataFixtures.h"

namespace tarvo {
namespace {

using test::MakeMember;

// Writes down every notification, with the member's name and flag as the roster holds them then.
class Recorder final : public RosterObserver {
 public:
  // Holds a reference to the state, so each event shows the name and flag as they are when it
  // arrives, telling whether the change has happened yet.
  explicit Recorder(const State& state) : state_(state) {}
  std::vector<std::string> events;

  // Called before the change, so the flag printed is still the old one, as in "changing Ca to OK
  // (NG)".
  void ParticipationChanging(int m, bool participating) override {
    events.push_back(
        std::string("changing ").append(Name(m)).append(participating ? " to OK" : " to NG").append(Flag(m)));
  }
  void ParticipationChanged(int m) override {
    events.push_back(std::string("changed ").append(Name(m)).append(Flag(m)));
  }
  // Gets the new value while the state still holds the old one.
  void MemberChanging(int m, const Member& updated) override {
    events.push_back(std::string("editing ").append(Name(m)).append(" to ").append(updated.name.Str()));
  }
  // Gets the old value while the state already holds the new one.
  void MemberChanged(int m, const Member& before) override {
    events.push_back(std::string("edited ").append(before.name.Str()).append(" now ").append(Name(m)));
  }
  void MemberAdded(int m) override { events.push_back(std::string("added ").append(std::to_string(m))); }
  // newIndexOfOld gives, for each old index, the member's new index, or -1 when it was deleted.
  void RowsMoved(const std::vector<int>& newIndexOfOld) override {
    std::string text = "moved";
    for (int i : newIndexOfOld) text.append(" ").append(std::to_string(i));
    events.push_back(text);
  }
  void Reset() override { events.push_back("reset"); }

 private:
  std::string Name(int m) const { return state_.members.at(static_cast<std::size_t>(m)).name.Str(); }
  std::string Flag(int m) const {
    return state_.members.at(static_cast<std::size_t>(m)).participating ? " (OK)" : " (NG)";
  }
  const State& state_;
};

// WAR Aa (OK), CLR Ca (NG), WAR Ab (NG), ENC Ea (OK): not in class order on purpose.
struct Fixture {
  Fixture() : state(test::StateWithShippedClasses()) {
    state.members = {MakeMember("WAR", "Aa"), MakeMember("CLR", "Ca", 60, false),
                     MakeMember("WAR", "Ab", 60, false), MakeMember("ENC", "Ea")};
    // Set by hand to match the flags: only Aa and Ea take part.
    state.participatingCount = 2;
    roster.Subscribe(recorder);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Member& m : state.members) names.push_back(m.name.Str() + (m.participating ? "+" : "-"));
    return names;
  }

  State state;
  // Declared after state so it is built from a fully built state; the constructor body subscribes
  // the recorder once both exist.
  Roster roster{state};
  Recorder recorder{state};
};

class RosterTest : public ::testing::Test, protected Fixture {};

TEST_F(RosterTest, SetParticipationKeepsTheCountAndReportsOnlyChanges) {
  struct Case {
    int member;
    bool participating;
    bool changed;
    int count;
    std::vector<std::string> events;
  } cases[] = {
      {1, true, true, 3, {"changing Ca to OK (NG)", "changed Ca (OK)"}},
      {0, true, false, 2, {}},
      {0, false, true, 1, {"changing Aa to NG (OK)", "changed Aa (NG)"}},
      {2, false, false, 2, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh fixture, so the cases do not affect one another.
    Fixture fresh;
    EXPECT_EQ(fresh.roster.SetParticipation(c.member, c.participating), c.changed) << c.member;
    EXPECT_EQ(fresh.state.participatingCount, c.count) << c.member;
    EXPECT_EQ(fresh.recorder.events, c.events) << c.member;
  }
}

TEST_F(RosterTest, ToggleFlipsOneMember) {
  roster.ToggleParticipation(2);
  roster.ToggleParticipation(0);
  // One member turns OK and one turns NG, so the count stays at 2.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa-", "Ca-", "Ab+", "Ea+"}));
  EXPECT_EQ(state.participatingCount, 2);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"changing Ab to OK (NG)", "changed Ab (OK)",
                                                       "changing Aa to NG (OK)", "changed Aa (NG)"}));
}

TEST_F(RosterTest, AddAppendsAParticipantAfterReportingItsTurnToOk) {
  // Passed as not participating, yet the roster adds it as OK: it reports the turn to OK first,
  // then "added 4" with its index.
  Member added = MakeMember("CLR", "Cb", 12, false, "acc");
  EXPECT_EQ(roster.Add(added), 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa+", "Ca-", "Ab-", "Ea+", "Cb+"}));
  EXPECT_EQ(state.members[4].account.Str(), "acc");
  EXPECT_EQ(state.members[4].level, 12);
  EXPECT_EQ(state.participatingCount, 3);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"changing Cb to OK (NG)", "changed Cb (OK)", "added 4"}));
}

TEST_F(RosterTest, AddRefusesAFullRoster) {
  struct Case {
    int memMax;
    int added;  // position, -1 refused
    int size;
    int count;
  } cases[] = {{4, -1, 4, 2}, {5, 4, 5, 3}, {3, -1, 4, 2}, {kMemberCapacity + 10, 4, 5, 3}};
  for (const Case& c : cases) {
    Fixture fresh;
    fresh.state.settings.memMax = c.memMax;
    EXPECT_EQ(fresh.roster.Add(MakeMember("WAR", "Zz")), c.added) << c.memMax;
    EXPECT_EQ(fresh.roster.Size(), c.size) << c.memMax;
    EXPECT_EQ(fresh.state.participatingCount, c.count) << c.memMax;
    EXPECT_EQ(fresh.recorder.events.empty(), c.added < 0) << c.memMax;
  }
}

TEST_F(RosterTest, LimitIsMemMaxWithinTheStorage) {
  struct Case {
    int memMax;
    int limit;
  } cases[] = {{1, 1}, {150, 150}, {300, 300}, {301, 300}};
  for (const Case& c : cases) {
    state.settings.memMax = c.memMax;
    EXPECT_EQ(roster.Limit(), c.limit) << c.memMax;
  }
}

TEST_F(RosterTest, ChangeKeepsTheFlagAndTheCount) {
  // updated is not participating, yet Ac stays "+": Change takes name, class, level and account
  // but keeps the flag and the count.
  Member updated = MakeMember("CLR", "Ac", 30, false, "x");
  roster.Change(0, updated);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ac+", "Ca-", "Ab-", "Ea+"}));
  EXPECT_EQ(state.members[0].classCode.Str(), "CLR");
  EXPECT_EQ(state.members[0].level, 30);
  EXPECT_EQ(state.participatingCount, 2);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"editing Aa to Ac", "edited Aa now Ac"}));
}

// Participants first report each turn to NG in the order they were asked for, then one move event.
// In {1} Ca goes and gives "moved 0 -1 1 2"; {2, 2} deletes once, and an empty list still reports
// every member staying put.
TEST_F(RosterTest, DeleteTakesParticipantsOffTheCountAndReportsTheMoves) {
  struct Case {
    std::vector<int> members;
    std::vector<std::string> names;
    int count;
    std::vector<std::string> events;
  } cases[] = {
      {{1}, {"Aa+", "Ab-", "Ea+"}, 2, {"moved 0 -1 1 2"}},
      {{3, 0},
       {"Ca-", "Ab-"},
       0,
       {"changing Ea to NG (OK)", "changed Ea (NG)", "changing Aa to NG (OK)", "changed Aa (NG)",
        "moved -1 0 1 -1"}},
      {{2, 2}, {"Aa+", "Ca-", "Ea+"}, 2, {"moved 0 1 -1 2"}},
      {{0, 1, 2, 3},
       {},
       0,
       {"changing Aa to NG (OK)", "changed Aa (NG)", "changing Ea to NG (OK)", "changed Ea (NG)",
        "moved -1 -1 -1 -1"}},
      {{}, {"Aa+", "Ca-", "Ab-", "Ea+"}, 2, {"moved 0 1 2 3"}},
  };
  for (const Case& c : cases) {
    Fixture fresh;
    fresh.roster.Delete(c.members);
    EXPECT_EQ(fresh.Names(), c.names) << c.names.size();
    EXPECT_EQ(fresh.state.participatingCount, c.count) << c.names.size();
    EXPECT_EQ(fresh.recorder.events, c.events) << c.names.size();
  }
}

TEST_F(RosterTest, AllOkAndAllNgSetTheCountOutright) {
  // Only Ca and Ab, which were NG, report turning OK; a single reset follows, with no "changed"
  // events.
  roster.AllOk();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa+", "Ca+", "Ab+", "Ea+"}));
  EXPECT_EQ(state.participatingCount, 4);
  // Only the members that were NG are reported turning OK, before their flag changes.
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"changing Ca to OK (NG)", "changing Ab to OK (NG)", "reset"}));
  recorder.events.clear();
  // AllNg reports only the reset, even though Aa and Ea turn NG.
  roster.AllNg();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa-", "Ca-", "Ab-", "Ea-"}));
  EXPECT_EQ(state.participatingCount, 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"reset"}));
}

TEST_F(RosterTest, SortByClassReportsWhereEachMemberWent) {
  // The shipped class order: WAR, CLR, PAL, ..., ENC; members of one class keep their order.
  std::vector<int> moves = roster.SortByClass();
  // Entry i is member i's new place: Ca goes from 1 to 2 and Ab from 2 to 1, so the warriors come
  // first.
  EXPECT_EQ(moves, (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa+", "Ab-", "Ca-", "Ea+"}));
  EXPECT_EQ(state.participatingCount, 2);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"moved 0 2 1 3"}));
  recorder.events.clear();
  // Sorting an already sorted roster leaves every member in place.
  EXPECT_EQ(roster.SortByClass(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RosterTest, RecountCountsTheFlags) {
  // Recount ignores the stored 17, counts the two flags set and reports a reset.
  state.participatingCount = 17;
  roster.Recount();
  EXPECT_EQ(state.participatingCount, 2);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"reset"}));
}

TEST_F(RosterTest, FindTakesTheFirstExactName) {
  state.members.push_back(MakeMember("WAR", "Ab"));
  struct Case {
    const char* name;
    int member;
  } cases[] = {{"Ab", 2}, {"ab", -1}, {"Ea", 3}, {"E", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(roster.Find(c.name), c.member) << c.name;
}

TEST_F(RosterTest, AnObserverThatLeftHearsNothing) {
  // After leaving, the recorder hears nothing, yet the toggle still raises the count from 2 to 3.
  roster.Unsubscribe(recorder);
  roster.ToggleParticipation(1);
  roster.SortByClass();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(state.participatingCount, 3);
}

TEST_F(RosterTest, ReorderPutsEachMemberWhereItIsSentAndSaysSo) {
  // Each entry is the new index of the member at that place: Aa goes to 2, Ca to 0, Ab to 3 and Ea
  // to 1.
  roster.Reorder({2, 0, 3, 1});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ca-", "Ea+", "Aa+", "Ab-"}));
  EXPECT_EQ(recorder.events, std::vector<std::string>{"moved 2 0 3 1"});
}

// What an import does (a player added, a member's level and class updated, flags turned both ways, the
// roster put into class order) is undone step by step: the roster is as it was, in its old order, and
// the newcomer's turn to NG is told before it leaves, so an open result gives up its cell.
TEST_F(RosterTest, ASnapshotPutsTheRosterBackAsItWas) {
  const std::vector<Member> before = state.members;
  // Copies the members as they are before the changes below.
  const RosterSnapshot snapshot(state.members);
  roster.Add(MakeMember("WAR", "Newbie"));
  Member promoted = state.members[2];
  promoted.classCode.Assign("BER");
  promoted.level = 65;
  roster.Change(2, promoted);
  roster.SetParticipation(1, true);
  roster.SetParticipation(0, false);
  roster.SortByClass();
  // Cleared so that only the events from Restore are checked.
  recorder.events.clear();

  snapshot.Restore(roster);
  EXPECT_EQ(state.members, before);
  EXPECT_EQ(roster.ParticipatingCount(), 2);
  ASSERT_FALSE(recorder.events.empty());
  // The newcomer is reported turning NG first, before it leaves the roster.
  EXPECT_EQ(recorder.events.front(), "changing Newbie to NG (OK)");
}

TEST_F(RosterTest, ASnapshotOfTheRosterAsItIsChangesNothing) {
  const RosterSnapshot snapshot(state.members);
  // Restoring a roster that has not changed sends no notification.
  snapshot.Restore(roster);
  EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace tarvo
