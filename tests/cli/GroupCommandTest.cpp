// tarvo-cli group: the rule choice, the seed, the four output formats, and what it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "Messages.h"
#include "support/DataFixtures.h"
#include "support/RunCli.h"

namespace tarvo {
namespace {

using test::RunCli;
using test::TempDir;

// The example guild is read in place. Group writes nothing to the directory, as the last test
// checks, so every test can share it.
const std::string kGuild = TARVO_EXAMPLES_DIR "/guild";

// --dir and the command word go first, and the caller's flags follow.
test::CliRun Group(const std::string& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {"--dir", dir, "group"});
  return RunCli(args);
}

// A data directory with the shipped classes and the given member-file text.
void WriteGuild(const TempDir& dir, const std::string& members) {
  // No rules are given, and the member file holds only the text passed in. The runs depend on
  // nothing else.
  dir.Write("eqcls.txt", test::ShippedClassFile());
  dir.Write("eqrule.txt", "");
  dir.Write("tarvo.txt", members);
}

// The same seed gives the same JSON three times, and another seed changes it.
TEST(GroupCommand, JsonWithAFixedSeedIsTheSameOnEveryRun) {
  const test::CliRun first = Group(kGuild, {"--seed", "1", "--format", "json"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Group(kGuild, {"--seed", "1", "--format", "json"}).out, first.out);
  EXPECT_NE(Group(kGuild, {"--seed", "2", "--format", "json"}).out, first.out);
}

// The group counts follow the number of participants. With 20 participants, for example, there are
// (20+5)/6 = 4 active groups, 20/6 = 3 full groups and a remainder of 2.
TEST(GroupCommand, JsonHoldsEveryParticipantOnceAndTheRosterInItsOrder) {
  const test::CliRun run = Group(kGuild, {"--seed", "7", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json result = nlohmann::json::parse(run.out);
  const nlohmann::json& roster = result["roster"];
  int participants = 0;
  for (const auto& member : roster) participants += member["participating"].get<bool>() ? 1 : 0;
  EXPECT_EQ(result["activeGroupCount"], (participants + 5) / 6);
  EXPECT_EQ(result["fullGroupCount"], participants / 6);
  EXPECT_EQ(result["remainder"], participants % 6);
  EXPECT_EQ(result["groupCapacity"], 25);
  ASSERT_EQ(result["groups"].size(), result["activeGroupCount"].get<std::size_t>());  // random mode: no Solo
  // Every slot's member is a roster index. The multiset size must equal the participant count, and
  // the set size must equal the multiset size, so each participant is seated exactly once.
  std::multiset<int> seated;
  for (std::size_t g = 0; g < result["groups"].size(); ++g) {
    const nlohmann::json& group = result["groups"][g];
    EXPECT_EQ(group["group"], g);
    EXPECT_EQ(group["solo"], false);
    EXPECT_EQ(group["slots"].size(), group["memberCount"].get<std::size_t>());
    for (const auto& slot : group["slots"]) {
      const int member = slot["member"];
      seated.insert(member);
      const nlohmann::json& who = roster[static_cast<std::size_t>(member)];
      EXPECT_EQ(slot["label"].get<std::string>().rfind(
                    who["name"].get<std::string>() + "[" + who["class"].get<std::string>() + "](", 0),
                0u);
    }
  }
  EXPECT_EQ(static_cast<int>(seated.size()), participants);
  EXPECT_EQ(std::set<int>(seated.begin(), seated.end()).size(), seated.size());
  // Keys come sorted, for scripts that diff the output.
  EXPECT_LT(run.out.find("\"activeGroupCount\""), run.out.find("\"fullGroupCount\""));
  EXPECT_LT(run.out.find("\"groups\""), run.out.find("\"roster\""));
}

// Manual placement returns twice the active group count. The first active entries are the empty
// main groups. The rest are Solo entries, numbered from 25 on; with 3 active groups, entries 3 to
// 5 are groups 25 to 27. Every participant ends up in a Solo entry.
TEST(GroupCommand, ManualPlacementLeavesTheMainGroupsEmptyAndFillsSolo) {
  const test::CliRun run = Group(kGuild, {"--rule", "manual", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json result = nlohmann::json::parse(run.out);
  const int active = result["activeGroupCount"];
  int seated = 0;
  for (std::size_t i = 0; i < result["groups"].size(); ++i) {
    const nlohmann::json& group = result["groups"][i];
    const bool solo = static_cast<int>(i) >= active;
    EXPECT_EQ(group["solo"], solo);
    EXPECT_EQ(group["group"], solo ? 25 + static_cast<int>(i) - active : static_cast<int>(i));
    EXPECT_EQ(group["levelGap"], false);
    if (!solo) {
      EXPECT_TRUE(group["slots"].empty());
    }
    seated += static_cast<int>(group["slots"].size());
  }
  EXPECT_EQ(result["groups"].size(), 2u * static_cast<std::size_t>(active));
  int participants = 0;
  for (const auto& member : result["roster"]) participants += member["participating"].get<bool>() ? 1 : 0;
  EXPECT_EQ(seated, participants);
}

TEST(GroupCommand, DefaultFormatFollowsTheSettingAndCsvCanBeAsked) {
  // The example guild sets csvf = 0: space-padded columns.
  const test::CliRun padded = Group(kGuild, {"--seed", "3"});
  ASSERT_EQ(padded.status, 0) << padded.err;
  // Padded output starts with the first group's label and ends with a newline. CSV starts with G1
  // and a comma.
  EXPECT_EQ(padded.out.rfind(" G1 : ", 0), 0u);
  EXPECT_EQ(padded.out.back(), '\n');
  const test::CliRun csv = Group(kGuild, {"--seed", "3", "--format", "csv"});
  EXPECT_EQ(csv.out.rfind("G1,", 0), 0u);
}

// Manual placement puts both members in the Solo area, so the text is known in full.
TEST(GroupCommand, MarkdownIsAskedForOrChosenInOurSettings) {
  // Two participants make one active group. Under manual placement G1 stays empty and Solo holds
  // both, with the second label padded to a fixed column.
  TempDir dir;
  WriteGuild(dir, "WAR\tAa:60,1\r\nCLR\tBb:61,1\r\n");
  const std::string markdown =
      "### G1\n```text\n G1 : \n```\n### Solo\n```text\nSolo: Aa[WAR](60)"
      "              Bb[CLR](61)\n```\n";
  const test::CliRun asked = Group(dir.Path().string(), {"--rule", "manual", "--format", "markdown"});
  EXPECT_EQ(asked.status, 0) << asked.err;
  EXPECT_EQ(asked.out, markdown);
  // The result_format setting picks the default format, and --format still overrides it. In CSV
  // the empty G1 is a line of its own.
  dir.Write("tarvo-options.txt", "result_format = markdown\r\n");
  EXPECT_EQ(Group(dir.Path().string(), {"--rule", "manual"}).out, markdown);
  EXPECT_EQ(Group(dir.Path().string(), {"--rule", "manual", "--format", "padded"}).out,
            " G1 : \nSolo: Aa[WAR](60)              Bb[CLR](61)\n");
  dir.Write("tarvo-options.txt", "result_format = csvf\r\n");
  EXPECT_EQ(Group(dir.Path().string(), {"--rule", "manual"}).out, "G1\nSolo,Aa[WAR](60),Bb[CLR](61)\n");
}

// Names must match in full and in case. "exp group" and "Random" are refused with status 2 and no
// output.
TEST(GroupCommand, RulesAreChosenByExactName) {
  const test::CliRun byName = Group(kGuild, {"--rule", "Exp group", "--seed", "1", "--format", "csv"});
  EXPECT_EQ(byName.status, 0) << byName.err;
  const test::CliRun japanese = Group(kGuild, {"--rule", "レイド4G", "--seed", "1", "--format", "csv"});
  EXPECT_EQ(japanese.status, 0) << japanese.err;
  for (const char* unknown : {"exp group", "Exp", "Random", "nonesuch"}) {
    const test::CliRun run = Group(kGuild, {"--rule", unknown});
    EXPECT_EQ(run.status, 2) << unknown;
    EXPECT_EQ(run.out, "") << unknown;
  }
}

// 4294967297 is 2^32 + 1, so it gives the same result as seed 1. -1 wraps to 4294967295. A seed
// with trailing letters and an unknown format give status 2.
TEST(GroupCommand, SeedIsTakenModuloTwoToThe32) {
  const std::string one = Group(kGuild, {"--seed", "1", "--format", "csv"}).out;
  EXPECT_EQ(Group(kGuild, {"--seed", "4294967297", "--format", "csv"}).out, one);
  EXPECT_EQ(Group(kGuild, {"--seed", "-1", "--format", "csv"}).out,
            Group(kGuild, {"--seed", "4294967295", "--format", "csv"}).out);
  EXPECT_EQ(Group(kGuild, {"--seed", "12x"}).status, 2);
  EXPECT_EQ(Group(kGuild, {"--format", "xml"}).status, 2);
}

// The only member does not take part, so both rules give status 1 with nothing on standard output.
// The default rule gives the no-participants message.
TEST(GroupCommand, NobodyParticipatingIsExitOneWithTheMessage) {
  TempDir dir;
  WriteGuild(dir, "WAR\tAway:60,0\r\n");
  for (const char* rule : {"random", "manual"}) {
    const test::CliRun run = Group(dir.Path().string(), {"--rule", rule});
    EXPECT_EQ(run.status, 1) << rule;
    EXPECT_EQ(run.out, "") << rule;
  }
  EXPECT_EQ(Group(dir.Path().string(), {}).err, std::string(msg::kNoParticipants) + "\n");
}

// All seven names share the part after the hyphen. The engine refuses the run, and its message
// quoting that part reaches standard error with status 1.
TEST(GroupCommand, RefusedRunIsExitOneWithTheEnginesMessage) {
  TempDir dir;
  WriteGuild(
      dir,
      "WAR\tA-acct:60,1\tB-acct:60,1\tC-acct:60,1\tD-acct:60,1\tE-acct:60,1\tF-acct:60,1\tG-acct:60,1\r\n");
  const test::CliRun run = Group(dir.Path().string(), {"--seed", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("同一アカウント名（acct）"), std::string::npos) << run.err;
}

// The contents of every file are taken before and after two runs, one random and one manual. Equal
// maps mean that nothing was changed or added.
TEST(GroupCommand, WritesNothingToTheDataDirectory) {
  TempDir dir;
  test::CopyExampleGuild(dir);
  std::map<std::string, std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    before[entry.path().filename().string()] = TempDir::ReadFile(entry.path());
  }
  ASSERT_EQ(Group(dir.Path().string(), {"--seed", "5"}).status, 0);
  ASSERT_EQ(Group(dir.Path().string(), {"--rule", "manual"}).status, 0);
  std::map<std::string, std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    after[entry.path().filename().string()] = TempDir::ReadFile(entry.path());
  }
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tarvo
