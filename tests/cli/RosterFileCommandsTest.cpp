// tarvo-cli import-guild, import-raid and attendance as processes: what they print, write and append,
// and their exit statuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunCli.h"
#include "support/TempDir.h"

namespace tarvo::test {
namespace {

using testing::HasSubstr;

// The guild dump holds two tab-separated rows ending in CRLF. The "Bad" row has "x" where a level
// belongs, so it is skipped and counted, and the command still succeeds.
TEST(ImportGuildCommandTest, AddsTheMissingAndSavesUnderTheLock) {
  TempDir dir;
  CopyExampleGuild(dir);
  dir.Write(
      "guild.txt",
      "Newcomer\t60\tShadow Knight\tMember\t\t03/04/24\tZone\t\r\nBad\tx\tBard\tM\t\t03/04/24\tZ\t\r\n");
  // RunCli starts the tool as its own process. --dir points it at the temporary copy of the
  // example guild, and the dump is passed by its full path.
  const CliRun run = RunCli({"--dir", dir.Path().string(), "import-guild", (dir / "guild.txt").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The summary on stdout must count one member added, none updated, none unchanged and one line
  // skipped; that skipped line is the "Bad" row.
  EXPECT_THAT(run.out, HasSubstr("追加 1人、更新 0人、変更なし 0人、読み飛ばした行 1行"));
  // Newcomer must now be in the saved roster with level 60. The leading tab anchors the match to
  // the start of his entry.
  EXPECT_THAT(dir.Read("tarvo.txt"), HasSubstr("\tNewcomer:60,0"));
}

// Quillon, last on in 2024, is long absent: the directory's guild_stale_days sets him NG unless the
// command line says otherwise.
TEST(ImportGuildCommandTest, StaleDaysComeFromTheDirectoryUnlessGiven) {
  // Each case gives the options file text, the extra command-line options and Quillon's expected
  // roster entry. Only the trailing flag differs: with no setting it stays 1, guild_stale_days 30
  // turns it to 0, --stale-days 0 on the command line brings back 1 despite the file, and
  // --stale-days 30 alone gives 0.
  struct Case {
    const char* settings;
    std::vector<std::string> options;
    const char* quillon;
  } cases[] = {{"", {}, "Quillon:55,1"},
               {"guild_stale_days = 30\r\n", {}, "Quillon:55,0"},
               {"guild_stale_days = 30\r\n", {"--stale-days", "0"}, "Quillon:55,1"},
               {"", {"--stale-days", "30"}, "Quillon:55,0"}};
  for (const Case& c : cases) {
    TempDir dir;
    CopyExampleGuild(dir);
    // An empty settings string writes no tarvo-options.txt at all, so the case tests the built-in
    // default rather than an empty file.
    if (*c.settings != '\0') dir.Write("tarvo-options.txt", c.settings);
    dir.Write("guild.txt", "Quillon\t55\tWarrior\tMember\t\t03/04/24\tZone\t\r\n");
    std::vector<std::string> args = {"--dir", dir.Path().string(), "import-guild"};
    // The options go between the subcommand and the dump path.
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back((dir / "guild.txt").string());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The settings text and the option count are printed on failure, so the failing case can be
    // identified.
    EXPECT_THAT(dir.Read("tarvo.txt"), HasSubstr(c.quillon)) << c.settings << " " << c.options.size();
  }
}

TEST(ImportGuildCommandTest, AFileThatIsNoDumpIsRefusedAndChangesNothing) {
  TempDir dir;
  CopyExampleGuild(dir);
  const std::string before = dir.Read("tarvo.txt");
  // This is a raid dump row: group, name, level, class and role. It has none of the guild dump's
  // fields, so no line reads as a guild row.
  dir.Write("raid.txt", "1\tAldo\t60\tWarrior\tGroup Leader\n");
  const CliRun run = RunCli({"--dir", dir.Path().string(), "import-guild", (dir / "raid.txt").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("ギルド名簿（/outputfile guild）として読める行がありませんでした。"));
  // Even though the command is refused, the roster must stay byte-for-byte as it was.
  EXPECT_EQ(dir.Read("tarvo.txt"), before);
}

TEST(ImportRaidCommandTest, PrintsTheRaidsGroupsAndAppendsAttendance) {
  TempDir dir;
  CopyExampleGuild(dir);
  // Quillon is in group 2 as Group Leader and Rowena is in group 0. Both are written to attendance
  // no matter which group they are in.
  dir.Write("raid.txt", "2\tQuillon\t55\tWarrior\tGroup Leader\r\n0\tRowena\t34\tCleric\r\n");
  const CliRun run =
      RunCli({"--dir", dir.Path().string(), "import-raid", "--format", "csv", (dir / "raid.txt").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Quillon"));
  // The record's time field is not checked. The rest must be kind "raid", the name count 2, and
  // the names space-separated in dump order with a CRLF at the end.
  EXPECT_THAT(dir.Read("attendance.txt"), HasSubstr("\traid\t2\tQuillon Rowena\r\n"));
}

TEST(ImportRaidCommandTest, NoSaveLeavesAttendanceAlone) {
  TempDir dir;
  CopyExampleGuild(dir);
  dir.Write("raid.txt", "1\tQuillon\t55\tWarrior\r\n");
  const CliRun run =
      RunCli({"--dir", dir.Path().string(), "import-raid", "--no-save", (dir / "raid.txt").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // --no-save still reads and prints the raid, but it must not even create attendance.txt.
  EXPECT_FALSE(dir.Exists("attendance.txt"));
}

TEST(AttendanceCommandTest, PrintsTheTableAndWarnsOfADamagedRecord) {
  TempDir dir;
  CopyExampleGuild(dir);
  // The first record is well formed: time, kind, name count, names. The second line, "garbage", is
  // damaged and must be skipped with a warning, not cause a failure.
  dir.Write("attendance.txt", "2024-03-01 20:00:00\twho\t1\tQuillon\r\ngarbage\r\n");
  const CliRun run = RunCli({"--dir", dir.Path().string(), "attendance"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The CSV header has Name, then one column per night labelled with its start to the minute
  // (seconds dropped), then the 30d, 60d and 90d columns.
  EXPECT_THAT(run.out, HasSubstr("Name,2024-03-01 20:00,30d,60d,90d\n"));
  // Quillon's row starts with 1 for the one night he attended. The window columns are not checked.
  EXPECT_THAT(run.out, HasSubstr("\nQuillon,1,"));
  EXPECT_THAT(run.err, HasSubstr("出席記録ファイルの壊れた記録 1件を読み飛ばしました（2行目）。"));
}

// Records three hours apart: one night with the default six hours, two with night_hours = 2.
TEST(AttendanceCommandTest, NightsFollowTheNightLengthOfTheDirectory) {
  TempDir dir;
  CopyExampleGuild(dir);
  dir.Write("attendance.txt",
            "2024-03-01 20:00:00\twho\t1\tQuillon\r\n2024-03-01 23:00:00\twho\t1\tRowena\r\n");
  // With the default, the 23:00 record falls inside the 20:00 night, so only one night column
  // appears, labelled with the earlier start.
  EXPECT_THAT(RunCli({"--dir", dir.Path().string(), "attendance"}).out,
              HasSubstr("Name,2024-03-01 20:00,30d,60d,90d\n"));
  // The options file is read again on every run. Once it exists, the three-hour gap is longer than
  // night_hours, so 23:00 starts a second night.
  dir.Write("tarvo-options.txt", "night_hours = 2\r\n");
  EXPECT_THAT(RunCli({"--dir", dir.Path().string(), "attendance"}).out,
              HasSubstr("Name,2024-03-01 20:00,2024-03-01 23:00,30d,60d,90d\n"));
}

// The JSON is written a row at a time, yet reads as the whole table dumped with an indent of two, as
// scripts have always read it.
TEST(AttendanceCommandTest, JsonIsTheWholeTableIndentedByTwo) {
  TempDir dir;
  CopyExampleGuild(dir);
  dir.Write("attendance.txt",
            "2024-03-01 20:00:00\twho\t2\tQuillon Zulu\r\n2024-03-02 20:00:00\traid\t1\tRowena\r\n");
  const CliRun run = RunCli({"--dir", dir.Path().string(), "attendance", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json table = nlohmann::json::parse(run.out);
  // Re-dumping the parsed output with an indent of two, plus a newline, must reproduce the output
  // byte for byte.
  EXPECT_EQ(run.out, table.dump(2) + "\n");
  // The two records are a day apart, so they make two nights, listed in time order.
  ASSERT_EQ(table["nights"].size(), 2u);
  EXPECT_EQ(table["nights"][0]["start"], "2024-03-01 20:00:00");
  // Each row's present array has one boolean per night. Quillon and Zulu were only at night 0,
  // Rowena only at night 1, and every other row at neither.
  for (const nlohmann::json& row : table["rows"]) {
    const std::string name = row["name"];
    const nlohmann::json expected = name == "Quillon" || name == "Zulu" ? nlohmann::json{true, false}
                                    : name == "Rowena"                  ? nlohmann::json{false, true}
                                                                        : nlohmann::json{false, false};
    EXPECT_EQ(row["present"], expected) << name;
    // Zulu is the only row expected to have member false: the name comes from the record alone.
    // Every other row must be true.
    EXPECT_EQ(row["member"], name != "Zulu") << name;
  }
  // An empty attendance file has no nights at all, and its JSON must still be in the same
  // indent-two form.
  dir.Write("attendance.txt", "");
  const CliRun empty = RunCli({"--dir", dir.Path().string(), "attendance", "--format", "json"});
  EXPECT_EQ(empty.out, nlohmann::json::parse(empty.out).dump(2) + "\n");
}

TEST(AttendanceCommandTest, ImportAppendsItsRecordWithTheLogsTime) {
  TempDir dir;
  CopyExampleGuild(dir);
  // The example who log is imported. The record's time must come from the log's own stamps, not
  // the clock, and 40 names must be counted.
  const CliRun run =
      RunCli({"--dir", dir.Path().string(), "import", std::string(TARVO_EXAMPLES_DIR) + "/logs/who.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(dir.Read("attendance.txt"), testing::StartsWith("2026-12-12 20:03:16\twho\t40\t"));
}

}  // namespace
}  // namespace tarvo::test
