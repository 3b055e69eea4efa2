// The raid's own groups in the grouping result: group N in row N in the file's order, twelve groups,
// members in no group and other participants in the Solo area.
#include "gamefiles/RaidGroups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

using test::MakeMember;
using testing::ElementsAre;

// The labels of one group's occupied slots.
std::vector<std::string> Labels(const State& state, int group) {
  // Gathers the labels of one result row's non-empty slots, in slot order. The tests show labels
  // in the form "Name[CODE](level)".
  std::vector<std::string> labels;
  for (const ResultSlot& slot : state.result.groups[static_cast<std::size_t>(group)].slots) {
    if (!slot.label.Empty()) labels.push_back(slot.label.Str());
  }
  return labels;
}

// Fourteen WAR 60 members, Aa to Nn in roster order, all participating.
class RaidGroupsTest : public testing::Test {
 protected:
  void SetUp() override {
    state_ = test::StateWithShippedClasses();
    const char* names[] = {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg",
                           "Hh", "Ii", "Jj", "Kk", "Ll", "Mm", "Nn"};
    for (const char* name : names) state_.members.push_back(MakeMember("WAR", name, 60, true));
    state_.participatingCount = static_cast<int>(state_.members.size());
  }

  // Reads the bytes as a raid roster and places it in the result. Returns false when nothing is
  // placed.
  bool Place(const std::string& bytes) {
    return PlaceRaidGroups(state_, ReadRaidRoster(bytes, state_.classes), reporter_);
  }

  State state_;
  test::RecordingReporter reporter_;
};

// The file's group N lands in row N-1: group 3 goes to row 2 and group 12 to row 11. Members
// within a row keep file order, so Cc comes before Aa. Group 0 sends Ee to the Solo area.
TEST_F(RaidGroupsTest, GroupsStandInTheirRowsInTheFilesOrder) {
  ASSERT_TRUE(
      Place("3\tCc\t60\tWarrior\n"
            "1\tBb\t60\tWarrior\n"
            "3\tAa\t60\tWarrior\n"
            "12\tDd\t60\tWarrior\n"
            "0\tEe\t60\tWarrior\n"
            "1\tFf\t60\tWarrior\n"));
  // The Solo area's first row sits at index groupCapacity, right after the group rows. Here it
  // holds six labels, and Ll to Nn run into the next row.
  const int solo = state_.groupCapacity;
  EXPECT_THAT(Labels(state_, 0), ElementsAre("Bb[WAR](60)", "Ff[WAR](60)"));
  EXPECT_TRUE(Labels(state_, 1).empty());
  EXPECT_THAT(Labels(state_, 2), ElementsAre("Cc[WAR](60)", "Aa[WAR](60)"));
  EXPECT_THAT(Labels(state_, 11), ElementsAre("Dd[WAR](60)"));
  // Group 0 first, then the participants the raid does not list, in roster order.
  EXPECT_THAT(Labels(state_, solo), ElementsAre("Ee[WAR](60)", "Gg[WAR](60)", "Hh[WAR](60)", "Ii[WAR](60)",
                                                "Jj[WAR](60)", "Kk[WAR](60)"));
  EXPECT_THAT(Labels(state_, solo + 1), ElementsAre("Ll[WAR](60)", "Mm[WAR](60)", "Nn[WAR](60)"));
  // Group 12 is listed, so all twelve rows are active.
  EXPECT_EQ(state_.result.activeGroupCount, 12);
  EXPECT_EQ(state_.result.groups[2].memberCount, 2);
  // memberIndex is the roster index, so Aa is member 0.
  EXPECT_EQ(state_.result.groups[2].slots[1].memberIndex, 0);  // Aa
}

TEST_F(RaidGroupsTest, ASeventhMemberOfAGroupAndNonParticipantsStayOut) {
  // Gg is made a non-participant and the count is lowered to match, so Gg's raid line places
  // nobody.
  state_.members[6].participating = 0;  // Gg
  state_.participatingCount = 13;
  ASSERT_TRUE(
      Place("1\tAa\t60\tWarrior\n1\tBb\t60\tWarrior\n1\tCc\t60\tWarrior\n1\tDd\t60\tWarrior\n"
            "1\tEe\t60\tWarrior\n1\tFf\t60\tWarrior\n1\tGg\t60\tWarrior\n1\tHh\t60\tWarrior\n"));
  // Of the seven participants listed in group 1, the first six fill row 0. Hh, the seventh, goes
  // first into Solo.
  EXPECT_EQ(Labels(state_, 0).size(), 6u);
  EXPECT_TRUE(state_.result.groups[0].full);
  EXPECT_EQ(Labels(state_, state_.groupCapacity).front(), "Hh[WAR](60)");
  EXPECT_EQ(state_.result.activeGroupCount, 3);  // 13 participants need three rows
}

// With three rows, group 2 goes to row 1, while group 4 has no row and sends Bb to Solo at index
// 3. Cc and Dd, unlisted, follow Bb there.
TEST_F(RaidGroupsTest, GroupsBeyondTheResultGoToSolo) {
  state_.groupCapacity = 3;  // Mem_max 18..23
  // Only Aa to Dd remain, all participating.
  state_.members.resize(4);
  state_.participatingCount = 4;
  ASSERT_TRUE(Place("2\tAa\t60\tWarrior\n4\tBb\t60\tWarrior\n"));
  EXPECT_THAT(Labels(state_, 1), ElementsAre("Aa[WAR](60)"));
  EXPECT_THAT(Labels(state_, 3), ElementsAre("Bb[WAR](60)", "Cc[WAR](60)", "Dd[WAR](60)"));
}

// With no participant, Place returns false, reports kNoParticipants and places nothing.
TEST_F(RaidGroupsTest, NobodyParticipatingIsSaid) {
  for (Member& m : state_.members) m.participating = 0;
  state_.participatingCount = 0;
  EXPECT_FALSE(Place("1\tAa\t60\tWarrior\n"));
  EXPECT_THAT(reporter_.Texts(), ElementsAre(std::string(msg::kNoParticipants)));
}

}  // namespace
}  // namespace tarvo
