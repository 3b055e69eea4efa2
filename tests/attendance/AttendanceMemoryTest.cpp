// The attendance table grows with the records, never with names times nights: records each of a new name
// on a new night, builds and is written out as CSV in a child whose memory is limited to a
// little more than it began with (the whole grid would take gigabytes).
#include <gtest/gtest.h>

#include <string>

#include "attendance/AttendanceTable.h"
#include "support/LimitedMemory.h"

namespace tarvo {
namespace {

constexpr int kRecords = 20'000;
constexpr std::size_t kHeadroomBytes = 256u << 20;

TEST(AttendanceMemory, ANewNameOnEachNewNightStaysSmall) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit";
#endif
  std::vector<AttendanceRecord> records;
  records.reserve(kRecords);
  const LocalSeconds start = ToLocalSeconds(CivilDate{2020, 1, 1}, 20, 0, 0);
  for (int r = 0; r < kRecords; ++r)
    records.push_back({start + static_cast<LocalSeconds>(r) * 7 * 3600,
                       "who",
                       {std::string("N").append(std::to_string(r))}});
  AttendanceTableOptions options;
  options.now = start + static_cast<LocalSeconds>(kRecords) * 7 * 3600;
  EXPECT_EQ(test::WithinLimitedMemory(kHeadroomBytes,
                                      [&] {
                                        const AttendanceTable table =
                                            BuildAttendanceTable(records, {}, options);
                                        std::size_t lines = 0, bytes = 0;
                                        ForEachAttendanceCsvLine(table, [&](const std::string& line) {
                                          ++lines;
                                          bytes += line.size();
                                        });
                                        std::size_t presences = 0;
                                        for (const AttendanceRow& row : table.rows)
                                          presences += row.presentNights.size();
                                        return table.nights.size() == kRecords && lines == kRecords + 1 &&
                                               presences == kRecords && bytes > 2ull * kRecords * kRecords;
                                      }),
            0);
}

// One record naming a million players: the table takes a small, fixed amount per name (no map node, no
// room of its own for each name's single night).
TEST(AttendanceMemory, ARecordOfAMillionNamesTakesLittleForEach) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit";
#endif
  constexpr std::size_t kNames = 1'000'000;
  AttendanceRecord record{ToLocalSeconds(CivilDate{2026, 12, 1}, 21, 0, 0), "who", {}};
  for (std::size_t n = 0; n < kNames; ++n) record.names.push_back(std::string("P").append(std::to_string(n)));
  AttendanceTableOptions options;
  options.now = record.time + 3600;
  const std::vector<AttendanceRecord> records{std::move(record)};
  EXPECT_EQ(test::WithinLimitedMemory(256u << 20,
                                      [&] {
                                        const AttendanceTable table =
                                            BuildAttendanceTable(records, {}, options);
                                        return table.rows.size() == kNames && table.rows[0].name == "P0" &&
                                               table.rows[0].Present(0) && table.rows.back().Present(0);
                                      }),
            0);
}

}  // namespace
}  // namespace tarvo
