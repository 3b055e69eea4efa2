// Class look-up, the roster's class order and the group capacity.
#include <gtest/gtest.h>

#include "data/ClassTable.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

using test::MakeMember;

// Names lists member names in roster order, so a sort can be compared as one vector.
std::vector<std::string> Names(const State& state) {
  std::vector<std::string> names;
  for (const Member& m : state.members) names.push_back(m.name.Str());
  return names;
}

// FindClass returns the first index at or after the start whose code matches exactly,
// case-sensitively. It returns kClassNotFound when nothing matches or the table is empty.
TEST(FindClass, SearchesFromTheGivenIndexByteForByte) {
  State state = test::StateWithShippedClasses();
  EXPECT_EQ(FindClass(state.classes, "???", 0), 0);
  EXPECT_EQ(FindClass(state.classes, "???", 1), kClassNotFound);
  EXPECT_EQ(FindClass(state.classes, "WAR", 1), 1);
  EXPECT_EQ(FindClass(state.classes, "war", 0), kClassNotFound);
  EXPECT_EQ(FindClass({}, "WAR", 0), kClassNotFound);
}

TEST(SortByClass, IsAStablePartitionInClassTableOrder) {
  State state = test::StateWithShippedClasses();
  state.members = {MakeMember("BRD", "Bard"),   MakeMember("WAR", "Tank"),  MakeMember("???", "Anon"),
                   MakeMember("BRD", "Singer"), MakeMember("WAR", "Guard"), MakeMember("CLR", "Healer")};
  // Members are grouped in class-table order and keep their relative order within a class. The
  // result is indexed by old position and holds the new one: Bard, at 0, goes to 4, and Anon, at
  // 2, goes to 0.
  std::vector<int> moved = SortByClass(state);
  EXPECT_EQ(Names(state), (std::vector<std::string>{"Anon", "Tank", "Guard", "Healer", "Bard", "Singer"}));
  EXPECT_EQ(moved, (std::vector<int>{4, 1, 0, 5, 2, 3}));
  std::vector<std::string> sorted = Names(state);
  // Sorting an already sorted roster must change nothing.
  SortByClass(state);
  EXPECT_EQ(Names(state), sorted);
}

TEST(SortByClass, TakesEachMemberOnceWhenAClassIsListedTwice) {
  State state = test::StateWithShippedClasses();
  // With WAR listed twice, Tank must still appear once, at the first WAR position.
  state.classes.push_back(state.classes[1]);  // WAR again at the end
  state.members = {MakeMember("CLR", "Healer"), MakeMember("WAR", "Tank")};
  SortByClass(state);
  EXPECT_EQ(Names(state), (std::vector<std::string>{"Tank", "Healer"}));
}

// The capacity is memMax divided by six and rounded down: 5 gives 0 and 151 gives 25.
TEST(GroupCapacity, IsMemMaxInWholeGroupsOfSix) {
  EXPECT_EQ(GroupCapacityFor(5), 0);
  EXPECT_EQ(GroupCapacityFor(150), 25);
  EXPECT_EQ(GroupCapacityFor(151), 25);
  EXPECT_EQ(GroupCapacityFor(300), 50);
}

}  // namespace
}  // namespace tarvo
