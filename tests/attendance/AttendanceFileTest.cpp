// The attendance file: records read back as written, damaged lines skipped with one warning, records
// appended by two writers in turn, and a writer killed half-way that never tears a record.
#include "data/AttendanceFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/DataDirectoryLock.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// The source defaults to "who", the source most records here use.
AttendanceRecord Record(LocalSeconds time, const std::vector<std::string>& names,
                        std::string source = "who") {
  AttendanceRecord record{time, std::move(source), {}};
  for (const std::string& name : names) record.names.push_back(name);
  return record;
}

TEST(AttendanceFileTest, WritesTheLineItsReaderReads) {
  const AttendanceRecord record = Record(ToLocalSeconds({2024, 3, 3}, 21, 15, 42), {"Abc", "Def", "Ghi"});
  // Fields are tab-separated: time, source, name count, then the names joined by single spaces,
  // ending in CRLF.
  EXPECT_EQ(FormatAttendanceRecord(record), "2024-03-03 21:15:42\twho\t3\tAbc Def Ghi\r\n");
  // The parser takes the line without its line end.
  EXPECT_EQ(ParseAttendanceRecord("2024-03-03 21:15:42\twho\t3\tAbc Def Ghi"), record);
}

struct DamagedCase {
  const char* what;
  std::string line;
};

class DamagedRecordTest : public testing::TestWithParam<DamagedCase> {};

// The parse result tests false when the line is damaged; the label says which case failed.
TEST_P(DamagedRecordTest, IsNoRecord) {
  EXPECT_FALSE(ParseAttendanceRecord(GetParam().line)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedRecordTest,
    testing::Values(DamagedCase{"torn in the names", "2024-03-03 21:15:42\twho\t3\tAbc Def"},
                    DamagedCase{"torn in the count", "2024-03-03 21:15:42\twho\t"},
                    DamagedCase{"impossible time", "2024-02-30 21:15:42\twho\t1\tAbc"},
                    DamagedCase{"name with a digit", "2024-03-03 21:15:42\twho\t1\tAb1"},
                    DamagedCase{"empty name", "2024-03-03 21:15:42\twho\t2\tAbc  "},
                    DamagedCase{"no names", "2024-03-03 21:15:42\twho\t0\t"},
                    DamagedCase{"source not a word", "2024-03-03 21:15:42\tWHO\t1\tAbc"},
                    DamagedCase{"NUL bytes", std::string("\0\0\0\0", 4)},
                    // A count no line can hold: read as damage, without first
                    // making room for that many names.
                    DamagedCase{"a count of billions", "2024-03-03 21:15:42\twho\t4000000000\tAbc Def"},
                    DamagedCase{"a count beyond any number",
                                "2024-03-03 21:15:42\twho\t18446744073709551615\tAbc"}));

// Line numbers count from 1 and include the blank line, which is skipped without counting as
// damage.
TEST(AttendanceFileTest, ADamagedRecordIsSkippedWithOneWarning) {
  test::TempDir dir;
  dir.Write("attendance.txt",
            "2024-03-01 20:00:00\twho\t1\tAbc\r\n"
            "2024-03-01 2x:00:00\twho\t1\tAbc\r\n"
            "\r\n"
            "2024-03-02 20:00:00\traid\t2\tAbc Def\r\n"
            "2024-03-03 20:00:00\twho\t2\tAbc De");  // torn: no line end
  test::RecordingReporter reporter;
  const AttendanceLog log = LoadAttendance(dir.Path(), reporter);
  ASSERT_EQ(log.records.size(), 2u);
  EXPECT_THAT(log.records[1].names, ElementsAre("Abc", "Def"));
  EXPECT_THAT(log.damagedLines, ElementsAre(2, 5));
  EXPECT_THAT(reporter.Texts(),
              ElementsAre("出席記録ファイルの壊れた記録 2件を読み飛ばしました（2, 5行目）。"));
}

// The appended record must start its own line rather than join the torn one, so Ghi is read whole.
TEST(AttendanceFileTest, ARecordAfterATornOneStaysWhole) {
  test::TempDir dir;
  dir.Write("attendance.txt", "2024-03-01 20:00:00\twho\t2\tAbc De");
  test::RecordingReporter reporter;
  ASSERT_TRUE(
      AppendAttendanceRecord(dir.Path(), Record(ToLocalSeconds({2024, 3, 2}, 20, 0, 0), {"Ghi"}), reporter));
  const AttendanceLog log = LoadAttendance(dir.Path(), reporter);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_THAT(log.records[0].names, ElementsAre("Ghi"));
  EXPECT_THAT(log.damagedLines, ElementsAre(1));
}

// Each writer takes the directory's lock, appends its records and lets go, in turn.
void AppendAsWriter(const std::filesystem::path& dir, int first, int count) {
  test::RecordingReporter reporter;
  DataDirectoryLock lock(dir);
  ASSERT_TRUE(TakeWriterLock(lock, reporter));
  for (int i = first; i < first + count; ++i) {
    ASSERT_TRUE(AppendAttendanceRecord(dir, Record(i * 60, {"Abc", "Def"}), reporter));
  }
}

// Four children run one after another, writing times 0 to 2340 in steps of 60.
TEST(AttendanceFileTest, TwoWritersInTurnKeepEveryRecordInOrder) {
  test::TempDir dir;
  for (int turn = 0; turn < 4; ++turn) {
    const pid_t child = ::fork();
    if (child == 0) {
      AppendAsWriter(dir.Path(), turn * 10, 10);
      ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    // The parent waits for each child before forking the next, so writers never overlap.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child exits with 1 when any of its assertions failed, which fails the parent here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  test::RecordingReporter reporter;
  const AttendanceLog log = LoadAttendance(dir.Path(), reporter);
  ASSERT_EQ(log.records.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(log.records[static_cast<std::size_t>(i)].time, i * 60);
  EXPECT_TRUE(log.damagedLines.empty());
}

TEST(AttendanceFileTest, AKilledWriterNeverTearsARecord) {
  test::TempDir dir;
  std::vector<std::string> names;
  // 26 names of 16 letters make each line about 470 bytes: 19 for the time, 3 tabs, "who", "26",
  // 441 for the names and spaces, and CRLF.
  for (char a = 'A'; a <= 'Z'; ++a) names.push_back(std::string(1, a).append("bcdefghijklmnop"));
  const pid_t child = ::fork();
  if (child == 0) {
    test::RecordingReporter reporter;
    // The child appends without end and is only stopped by the kill.
    for (int i = 0;; ++i) AppendAttendanceRecord(dir.Path(), Record(i, names), reporter);
  }
  // Killed once it has written a good many records, in the middle of its run.
  const std::filesystem::path file = dir / "attendance.txt";
  // file_size reports through the error code, so the wait goes on while the file does not yet
  // exist.
  std::error_code error;
  while (std::filesystem::file_size(file, error) < 200000 || error) ::usleep(1000);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  test::RecordingReporter reporter;
  const AttendanceLog log = LoadAttendance(dir.Path(), reporter);
  // 200000 bytes at about 470 bytes a line is some 425 records.
  EXPECT_GT(log.records.size(), 400u);
  // Every record that was read matches what was written for its time.
  for (const AttendanceRecord& record : log.records) ASSERT_EQ(record, Record(record.time, names));
  // Whatever the kill left is whole; a line that is not would be named here.
  EXPECT_TRUE(log.damagedLines.empty());
  EXPECT_TRUE(reporter.Texts().empty());
}

// A withdrawal takes out the latest earlier record equal to it, and nothing else.
TEST(AttendanceFileTest, AWithdrawnRecordIsLeftOut) {
  const std::string abc = "2024-03-01 20:00:00\twho\t2\tAbc Def\r\n";
  const std::string later = "2024-03-02 20:00:00\traid\t1\tAbc\r\n";
  const struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> sources;  // of the records left, with their names
    std::vector<int> damaged;
  } cases[] = {
      {"withdrawn", abc + later + "-" + abc, {"raid Abc"}, {}},
      {"the later of two equal records", abc + abc + "-" + abc, {"who Abc Def"}, {}},
      {"each of two", abc + abc + "-" + abc + "-" + abc, {}, {}},
      {"before its record: withdraws nothing", "-" + abc + abc, {"who Abc Def"}, {}},
      {"other names at the same time", abc + "-2024-03-01 20:00:00\twho\t1\tAbc\r\n", {"who Abc Def"}, {}},
      {"another source", abc + "-2024-03-01 20:00:00\traid\t2\tAbc Def\r\n", {"who Abc Def"}, {}},
      {"damaged withdrawal", abc + "-2024-03-01 20:00:00\twho\t3\tAbc Def\r\n", {"who Abc Def"}, {2}},
      {"torn withdrawal", abc + "-" + abc.substr(0, 20), {"who Abc Def"}, {2}},
  };
  for (const Case& c : cases) {
    // ReadAttendance parses text in memory, so no directory or lock is needed.
    const AttendanceLog log = ReadAttendance(c.file);
    std::vector<std::string> left;
    for (const AttendanceRecord& record : log.records) {
      std::string text = record.source;
      for (std::string_view name : record.names) text.append(" ").append(name);
      left.push_back(text);
    }
    EXPECT_EQ(left, c.sources) << c.what;
    EXPECT_EQ(log.damagedLines, c.damaged) << c.what;
  }
}

TEST(AttendanceFileTest, AWithdrawalIsAppendedAsTheRecordsLineAfterADash) {
  test::TempDir dir;
  test::RecordingReporter reporter;
  const AttendanceRecord record = Record(ToLocalSeconds(CivilDate{2024, 3, 1}, 20, 0, 0), {"Abc", "Def"});
  // The record is appended first; the withdrawal then cancels it.
  ASSERT_TRUE(AppendAttendanceRecord(dir.Path(), record, reporter));
  ASSERT_TRUE(AppendAttendanceWithdrawal(dir.Path(), record, reporter));
  EXPECT_EQ(dir.Read("attendance.txt"),
            "2024-03-01 20:00:00\twho\t2\tAbc Def\r\n-2024-03-01 20:00:00\twho\t2\tAbc Def\r\n");
  // A record and its withdrawal cancel out with no warning.
  EXPECT_TRUE(LoadAttendance(dir.Path(), reporter).records.empty());
  EXPECT_TRUE(reporter.Texts().empty());
}

}  // namespace
}  // namespace tarvo
