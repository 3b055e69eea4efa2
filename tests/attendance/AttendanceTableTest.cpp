// The attendance table against figures worked out by hand: nights merged by the gap, present marks,
// the shares of the last 30, 60 and 90 days, the shown nights, the sort and the CSV.
#include "attendance/AttendanceTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/DataFixtures.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Builds a local time with the seconds at zero, so each record below is fixed to the minute.
LocalSeconds At(int year, int month, int day, int hour, int minute) {
  return ToLocalSeconds(CivilDate{year, month, day}, hour, minute, 0);
}

// The fixture puts four records on three evenings. Abc and Def are on the roster and in the
// records, Xyz is on the roster only, and Ghi is in the records only. This gives a row of each
// kind.
class AttendanceTableTest : public testing::Test {
 protected:
  void SetUp() override {
    records_ = {{At(2024, 3, 1, 20, 0), "who", {"Abc", "Def"}},
                {At(2024, 3, 1, 22, 30), "raid", {"Abc", "Ghi"}},
                {At(2024, 3, 2, 20, 0), "who", {"Def"}},
                {At(2024, 2, 1, 20, 0), "who", {"Abc"}}};
    roster_ = {test::MakeMember("WAR", "Abc"), test::MakeMember("CLR", "Def"),
               test::MakeMember("PAL", "Xyz")};
    // With now on March 10, the 30-day window holds the March 1 and March 2 nights but not
    // February 1. The 60-day and 90-day windows hold all three.
    options_.now = At(2024, 3, 10, 12, 0);
  }

  std::vector<AttendanceRecord> records_;
  std::vector<Member> roster_;
  AttendanceTableOptions options_;
};

TEST_F(AttendanceTableTest, WorkedExample) {
  // The 20:00 and 22:30 records on March 1 fall within the default gap, so they merge into one
  // night. That night counts two records and ends at the later time, while its header shows the
  // earlier one. Worked shares for Abc: present on Feb 1 and Mar 1 gives 30d 1 of 2 = 50 and 60d 2
  // of 3 = 67. Def gives 2 of 2 = 100, then 67. Ghi gives 1 of 2 = 50, then 1 of 3 = 33.
  const AttendanceTable table = BuildAttendanceTable(records_, roster_, options_);
  ASSERT_EQ(table.nights.size(), 3u);
  EXPECT_EQ(table.nights[1].records, 2);
  EXPECT_EQ(table.nights[1].end, At(2024, 3, 1, 22, 30));
  EXPECT_THAT(
      AttendanceCsvLines(table),
      ElementsAre("Name,2024-02-01 20:00,2024-03-01 20:00,2024-03-02 20:00,30d,60d,90d", "Abc,1,1,0,50,67,67",
                  "Def,0,1,1,100,67,67", "Xyz,0,0,0,0,0,0", "Ghi,0,1,0,50,33,33"));
  // Roster rows come first in roster order and names from the records follow, so rows[3] is Ghi,
  // which has no member.
  EXPECT_FALSE(table.rows[3].member);
}

TEST_F(AttendanceTableTest, ASmallerGapSplitsTheEvening) {
  options_.nightGapHours = 2;  // 20:00 and 22:30 lie two and a half hours apart
  const AttendanceTable table = BuildAttendanceTable(records_, roster_, options_);
  EXPECT_EQ(table.nights.size(), 4u);
  // Four nights now. Abc is at Feb 1 and at both March 1 nights, so 30d is 2 of 3 = 67 and 60d and
  // 90d are 3 of 4 = 75.
  EXPECT_THAT(AttendanceCsvLines(table)[1], "Abc,1,1,1,0,67,75,75");
}

TEST_F(AttendanceTableTest, ShownDaysKeepTheSharesWhole) {
  // The Feb 1 column is dropped from the output, but the 60d and 90d shares still count it, so
  // they stay at 67 and 33.
  options_.shownDays = 30;
  const AttendanceTable table = BuildAttendanceTable(records_, roster_, options_);
  EXPECT_THAT(AttendanceCsvLines(table),
              ElementsAre("Name,2024-03-01 20:00,2024-03-02 20:00,30d,60d,90d", "Abc,1,0,50,67,67",
                          "Def,1,1,100,67,67", "Xyz,0,0,0,0,0", "Ghi,1,0,50,33,33"));
}

TEST_F(AttendanceTableTest, AWindowWithoutNightsHasNoPercentage) {
  // A year after the last record, no night falls in any window. The share cells are left empty
  // rather than 0, and Percent() gives no value.
  options_.now = At(2025, 1, 1, 0, 0);
  const AttendanceTable table = BuildAttendanceTable(records_, roster_, options_);
  EXPECT_EQ(AttendanceCsvLines(table)[1], "Abc,1,1,0,,,");
  EXPECT_FALSE(table.rows[0].shares[2].Percent().has_value());
}

TEST_F(AttendanceTableTest, SortsByShareWithTiesInOrder) {
  AttendanceTable table = BuildAttendanceTable(records_, roster_, options_);
  // Passing true puts the highest share first. Abc and Def tie at 67, and they keep their order
  // from the build.
  SortAttendanceRows(table, AttendanceSortKey::kLast60, true);
  std::vector<std::string> names;
  for (const AttendanceRow& row : table.rows) names.emplace_back(row.name);
  EXPECT_THAT(names, ElementsAre("Abc", "Def", "Ghi", "Xyz"));
  // Passing false puts the lowest share first. Abc and Ghi tie at 50, and Abc stays ahead because
  // the previous sort placed it there.
  SortAttendanceRows(table, AttendanceSortKey::kLast30, false);
  names.clear();
  for (const AttendanceRow& row : table.rows) names.emplace_back(row.name);
  EXPECT_THAT(names, ElementsAre("Xyz", "Abc", "Ghi", "Def"));
  // kOrder brings back the build order Abc, Def, Xyz, Ghi, so Xyz is third again.
  SortAttendanceRows(table, AttendanceSortKey::kOrder, false);
  EXPECT_EQ(table.rows[2].name, "Xyz");
}

}  // namespace
}  // namespace tarvo
