// The import on small logs: which members become OK, who is added, the summary, the NG step, the
// messages, and that a failed import changes nothing.
#include "logimport/LogImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogText.h"
#include "Messages.h"
#include "data/ClassTable.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

using test::LogOf;
using test::MakeMember;

// Fixed lines of a /who result; kThere is used whatever the number of names listed, and imports
// still succeed.
const std::string kWho = "Players on EverQuest:";
const std::string kRule = "---------------------------";
const std::string kThere = "There are 3 players in EverQuest.";
// A channel list header; its names follow on lines that begin with two spaces.
const std::string kChannel = "Channel raidcall(12) members:";

// One old-form /who line: bracket with level and class, name, race, guild and zone.
std::string Who(const std::string& name, const std::string& bracket = "60 Warlord",
                const std::string& guild = "Dawn") {
  return "[" + bracket + "] " + name + " (Human) <" + guild + "> ZONE: poknowledge";
}

// What a member looks like to these tests: name, class, level and OK or NG.
std::string Row(const Member& m) {
  // The level prints as a number, so a player added without a level shows 0.
  return m.name.Str() + " " + m.classCode.Str() + " " + std::to_string(m.level) +
         (m.participating ? " OK" : " NG");
}

class LogImportTest : public testing::Test {
 protected:
  void SetUp() override {
    state_ = test::StateWithShippedClasses();
    // Def and Ghi start OK with a count of 2, the count ExpectRefused checks is unchanged.
    state_.members = {MakeMember("WAR", "Abc", 60, false), MakeMember("CLR", "Def", 55, true),
                      MakeMember("PAL", "Ghi", 50, true)};
    state_.participatingCount = 2;
    state_.settings.lop2c = 0;
    // Records each participation sync by member name, so tests see which flags changed and in what
    // order.
    hooks_.syncParticipation = [this](int m, bool ok) {
      syncs_.push_back(state_.members[static_cast<std::size_t>(m)].name.Str() + (ok ? " OK" : " NG"));
    };
    // calls_ records refreshes and the summary in call order, so tests can check their sequence.
    hooks_.refreshMemberList = [this] { calls_.push_back("list"); };
    hooks_.refreshResultView = [this] { calls_.push_back("result"); };
    hooks_.showSummary = [this](std::string_view summary) {
      calls_.push_back("summary");
      summary_ = std::string(summary);
    };
  }

  ImportOutcome Import(const std::string& log) {
    // Wraps the text in a MemoryByteSource, so imports run without files.
    MemoryByteSource source(log);
    return LogImport(source, state_, reporter_, hooks_);
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const Member& m : state_.members) rows.push_back(Row(m));
    return rows;
  }

  void ExpectCountsConsistent() const {
    // The cached count must match a recount of the roster after each import.
    EXPECT_EQ(state_.participatingCount, CountParticipants(state_.members));
  }

  // Every failure leaves the roster, the flags and the window alone, with one message.
  void ExpectRefused(const std::string& log, ImportOutcome outcome, std::string_view message) {
    // Snapshot of the rows, to show a refused import leaves them unchanged.
    std::vector<std::string> before = Rows();
    EXPECT_EQ(Import(log), outcome);
    EXPECT_EQ(Rows(), before);
    // 2 is SetUp's count, so this helper fits only refused imports that start from SetUp's
    // members.
    EXPECT_EQ(state_.participatingCount, 2);
    EXPECT_FALSE(state_.membersChanged);
    EXPECT_TRUE(syncs_.empty());
    EXPECT_TRUE(calls_.empty());
    ASSERT_EQ(reporter_.shown.size(), 1u);
    EXPECT_EQ(reporter_.shown[0].kind, MessageKind::kWarning);
    EXPECT_EQ(reporter_.shown[0].text, message);
  }

  // Turns the heading view into a std::string so it can be joined with + to other strings.
  static std::string Heading(std::string_view heading) { return std::string(heading); }

  State state_;
  ImportHooks hooks_;
  test::RecordingReporter reporter_;
  std::vector<std::string> syncs_;
  std::vector<std::string> calls_;
  std::string summary_;
};

TEST_F(LogImportTest, MarksListedMembersAndReportsThem) {
  // Ghi's line comes after the closing line, so it is outside the list.
  EXPECT_EQ(Import(LogOf({"hello", kWho, kRule, Who("Abc"), Who("Def"), kThere, Who("Ghi")})),
            ImportOutcome::kImported);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Abc WAR 60 OK", "Def CLR 55 OK", "Ghi PAL 50 OK"}));
  // Only Abc is synced; Def was already OK, so it is named in the summary but not synced.
  EXPECT_EQ(syncs_, (std::vector<std::string>{"Abc OK"}));
  // Both refreshes come before the summary.
  EXPECT_EQ(calls_, (std::vector<std::string>{"list", "result", "summary"}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def");
  EXPECT_TRUE(state_.membersChanged);
  EXPECT_TRUE(reporter_.shown.empty());
  ExpectCountsConsistent();
}

TEST_F(LogImportTest, OnlyTheLaterOfTwoWhoResultsCounts) {
  // Only the second list is imported, so the summary names only Abc.
  Import(LogOf({kWho, kRule, Who("Ghi"), kThere, kWho, kRule, Who("Abc"), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc");
}

TEST_F(LogImportTest, ChannelListsWithTheOption) {
  std::string earlierChannel = LogOf({kChannel, "  Ghi", "x", kWho, kRule, Who("Abc"), kThere});
  state_.settings.lop3 = 1;
  // Even with lop3 set, the later who list wins over the earlier channel list.
  Import(earlierChannel);
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc");

  std::string laterChannel = LogOf({kWho, kRule, Who("Abc"), kThere, kChannel, "  Def, Ghi", "  Abc", "end"});
  // Here the channel list is later, so its names are marked in the order listed, and "end" closes
  // it.
  Import(laterChannel);
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Def, Ghi, Abc");

  state_.settings.lop3 = 0;
  // With lop3 clear the channel list is passed over and the who list before it counts.
  Import(laterChannel);
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc");
}

TEST_F(LogImportTest, ChannelLineNamesEveryRunOfLetters) {
  state_.settings.lop3 = 1;
  state_.settings.lop2 = 1;
  // Lowercase ghi is a member of its own because names are case-sensitive; the digit in "Def1ghi"
  // splits it into Def and ghi.
  state_.members.push_back(MakeMember("WAR", "ghi", 60, false));
  state_.participatingCount = CountParticipants(state_.members);
  Import(LogOf({kChannel, "  Abc, Def1ghi"}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def, ghi");
}

TEST_F(LogImportTest, ChannelBlockEnds) {
  state_.settings.lop3 = 1;
  // An empty line is passed over; a line that does not begin with two spaces ends the list, and so
  // does a short line, whose text is empty.
  Import(LogOf({kChannel, "  Abc"}) + "\n" + LogOf({"  Def", " Ghi"}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def");
  // Def, after the short line, is not part of the list.
  Import(LogOf({kChannel, "  Abc"}) + "short\n" + LogOf({"  Def"}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc");
}

TEST_F(LogImportTest, WhoBlockEndsAtItsClosingLine) {
  // The cut-short line closes the list just as the count line does, so Def after it is not read.
  Import(LogOf({kWho, kRule, Who("Abc"), "Your who request was cut short.", Who("Def")}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc");
  Import(LogOf({kWho, kRule, Who("Abc"), "", "Someone says, 'hi'", Who("Def")}));  // no closing line
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def");
}

TEST_F(LogImportTest, AListTornOffByTheGameGivesWayToTheOneGluedAfterIt) {
  state_.settings.lop2 = 1;
  // The game stopped partway through a player line and wrote a new stamped header right after, all
  // on one physical line.
  std::string torn = "[60 War" + test::kStamp + kWho;
  // The two Abc lines before the torn line belong to the abandoned list; only the second list
  // counts, giving Abc once and the added Xyz.
  Import(LogOf({kWho, kRule, Who("Abc"), Who("Abc"), torn, kRule, Who("Abc"), Who("Xyz"), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc" + std::string(msg::kImportPartSeparator) +
                          Heading(msg::kImportAddedHeading) + "Xyz");
}

TEST_F(LogImportTest, NamesAreCaseSensitiveAndListedOncePerLine) {
  // abc does not match Abc, so Abc stays NG; each Def line counts, so Def is named twice.
  Import(LogOf({kWho, kRule, Who("abc"), Who("Def"), Who("Def"), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Def, Def");
  EXPECT_EQ(Rows()[0], "Abc WAR 60 NG");
}

TEST_F(LogImportTest, AddsPlayersWhoAreNotMembers) {
  state_.settings.lop2 = 1;
  state_.settings.lvlMax = 65;
  Import(LogOf({kWho, kRule, Who("Abc"), Who("Xyz", "70 High Priest"), Who("Qrs", "ANONYMOUS"),
                Who("Abcdefghijklmnopq", "50 Templar"), Who("Xyz"), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Xyz" +
                          std::string(msg::kImportPartSeparator) + Heading(msg::kImportAddedHeading) +
                          "Xyz, Qrs, Abcdefghijklmnop");
  // Added players take their class's place in the roster; the unknown class comes first.
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Qrs ??? 0 OK", "Abc WAR 60 OK", "Def CLR 55 OK", "Xyz CLR 0 OK",
                                      "Abcdefghijklmnop CLR 50 OK", "Ghi PAL 50 OK"}));
  // Xyz's second line causes no sync, as it is already OK.
  EXPECT_EQ(syncs_, (std::vector<std::string>{"Abc OK", "Xyz OK", "Qrs OK", "Abcdefghijklmnop OK"}));
  for (const Member& m : state_.members) EXPECT_TRUE(m.account.Empty());
  ExpectCountsConsistent();
}

TEST_F(LogImportTest, AddsOnlyTheGuildsPlayersWhenAsked) {
  state_.settings.lop2 = 1;
  state_.settings.lop2c = 1;
  // With lop2c and lop2g set to Dawn, only Dawn players are added: Abc, a member, is marked OK
  // despite Dusk, while Qrs of Dusk is not added.
  state_.settings.lop2g.Assign("Dawn");
  Import(LogOf(
      {kWho, kRule, Who("Abc", "60 Warlord", "Dusk"), Who("Xyz"), Who("Qrs", "60 Warlord", "Dusk"), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc" + std::string(msg::kImportPartSeparator) +
                          Heading(msg::kImportAddedHeading) + "Xyz");
}

TEST_F(LogImportTest, NamesTheRosterCannotHoldAddNobody) {
  state_.settings.lop2 = 1;
  state_.settings.lop3 = 1;
  // Names with a digit, an underscore or no letters are neither added nor reported.
  Import(LogOf({kWho, kRule, Who("Abc"), Who("X1z"), Who("Xy_z"), Who(""), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc");
  EXPECT_EQ(state_.members.size(), 3u);
  EXPECT_TRUE(reporter_.shown.empty());
}

TEST_F(LogImportTest, FullRosterRefusesPlayersOnceEach) {
  state_.settings.lop2 = 1;
  // memMax 4 leaves room for one: Xyz fills it and Qrs and Tuv are refused. Qrs's second line does
  // not list it twice.
  state_.settings.memMax = 4;
  Import(LogOf({kWho, kRule, Who("Abc"), Who("Xyz"), Who("Qrs"), Who("Tuv"), Who("Qrs"), kThere}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc" + std::string(msg::kImportPartSeparator) +
                          Heading(msg::kImportAddedHeading) + "Xyz" + std::string(msg::kImportPartSeparator) +
                          Heading(msg::kImportRefusedHeading) + "Qrs, Tuv");
  EXPECT_EQ(state_.members.size(), 4u);
  ExpectCountsConsistent();
}

TEST_F(LogImportTest, RefusedPlayersAloneAreNobodyFound) {
  state_.settings.lop2 = 1;
  // memMax 3 equals the roster size, so Xyz is refused; with nothing marked or added, the import
  // finds nobody.
  state_.settings.memMax = 3;
  ExpectRefused(LogOf({kWho, kRule, Who("Xyz"), kThere}), ImportOutcome::kNoMemberFound,
                msg::kNoMemberInPlayerList);
}

TEST_F(LogImportTest, UnlistedMembersBecomeNgWhenAsked) {
  state_.settings.lop1 = 1;
  state_.settings.lop2 = 1;
  // Jkl is already NG, so only Def and Ghi are synced NG; the added Xyz takes a WAR place after
  // Jkl.
  state_.members.push_back(MakeMember("WAR", "Jkl", 60, false));
  Import(LogOf({kWho, kRule, Who("Abc"), Who("Xyz"), kThere}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Abc WAR 60 OK", "Jkl WAR 60 NG", "Xyz WAR 60 OK",
                                              "Def CLR 55 NG", "Ghi PAL 50 NG"}));
  EXPECT_EQ(syncs_, (std::vector<std::string>{"Abc OK", "Xyz OK", "Def NG", "Ghi NG"}));
  // Only Abc and Xyz end up OK.
  EXPECT_EQ(state_.participatingCount, 2);
}

TEST_F(LogImportTest, ImportFindingNobodySetsNobodyNg) {
  // lop1 does nothing when no member is found: Def and Ghi stay OK.
  state_.settings.lop1 = 1;
  ExpectRefused(LogOf({kWho, kRule, Who("Xyz"), kThere}), ImportOutcome::kNoMemberFound,
                msg::kNoMemberInPlayerList);
}

TEST_F(LogImportTest, NoPlayerList) {
  // A header must be followed by the rule line; without it no list is found.
  ExpectRefused(LogOf({"hello", kWho, "not the rule", Who("Abc")}), ImportOutcome::kNoPlayerList,
                msg::kNoPlayerList);
}

TEST_F(LogImportTest, OnlyChannelListsWithoutTheOption) {
  // Without lop3 a channel list is not a player list.
  ExpectRefused(LogOf({kChannel, "  Abc"}), ImportOutcome::kNoPlayerList, msg::kNoPlayerList);
}

TEST_F(LogImportTest, LogThatDoesNotOpen) {
  // A fresh empty directory, so the path names no file.
  test::TempDir directory;
  std::vector<std::string> before = Rows();
  EXPECT_EQ(LogImportFile(directory / "missing.txt", state_, reporter_, hooks_),
            ImportOutcome::kLogNotOpened);
  EXPECT_EQ(reporter_.Texts(), (std::vector<std::string>{std::string(msg::kLogOpenFailed)}));
  EXPECT_EQ(Rows(), before);
}

TEST_F(LogImportTest, LongLinesAreReadInPieces) {
  // The player line's bytes after the 254th are a line of their own, with a "stamp" of their own.
  std::string tail = std::string(27, '.') + Who("Def");
  // Pads the Abc line so that, with its stamp, it fills 254 bytes; the tail then reads as its own
  // line, and Def in it counts.
  std::string longLine = Who("Abc") + std::string(254 - test::kStamp.size() - Who("Abc").size(), ' ') + tail;
  Import(LogOf({kWho, kRule, longLine, kThere}, "\r\n"));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def");
}

TEST_F(LogImportTest, SummaryBreaksBeforeEveryTenthName) {
  std::vector<std::string> texts = {kWho, kRule};
  // 25 lines naming Abc; each counts, so Abc is named 25 times.
  for (int i = 0; i < 25; ++i) texts.push_back(Who("Abc"));
  texts.push_back(kThere);
  Import(LogOf(texts));
  std::string expected = Heading(msg::kImportMarkedOkHeading);
  for (int i = 0; i < 25; ++i) {
    // Before the 11th and 21st names (indexes 10 and 20), the separator is a comma, a line break
    // and two full-width spaces instead of ", ".
    if (i == 10 || i == 20) {
      expected += ",\n　　";
    } else if (i > 0) {
      expected += ", ";
    }
    expected += "Abc";
  }
  EXPECT_EQ(summary_, expected);
}

TEST_F(LogImportTest, ReadsTheExampleLog) {
  // A separate state read from the example log: only Aldric is a member, and with the guild filter
  // on, Dorvin is named while Outsider is not.
  State state = test::StateWithShippedClasses();
  state.settings.lop2 = 1;
  state.settings.lop2c = 1;
  state.settings.lop2g.Assign("Ember Vanguard");
  state.members = {MakeMember("WAR", "Aldric", 57, false)};
  std::vector<std::string> summaries;
  ImportHooks hooks;
  hooks.showSummary = [&](std::string_view summary) { summaries.emplace_back(summary); };
  EXPECT_EQ(
      LogImportFile(std::filesystem::path(TARVO_EXAMPLES_DIR) / "logs" / "who.txt", state, reporter_, hooks),
      ImportOutcome::kImported);
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_TRUE(summaries[0].starts_with(Heading(msg::kImportMarkedOkHeading) + "Aldric"));
  EXPECT_NE(summaries[0].find("Dorvin"), std::string::npos);
  EXPECT_EQ(summaries[0].find("Outsider"), std::string::npos);  // not of the guild
  EXPECT_EQ(state.participatingCount, CountParticipants(state.members));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// Today's /who lines, the level and class update, and the report: with our settings off nothing
// differs from the original import.
class OwnSettingsImportTest : public LogImportTest {
 protected:
  // Current-form lines: three-digit levels, a class title with the base class in parentheses, and
  // a trailing LFG.
  std::string TodaysLog() const {
    return LogOf({kWho, kRule, "[105 Huntmaster (Ranger)] Xyz (Wood Elf) <Dawn> ZONE: poknowledge LFG",
                  "[65 Warlord] Abc (Human) <Dawn> LFG", "[110 Templar (Cleric)] Def (Human) <Dawn>",
                  "[59 Paladin] Ghi (Human) <Dawn>", kThere});
  }
};

TEST_F(OwnSettingsImportTest, WithTheSettingsOffTheImportIsAsBefore) {
  state_.settings.lop2 = 1;
  // lvlMax 255 lets three-digit levels pass; with currentWho off, Xyz's line adds no one and Abc
  // keeps 60 although the list shows 65.
  state_.settings.lvlMax = 255;
  ASSERT_EQ(Import(TodaysLog()), ImportOutcome::kImported);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Abc WAR 60 OK", "Def CLR 55 OK", "Ghi PAL 50 OK"}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def, Ghi");
}

TEST_F(OwnSettingsImportTest, CurrentWhoFormAddsThreeDigitLevelsWithTheirClass) {
  state_.settings.lop2 = 1;
  state_.settings.lvlMax = 255;
  // currentWho makes Xyz's line readable, so Xyz is added as RNG at 105 after the others; levels
  // stay, as updateLevels is off.
  state_.ownSettings.currentWho = true;
  ASSERT_EQ(Import(TodaysLog()), ImportOutcome::kImported);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Abc WAR 60 OK", "Def CLR 55 OK", "Ghi PAL 50 OK", "Xyz RNG 105 OK"}));
  EXPECT_EQ(summary_, Heading(msg::kImportMarkedOkHeading) + "Abc, Def, Ghi\n\n" +
                          Heading(msg::kImportAddedHeading) + "Xyz");
}

TEST_F(OwnSettingsImportTest, LevelUpdatesTakeKnownLevelsAndFillUnknownClasses) {
  state_.members.push_back(MakeMember("???", "Jkl", 0, false));
  state_.ownSettings.currentWho = true;
  state_.ownSettings.updateLevels = true;
  state_.settings.lvlMax = 100;
  std::vector<std::string> updates;
  // Reads the old row from state_; the expected strings show the hook runs while the roster still
  // holds it.
  hooks_.updateMember = [this, &updates](int m, const Member& updated) {
    const Member& before = state_.members[static_cast<std::size_t>(m)];
    updates.push_back(Row(before) + " -> " + Row(updated));
  };
  ImportReport report;
  MemoryByteSource source(
      LogOf({kWho, kRule, "[65 Warlord] Abc (Human) <Dawn>", "[110 Templar (Cleric)] Def (Human) <Dawn>",
             "[50 Paladin] Ghi (Human) <Dawn>", "[47 Shadow Knight] Jkl (Iksar) <Dawn>",
             "[65 Warlord] Abc (Human) <Dawn>", kThere}));
  // Calls ImportPlayerList on the latest block so the report can be inspected.
  ASSERT_EQ(ImportPlayerList(source, *FindLatestBlock(source, false), state_, reporter_, hooks_, &report),
            ImportOutcome::kImported);
  // Marked OK first. Def's 110 is above the highest level: kept. Ghi is 50 already. Jkl's class was unknown.
  EXPECT_EQ(updates,
            (std::vector<std::string>{"Abc WAR 60 OK -> Abc WAR 65 OK", "Jkl ??? 0 OK -> Jkl SHD 47 OK"}));
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Abc WAR 65 OK", "Def CLR 55 OK", "Ghi PAL 50 OK", "Jkl SHD 47 OK"}));
  // Abc's second line marks it OK again but makes no second update.
  EXPECT_EQ(report.updated, (std::vector<std::string>{"Abc", "Jkl"}));
  EXPECT_EQ(report.markedOk, (std::vector<std::string>{"Abc", "Def", "Ghi", "Jkl", "Abc"}));
  EXPECT_EQ(report.summary, Heading(msg::kImportMarkedOkHeading) + "Abc, Def, Ghi, Jkl, Abc\n\n" +
                                Heading(msg::kImportUpdatedHeading) + "Abc, Jkl\n\n" +
                                "●以下のプレイヤーのレベルはレベル最大値（100）を超えているため、"
                                "取り込みませんでした。\n\n　　Def(110)");
}

// With level updates on, a level above the highest one is named (each player once, with the level the
// list showed), whether the player was a member or added; the earlier parts stay as they were.
TEST_F(OwnSettingsImportTest, LevelsAboveTheHighestAreNamedInTheSummary) {
  state_.settings.lop2 = 1;
  // lvlMax 100: Abc at exactly 100 is updated, Def at 110 and 111 keeps 55, and the added Xyz at
  // 105 gets level 0.
  state_.settings.lvlMax = 100;
  state_.ownSettings.currentWho = true;
  state_.ownSettings.updateLevels = true;
  Import(LogOf({kWho, kRule, "[110 Templar (Cleric)] Def (Human) <Dawn>",
                "[105 Huntmaster (Ranger)] Xyz (Wood Elf) <Dawn>", "[100 Warlord] Abc (Human) <Dawn>",
                "[111 Templar (Cleric)] Def (Human) <Dawn>",
                "[105 Huntmaster (Ranger)] Xyz (Wood Elf) <Dawn>", kThere}));
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Abc WAR 100 OK", "Def CLR 55 OK", "Ghi PAL 50 OK", "Xyz RNG 0 OK"}));
  // Def is named once with 110 from its first line, and Xyz once though listed twice.
  EXPECT_EQ(summary_,
            "●以下のメンバーを参加OK状態に変更しました。\n\n　　Def, Abc, Def, Xyz\n\n"
            "●以下のプレイヤーをメンバーとして追加しました。\n\n　　Xyz\n\n"
            "●以下のメンバーのレベルまたはクラスを更新しました。\n\n　　Abc\n\n"
            "●以下のプレイヤーのレベルはレベル最大値（100）を超えているため、取り込みませんでした。\n\n"
            "　　Def(110), Xyz(105)");

  // Without level updates the summary is the original one.
  SetUp();
  // SetUp reset state_ and hooks_; syncs_ and calls_ keep their entries, which this part does not
  // check.
  state_.settings.lop2 = 1;
  state_.settings.lvlMax = 100;
  state_.ownSettings.currentWho = true;
  Import(LogOf({kWho, kRule, "[105 Huntmaster (Ranger)] Xyz (Wood Elf) <Dawn>", kThere}));
  // Without updateLevels the too-high level is not named, though Xyz is still added.
  EXPECT_EQ(summary_, "●以下のプレイヤーをメンバーとして追加しました。\n\n　　Xyz");
}

TEST_F(OwnSettingsImportTest, AKnownClassIsNeverReplaced) {
  // updateLevels without currentWho: the Cleric line gives Abc level 61 but keeps WAR, and Def's
  // anonymous line changes nothing.
  state_.ownSettings.updateLevels = true;
  Import(LogOf({kWho, kRule, "[61 Cleric] Abc (Human) <Dawn>", "[ANONYMOUS] Def  <Dawn>", kThere}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Abc WAR 61 OK", "Def CLR 55 OK", "Ghi PAL 50 OK"}));
}

TEST_F(OwnSettingsImportTest, TheReportNamesEverySetNg) {
  // With only Abc listed, lop1 sets Def and Ghi NG; the report names them in roster order, and its
  // summary equals the one shown.
  state_.settings.lop1 = 1;
  ImportReport report;
  MemoryByteSource source(LogOf({kWho, kRule, Who("Abc"), kThere}));
  ASSERT_EQ(ImportPlayerList(source, *FindLatestBlock(source, false), state_, reporter_, hooks_, &report),
            ImportOutcome::kImported);
  EXPECT_EQ(report.kind, BlockKind::kWho);
  EXPECT_EQ(report.setNg, (std::vector<std::string>{"Def", "Ghi"}));
  EXPECT_EQ(report.summary, summary_);
}

}  // namespace
}  // namespace tarvo
