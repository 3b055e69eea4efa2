// The member file: entries and their suffixes, every fault, and round trips through the writer.
#include <gtest/gtest.h>

#include <sstream>

#include "Messages.h"
#include "data/MemberFile.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

using test::MakeMember;

// Runs the text through a LineReader cut at the member file's own piece limit; the reader appends
// to state.members and returns no value on success, or the message of the fault that stopped it.
std::optional<std::string_view> Read(State& state, const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kMemberLinePieceBytes);
  return ReadMemberFile(lines, state);
}

// One roster line and the single message that reading it must give.
struct FaultCase {
  std::string line;
  std::string_view message;
};

class MemberFileFault : public testing::TestWithParam<FaultCase> {};

TEST_P(MemberFileFault, ShowsItsMessage) {
  State state = test::StateWithShippedClasses();
  EXPECT_EQ(Read(state, GetParam().line), GetParam().message) << GetParam().line;
}

// Class codes must match in case and length (war, WARRIORS); of "\r\r\n" only the last carriage
// return is dropped, so the other is a bad name byte; an entry that starts with its account or
// level has no name; eighteen bytes is one too many for a name or an account; a level needs digits
// and must stay below 256; a flag must be 0 or 1, even on a last line with no line ending.
INSTANTIATE_TEST_SUITE_P(Entries, MemberFileFault,
                         testing::Values(FaultCase{"XYZ\tAldo\r\n", msg::kMemberBadClass},
                                         FaultCase{"\tAldo\r\n", msg::kMemberBadClass},
                                         FaultCase{"war\tAldo\r\n", msg::kMemberBadClass},
                                         FaultCase{"WARRIORS\tAldo\r\n", msg::kMemberBadClass},
                                         FaultCase{"WAR\tAl3x\r\n", msg::kMemberNameBadChar},
                                         FaultCase{"WAR\tAldo\r\r\n", msg::kMemberNameBadChar},
                                         FaultCase{"WAR\t-main01\r\n", msg::kMemberNameMissing},
                                         FaultCase{"WAR\t:60\r\n", msg::kMemberNameMissing},
                                         FaultCase{"WAR\tAbcdefghijklmnopqr\r\n", msg::kMemberNameTooLong},
                                         FaultCase{"WAR\tAldo-\r\n", msg::kMemberBadAccount},
                                         FaultCase{"WAR\tAldo-abcdefghijklmnopqr\r\n",
                                                   msg::kMemberBadAccount},
                                         FaultCase{"WAR\tAldo:\r\n", msg::kMemberBadLevel},
                                         FaultCase{"WAR\tAldo:256\r\n", msg::kMemberBadLevel},
                                         FaultCase{"WAR\tAldo:10000\r\n", msg::kMemberBadLevel},
                                         FaultCase{"WAR\tAldo,2\r\n", msg::kMemberBadFlag},
                                         FaultCase{"WAR\tAldo,\r\n", msg::kMemberBadFlag},
                                         FaultCase{"WAR\tAldo,", msg::kMemberBadFlag}));

// A line longer than a roster line may be is malformed as a whole; its rest is never read as a line
// of its own (it would start with blanks or a name and show a class message that names nothing).
TEST(MemberFile, ALineLongerThanTheLimitIsMalformed) {
  // Blanks as long as a whole piece push each line past the limit, whether they fall between
  // names, between the class and the first entry, or on a last line with no line ending.
  const std::string blanks(kMemberLinePieceBytes, ' ');
  const std::string cases[] = {"WAR\tAldo" + blanks + "Beren\r\n", "WAR" + blanks + "Aldo:60,1\r\n",
                               "WAR\tAldo" + blanks + "\tBeren"};
  for (const std::string& text : cases) {
    State state = test::StateWithShippedClasses();
    EXPECT_EQ(Read(state, text), msg::kMemberFileMalformed) << text.size() << " bytes";
  }
  // A line that fills the limit exactly and ends there is read as usual.
  State state = test::StateWithShippedClasses();
  // The eight bytes of "WAR\tAldo", limit minus eleven blanks and the three of "Bob" make exactly
  // the limit; the blanks alone part Aldo from Bob, and Cid on the next line is the third member.
  std::string full = "WAR\tAldo" + std::string(kMemberLinePieceBytes - 11, ' ') + "Bob";
  ASSERT_EQ(full.size(), kMemberLinePieceBytes);
  EXPECT_EQ(Read(state, full + "\r\nWAR\tCid\r\n"), std::nullopt);
  EXPECT_EQ(state.members.size(), 3u);
}

// An entry written after "WAR\t" and the fields it must read as.
struct EntryCase {
  std::string entry;
  std::string name;
  std::string account;
  int level;
  int participating;
};

class MemberEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(MemberEntry, ReadsItsFields) {
  State state = test::StateWithShippedClasses();
  // With lvlMax at 50, an entry with no level suffix reads as level 50, so the default is seen to
  // come from lvlMax.
  state.settings.lvlMax = 50;
  ASSERT_EQ(Read(state, "WAR\t" + GetParam().entry + "\r\n"), std::nullopt) << GetParam().entry;
  ASSERT_EQ(state.members.size(), 1u);
  const Member& m = state.members[0];
  EXPECT_EQ(m.name.View(), GetParam().name);
  EXPECT_EQ(m.account.View(), GetParam().account);
  EXPECT_EQ(m.level, GetParam().level);
  EXPECT_EQ(m.participating, GetParam().participating);
  EXPECT_EQ(m.classCode.View(), "WAR");
}

// Account and level suffixes come in either order and may sit inside the name: "Al-x:3do" is Aldo
// on account x at level 3. A later account replaces an earlier one ("Aldo-a-b" gives b); "?" reads
// as level 0 and a "?" after digits is ignored ("1?" gives 1); levels above lvlMax up to 255 are
// kept; participation is 1 unless ",0" says otherwise; seventeen bytes fits a name or an account.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, MemberEntry,
    testing::Values(EntryCase{"Aldo-main01:60,1", "Aldo", "main01", 60, 1},
                    EntryCase{"Aldo,0", "Aldo", "", 50, 0},
                    EntryCase{"Aldo:50-main01", "Aldo", "main01", 50, 1},
                    EntryCase{"Aldo:?", "Aldo", "", 0, 1}, EntryCase{"Aldo:1?", "Aldo", "", 1, 1},
                    EntryCase{"Aldo:??", "Aldo", "", 0, 1}, EntryCase{"Aldo:100", "Aldo", "", 100, 1},
                    EntryCase{"Aldo:105", "Aldo", "", 105, 1}, EntryCase{"Aldo:255,0", "Aldo", "", 255, 0},
                    EntryCase{"Al-x:3do", "Aldo", "x", 3, 1}, EntryCase{"Aldo-a-b", "Aldo", "b", 50, 1},
                    EntryCase{"Abcdefghijklmnopq", "Abcdefghijklmnopq", "", 50, 1},
                    EntryCase{"Aldo-abcdefghijklmnopq", "Aldo", "abcdefghijklmnopq", 50, 1}));

// A class with nothing after it, a class and a lone tab, and an empty line add no member; spaces
// and tabs together form one separator, so "CLR  \t Beren \t Cara" gives two members with no
// blanks in their names.
TEST(MemberFile, IgnoresLinesWithoutMembersAndTakesBlankRuns) {
  State state = test::StateWithShippedClasses();
  ASSERT_EQ(Read(state, "WAR\r\nWAR\t\r\n\r\nCLR  \t Beren \t Cara\r\n"), std::nullopt);
  ASSERT_EQ(state.members.size(), 2u);
  EXPECT_EQ(state.members[0].name.View(), "Beren");
  EXPECT_EQ(state.members[1].name.View(), "Cara");
}

// WAR ends up ahead of BRD although B comes first as text, so the order is by class and not by the
// code's letters; Zed, Amy and Bob keep their file order across two BRD lines.
TEST(MemberFile, SortsByClassKeepingTheOrderWithinAClass) {
  State state = test::StateWithShippedClasses();
  ASSERT_EQ(Read(state, "BRD\tZed\tAmy\r\nWAR\tTank\r\nBRD\tBob\r\n"), std::nullopt);
  std::vector<std::string> names;
  for (const Member& m : state.members) names.push_back(m.name.Str());
  EXPECT_EQ(names, (std::vector<std::string>{"Tank", "Zed", "Amy", "Bob"}));
}

// With memMax at 2, two entries read, and a third stops the read with the too-many message.
TEST(MemberFile, RefusesMoreMembersThanMemMax) {
  State state = test::StateWithShippedClasses();
  state.settings.memMax = 2;
  EXPECT_EQ(Read(state, "WAR\tA\tB\r\n"), std::nullopt);
  EXPECT_EQ(Read(state, "WAR\tA\tB\tC\r\n"), msg::kTooManyMembers);
}

TEST(MemberFile, WritesTenMembersALineInClassRuns) {
  State state = test::StateWithShippedClasses();
  // Eleven WAR members Ax to Kx fill one line of ten and start a second; Beren, at level 0 and not
  // taking part, is written with "?" for the level, ",0" for the flag and the account after a
  // dash.
  for (char c = 'A'; c <= 'K'; ++c) state.members.push_back(MakeMember("WAR", std::string(1, c) + "x", 60));
  state.members.push_back(MakeMember("CLR", "Beren", 0, false, "alt1"));
  EXPECT_EQ(
      BuildMemberText(state),
      "WAR\tAx:60,1\tBx:60,1\tCx:60,1\tDx:60,1\tEx:60,1\tFx:60,1\tGx:60,1\tHx:60,1\tIx:60,1\tJx:60,1\r\n"
      "WAR\tKx:60,1\r\n"
      "CLR\tBeren-alt1:?,0\r\n");
  // With actf 0 the ",1" flags are left out of every entry.
  state.settings.actf = 0;
  EXPECT_EQ(BuildMemberText(state).substr(0, 12), "WAR\tAx:60\tBx");
}

// Even with no members the file holds a line ending, and that reads back as no members and no
// fault.
TEST(MemberFile, EmptyRosterIsASingleLineEnd) {
  State state = test::StateWithShippedClasses();
  EXPECT_EQ(BuildMemberText(state), "\r\n");
  EXPECT_EQ(Read(state, "\r\n"), std::nullopt);
  EXPECT_TRUE(state.members.empty());
}

// The file of the long-line round trip below: twelve WAR then eleven SHD, ten a line. Member i is
// named Abcdefghijklmnop and the letter i, on account acct567890abcdef and the digit i mod 10, level
// "?" when i is a multiple of 3 and 100 + 6i otherwise, and takes part when i is even.
constexpr const char* kLongLinesWithFlags =
    "WAR\tAbcdefghijklmnopa-acct567890abcdef0:?,1\tAbcdefghijklmnopb-acct567890abcdef1:106,0"
    "\tAbcdefghijklmnopc-acct567890abcdef2:112,1\tAbcdefghijklmnopd-acct567890abcdef3:?,0"
    "\tAbcdefghijklmnope-acct567890abcdef4:124,1\tAbcdefghijklmnopf-acct567890abcdef5:130,0"
    "\tAbcdefghijklmnopg-acct567890abcdef6:?,1\tAbcdefghijklmnoph-acct567890abcdef7:142,0"
    "\tAbcdefghijklmnopi-acct567890abcdef8:148,1\tAbcdefghijklmnopj-acct567890abcdef9:?,0\r\n"
    "WAR\tAbcdefghijklmnopk-acct567890abcdef0:160,1\tAbcdefghijklmnopl-acct567890abcdef1:166,0\r\n"
    "SHD\tAbcdefghijklmnopm-acct567890abcdef2:?,1\tAbcdefghijklmnopn-acct567890abcdef3:178,0"
    "\tAbcdefghijklmnopo-acct567890abcdef4:184,1\tAbcdefghijklmnopp-acct567890abcdef5:?,0"
    "\tAbcdefghijklmnopq-acct567890abcdef6:196,1\tAbcdefghijklmnopr-acct567890abcdef7:202,0"
    "\tAbcdefghijklmnops-acct567890abcdef8:?,1\tAbcdefghijklmnopt-acct567890abcdef9:214,0"
    "\tAbcdefghijklmnopu-acct567890abcdef0:220,1\tAbcdefghijklmnopv-acct567890abcdef1:?,0\r\n"
    "SHD\tAbcdefghijklmnopw-acct567890abcdef2:232,1\r\n";
// The same without the participation flags (setting actf 0).
constexpr const char* kLongLinesWithoutFlags =
    "WAR\tAbcdefghijklmnopa-acct567890abcdef0:?\tAbcdefghijklmnopb-acct567890abcdef1:106"
    "\tAbcdefghijklmnopc-acct567890abcdef2:112\tAbcdefghijklmnopd-acct567890abcdef3:?"
    "\tAbcdefghijklmnope-acct567890abcdef4:124\tAbcdefghijklmnopf-acct567890abcdef5:130"
    "\tAbcdefghijklmnopg-acct567890abcdef6:?\tAbcdefghijklmnoph-acct567890abcdef7:142"
    "\tAbcdefghijklmnopi-acct567890abcdef8:148\tAbcdefghijklmnopj-acct567890abcdef9:?\r\n"
    "WAR\tAbcdefghijklmnopk-acct567890abcdef0:160\tAbcdefghijklmnopl-acct567890abcdef1:166\r\n"
    "SHD\tAbcdefghijklmnopm-acct567890abcdef2:?\tAbcdefghijklmnopn-acct567890abcdef3:178"
    "\tAbcdefghijklmnopo-acct567890abcdef4:184\tAbcdefghijklmnopp-acct567890abcdef5:?"
    "\tAbcdefghijklmnopq-acct567890abcdef6:196\tAbcdefghijklmnopr-acct567890abcdef7:202"
    "\tAbcdefghijklmnops-acct567890abcdef8:?\tAbcdefghijklmnopt-acct567890abcdef9:214"
    "\tAbcdefghijklmnopu-acct567890abcdef0:220\tAbcdefghijklmnopv-acct567890abcdef1:?\r\n"
    "SHD\tAbcdefghijklmnopw-acct567890abcdef2:232\r\n";

// The longest entries make a line of ten well over 399 bytes; it must read back unchanged.
TEST(MemberFile, RoundTripsLongLinesAndEveryFieldWithAndWithoutFlags) {
  for (std::uint8_t actf : {std::uint8_t{1}, std::uint8_t{0}}) {
    State state = test::StateWithShippedClasses();
    state.settings.actf = actf;
    // Member i = 4, for example, is Abcdefghijklmnope on acct567890abcdef4 at level 100 + 24 =
    // 124, taking part since 4 is even: "Abcdefghijklmnope-acct567890abcdef4:124,1". At about
    // forty bytes an entry, ten make a line over 399 bytes, which the member reader must take
    // whole.
    for (int i = 0; i < 23; ++i) {
      std::string name = "Abcdefghijklmnop" + std::string(1, static_cast<char>('a' + i));
      state.members.push_back(MakeMember(i < 12 ? "WAR" : "SHD", name, i % 3 == 0 ? 0 : 100 + i * 6,
                                         i % 2 == 0, "acct567890abcdef" + std::to_string(i % 10)));
    }
    const std::string written = BuildMemberText(state);
    const std::string expected = actf ? kLongLinesWithFlags : kLongLinesWithoutFlags;
    EXPECT_EQ(written, expected);
    State reread = test::StateWithShippedClasses();
    reread.settings.actf = actf;
    // Reading the written text back must give no fault, the same member count and, written again,
    // the same bytes.
    ASSERT_EQ(Read(reread, written), std::nullopt);
    ASSERT_EQ(reread.members.size(), state.members.size());
    EXPECT_EQ(BuildMemberText(reread), expected);
    for (std::size_t i = 0; i < state.members.size(); ++i) {
      EXPECT_EQ(reread.members[i].name, state.members[i].name);
      EXPECT_EQ(reread.members[i].account, state.members[i].account);
      EXPECT_EQ(reread.members[i].level, state.members[i].level);
      // With actf 0 no flag is written, so every member reads back as taking part.
      EXPECT_EQ(reread.members[i].participating, actf ? state.members[i].participating : 1);
    }
  }
}

}  // namespace
}  // namespace tarvo
