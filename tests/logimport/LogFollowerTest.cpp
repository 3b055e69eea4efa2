// Following a real log file that the test writes, truncates, renames away and recreates. The poll
// step is called after each change: no sleeps, no watcher.
#include "logimport/LogFollower.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "LogText.h"
#include "Messages.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

using test::kStamp;
using test::MakeMember;

// Prefixes the shared stamp and adds the line end, so tests can build LF or CR LF lines; every
// line the follower reads here starts with kStamp.
std::string Line(const std::string& text, const char* end = "\n") {
  return kStamp + text + end;
}

// Builds a complete /who result: header, rule, one "[60 Warlord]" line per name and the closing
// count line. The closing line is what finishes a list, so tests cut the text before it to get an
// unclosed one.
std::string WhoList(const std::vector<std::string>& names, const char* end = "\n") {
  std::string list = Line("Players on EverQuest:", end) + Line("---------------------------", end);
  for (const std::string& name : names) list += Line("[60 Warlord] " + name + " (Human) <Dawn>", end);
  return list + Line("There are " + std::to_string(names.size()) + " players in EverQuest.", end);
}

// Joins event names with spaces so a whole poll compares in one line; no events gives an empty
// string.
std::string Kinds(const std::vector<FollowEvent>& events) {
  std::string kinds;
  for (const FollowEvent& event : events) {
    // Indexed by the kind's integer value, so this array must hold one name per FollowEventKind,
    // in the enumerators' order.
    static const char* const kNames[] = {"imported", "no-member", "missing", "unreadable", "back",
                                         "replaced", "truncated", "cut-off", "too-long",   "binary"};
    if (!kinds.empty()) kinds += " ";
    kinds += kNames[static_cast<int>(event.kind)];
  }
  return kinds;
}

class LogFollowerTest : public testing::Test {
 protected:
  void SetUp() override {
    // All three members start NG with a count of 0, so any OK member after a poll came from an
    // import the follower made.
    state_ = test::StateWithShippedClasses();
    state_.members = {MakeMember("WAR", "Abc", 60, false), MakeMember("CLR", "Def", 55, false),
                      MakeMember("PAL", "Ghi", 50, false)};
    state_.participatingCount = 0;
    state_.settings.lop2c = 0;
  }

  // The same path follower_ is built with; Append, truncate, rename and remove all act on this
  // file.
  std::filesystem::path LogPath() const { return dir_ / "eqlog_Abc_test.txt"; }
  void Append(const std::string& bytes) const {
    // Opens with O_APPEND and O_CREAT on every call, so bytes land at the end as the game's writes
    // would, and an append after a remove or rename makes a fresh file at the path.
    int fd = ::open(LogPath().c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    // An ASSERT in a void helper returns from the helper only; the failure is still recorded for
    // the test.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  // With importLatest true, the latest list already in the log is imported at start; otherwise
  // reading begins past the existing bytes.
  std::vector<FollowEvent> Start(bool importLatest = false) {
    return follower_.Start(state_, reporter_, ImportHooks{}, importLatest);
  }
  std::vector<FollowEvent> Poll() { return follower_.Poll(state_, reporter_, ImportHooks{}); }
  // Names of OK members in roster order, space-separated, to show which imports took effect.
  std::string OkNames() const {
    std::string names;
    for (const Member& m : state_.members) {
      if (!m.participating) continue;
      if (!names.empty()) names += ' ';
      names += m.name.Str();
    }
    return names;
  }
  // Resets every flag and the cached count together, so each loop round starts from the state
  // SetUp gives.
  void SetAllNg() {
    for (Member& m : state_.members) m.participating = 0;
    state_.participatingCount = 0;
  }

  test::TempDir dir_;
  State state_;
  test::RecordingReporter reporter_;
  // Members are constructed in declaration order, so dir_ exists before this path is taken from
  // it.
  LogFollower follower_{dir_ / "eqlog_Abc_test.txt"};
};

// The bytes written before Start are never imported, so Abc stays NG; only the Def list appended
// later counts.
TEST_F(LogFollowerTest, ListsAlreadyInTheLogAreNotImportedAgain) {
  Append(WhoList({"Abc"}) + Line("Abc says, 'hello'"));
  EXPECT_EQ(Kinds(Start()), "");
  EXPECT_EQ(Kinds(Poll()), "");
  EXPECT_EQ(OkNames(), "");
  Append(WhoList({"Def"}));
  std::vector<FollowEvent> events = Poll();
  ASSERT_EQ(Kinds(events), "imported");
  EXPECT_EQ(events[0].report.markedOk, std::vector<std::string>{"Def"});
  EXPECT_EQ(OkNames(), "Def");
  EXPECT_TRUE(state_.membersChanged);
  EXPECT_EQ(Kinds(Poll()), "");  // nothing new, nothing again
}

// Of the two lists present at start, only the later one (Ghi) is imported; the appended Def list
// then adds Def while Ghi stays OK.
TEST_F(LogFollowerTest, FromStartImportsTheLatestListFirst) {
  Append(WhoList({"Abc"}) + WhoList({"Ghi"}) + Line("Abc says, 'hello'"));
  std::vector<FollowEvent> events = Start(true);
  ASSERT_EQ(Kinds(events), "imported");
  EXPECT_EQ(OkNames(), "Ghi");
  Append(WhoList({"Def"}));
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Def Ghi");
}

// Every place where the game's write may stop: the list imports once, when its closing line is whole.
TEST_F(LogFollowerTest, AListWrittenInTwoPiecesImportsOnceItCloses) {
  // Tries every split point from 0 to the list's length, for both line ends; at split 0 the first
  // append is empty.
  for (const char* end : {"\n", "\r\n"}) {
    const std::string list = WhoList({"Abc", "Ghi"}, end);
    for (std::size_t split = 0; split < list.size(); ++split) {
      SCOPED_TRACE(testing::Message() << "split at " << split << (end[0] == '\r' ? " CR LF" : " LF"));
      // Removing the file each round gives Start a fresh log holding only the chatter line, so an
      // earlier round's bytes cannot open or close a list.
      std::filesystem::remove(LogPath());
      Append(Line("chatter", end));
      SetAllNg();
      ASSERT_EQ(Kinds(Start()), "");
      Append(list.substr(0, split));
      ASSERT_EQ(Kinds(Poll()), "");  // short of the closing line's line feed, nothing is complete
      Append(list.substr(split));
      ASSERT_EQ(Kinds(Poll()), "imported");
      EXPECT_EQ(OkNames(), "Abc Ghi");
    }
  }
}

TEST_F(LogFollowerTest, TheClosingLineWithoutItsLineEndWaits) {
  Append(Line("chatter"));
  Start();
  std::string list = WhoList({"Abc"});
  // Holds back the last byte, the closing line's line feed.
  Append(list.substr(0, list.size() - 1));
  EXPECT_EQ(Kinds(Poll()), "");
  Append("\n");
  EXPECT_EQ(Kinds(Poll()), "imported");
}

TEST_F(LogFollowerTest, AnUnfinishedLastLineAtTheStartIsReadWhole) {
  std::string header = Line("Players on EverQuest:");
  // The log ends with the first 10 bytes of the header; Start must keep that partial line rather
  // than skip past it, or the header is lost and no list is found.
  Append(Line("chatter") + header.substr(0, 10));
  Start();
  std::string rest = header.substr(10) + Line("---------------------------") +
                     Line("[60 Warlord] Def (Human) <Dawn>") + Line("There is 1 player in EverQuest.");
  Append(rest);
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Def");
}

TEST_F(LogFollowerTest, SeveralListsInOneAppendImportInOrder) {
  Append("");
  Start();
  // Set after Start, so it applies to this poll: the second list then sets Abc and Def NG because
  // they are not in it.
  state_.settings.lop1 = 1;
  Append(WhoList({"Abc", "Def"}) + WhoList({"Ghi"}));
  std::vector<FollowEvent> events = Poll();
  ASSERT_EQ(Kinds(events), "imported imported");
  EXPECT_EQ(events[1].report.setNg, (std::vector<std::string>{"Abc", "Def"}));
  EXPECT_EQ(OkNames(), "Ghi");
}

TEST_F(LogFollowerTest, TruncatedLogIsFollowedFromItsNewStart) {
  Append(WhoList({"Abc"}));
  Start();
  ASSERT_EQ(::truncate(LogPath().c_str(), 0), 0);
  // Only 40 bytes of the new list exist at the first poll, so the truncation is reported without
  // an import; the rest completes the list on the next poll.
  Append(WhoList({"Def"}).substr(0, 40));
  EXPECT_EQ(Kinds(Poll()), "truncated");
  Append(WhoList({"Def"}).substr(40));
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Def");
}

// Emptied and written past the old place before the next look: the size alone shows nothing, the
// bytes before the place do. The list that straddles the old place is imported whole.
TEST_F(LogFollowerTest, ALogEmptiedAndRegrownPastThePlaceIsFollowedFromItsNewStart) {
  Append(Line("chatter") + WhoList({"Abc"}));
  Start();
  const std::uint64_t oldPlace = follower_.Position();
  ASSERT_EQ(::truncate(LogPath().c_str(), 0), 0);
  std::string regrown = Line("Def says, 'new log'") + WhoList({"Def", "Ghi"});
  // The regrown file must pass the old place by more than 20 bytes, so its size alone looks like
  // plain growth and the follower has to notice the change from the bytes before the place.
  ASSERT_GT(regrown.size(), oldPlace + 20);
  Append(regrown);
  std::vector<FollowEvent> events = Poll();
  ASSERT_EQ(Kinds(events), "truncated imported");
  EXPECT_EQ(events[1].report.markedOk, (std::vector<std::string>{"Def", "Ghi"}));
  EXPECT_EQ(OkNames(), "Def Ghi");
  Append(WhoList({"Abc"}));  // and it goes on as an appended log again
  EXPECT_EQ(Kinds(Poll()), "imported");
}

TEST_F(LogFollowerTest, ALogWrittenOverInPlaceIsFollowedFromItsStart) {
  Append(Line("chatter") + Line("more chatter"));
  Start();
  // Opened without O_TRUNC or O_APPEND, so pwrite at offset 0 overwrites the old chatter in place;
  // the follower must see the rewrite and read from the start.
  int fd = ::open(LogPath().c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::string list = WhoList({"Ghi"});
  ASSERT_EQ(::pwrite(fd, list.data(), list.size(), 0), static_cast<ssize_t>(list.size()));
  ::close(fd);
  ASSERT_EQ(Kinds(Poll()), "truncated imported");
  EXPECT_EQ(OkNames(), "Ghi");
}

TEST_F(LogFollowerTest, RotatedLogIsFollowedAtTheSamePath) {
  Append(Line("chatter"));
  Start();
  Append(WhoList({"Abc"}));  // written just before the game moved the log away
  // The tail written before the rename is still imported from the old file, then the new file at
  // the path is reported as replaced and read from its start.
  std::filesystem::rename(LogPath(), dir_ / "eqlog_Abc_test.old.txt");
  Append(WhoList({"Ghi"}));
  std::vector<FollowEvent> events = Poll();
  ASSERT_EQ(Kinds(events), "imported replaced imported");
  EXPECT_EQ(OkNames(), "Abc Ghi");
  Append(WhoList({"Def"}));  // the new file goes on growing
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Abc Def Ghi");
}

TEST_F(LogFollowerTest, DeletedLogIsWaitedForAndFollowedWhenItComesBack) {
  Append(Line("chatter"));
  Start();
  // After the remove, missing is reported once and the log is closed; later polls stay silent
  // until the file reappears, then back is reported and the new file is read from its start.
  std::filesystem::remove(LogPath());
  EXPECT_EQ(Kinds(Poll()), "missing");
  EXPECT_FALSE(follower_.LogOpen());
  EXPECT_EQ(Kinds(Poll()), "");  // said once
  Append(WhoList({"Def"}));
  EXPECT_EQ(Kinds(Poll()), "back imported");
  EXPECT_EQ(OkNames(), "Def");
}

TEST_F(LogFollowerTest, AMissingLogAtTheStartIsWaitedFor) {
  // With no file at Start, missing is reported; when the file appears it is read from its
  // beginning, so the list in it imports.
  EXPECT_EQ(Kinds(Start()), "missing");
  EXPECT_EQ(Kinds(Poll()), "");
  Append(WhoList({"Abc"}));
  EXPECT_EQ(Kinds(Poll()), "back imported");
}

TEST_F(LogFollowerTest, SomethingUnreadableAtThePathIsSaidOnce) {
  // A directory at the log's path gives unreadable once; once a file replaces it, the follower
  // reports back and reads it.
  std::filesystem::create_directory(LogPath());
  EXPECT_EQ(Kinds(Start()), "unreadable");
  EXPECT_EQ(Kinds(Poll()), "");
  std::filesystem::remove(LogPath());
  Append(WhoList({"Abc"}));
  EXPECT_EQ(Kinds(Poll()), "back imported");
}

TEST_F(LogFollowerTest, NoGrowthDoesNothing) {
  Append(WhoList({"Abc"}));
  Start();
  // A thousand polls without growth give no events, no roster change and no message.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Kinds(Poll()), "");
  EXPECT_FALSE(state_.membersChanged);
  EXPECT_TRUE(reporter_.shown.empty());
}

TEST_F(LogFollowerTest, ChannelListsCountWithLop3AndCloseAtTheNextLine) {
  Append("");
  Start();
  // With lop3 clear this channel list is passed over; those bytes are already read, so setting
  // lop3 later does not bring it back.
  std::string channel = Line("Channel raid(3) members:") + Line("  Abc, Def");
  Append(channel + Line("Abc says, 'go'"));
  EXPECT_EQ(Kinds(Poll()), "");  // lop3 clear: not a list
  state_.settings.lop3 = 1;
  // The empty line does not end the channel list, so "  Ghi" belongs to it; the list closes only
  // at the next non-name line, appended below.
  Append(channel + "\n" + Line("  Ghi"));
  EXPECT_EQ(Kinds(Poll()), "");  // the names go on, past an empty line
  Append(Line("Abc says, 'go'"));
  std::vector<FollowEvent> events = Poll();
  ASSERT_EQ(Kinds(events), "imported");
  EXPECT_EQ(events[0].report.kind, BlockKind::kChannel);
  EXPECT_EQ(OkNames(), "Abc Def Ghi");
}

// A channel list's end may be the next list's header.
TEST_F(LogFollowerTest, AChannelListEndsAtTheNextHeader) {
  Append("");
  Start();
  state_.settings.lop3 = 1;
  // The who header closes the open channel list, so one poll gives two imports.
  Append(Line("Channel raid(3) members:") + Line("  Abc") + WhoList({"Ghi"}));
  EXPECT_EQ(Kinds(Poll()), "imported imported");
  EXPECT_EQ(OkNames(), "Abc Ghi");
}

TEST_F(LogFollowerTest, AListNamingNobodyIsSaidAndChangesNothing) {
  Append("");
  Start();
  Append(WhoList({"Nobody"}));
  // A complete list naming no member reports no-member, shows exactly one warning and leaves the
  // roster alone.
  EXPECT_EQ(Kinds(Poll()), "no-member");
  EXPECT_EQ(reporter_.Texts(), std::vector<std::string>{std::string(msg::kNoMemberInPlayerList)});
  EXPECT_FALSE(state_.membersChanged);
}

TEST_F(LogFollowerTest, AListCutOffByACrashIsSkippedAndTheNextOneCounts) {
  Append("");
  Start();
  std::string cut = WhoList({"Abc"});
  // rfind(kStamp) finds where the closing line begins, so this appends the list without its
  // closing line.
  Append(cut.substr(0, cut.rfind(kStamp)));  // the closing line never came
  EXPECT_EQ(Kinds(Poll()), "");
  Append(Line("Welcome to EverQuest!") + WhoList({"Def"}));
  // The unclosed list is dropped as cut-off when later lines arrive; only the Def list after them
  // imports, so Abc stays NG.
  EXPECT_EQ(Kinds(Poll()), "cut-off imported");
  EXPECT_EQ(OkNames(), "Def");
}

TEST_F(LogFollowerTest, AListTornOffWithTheNextHeaderGluedOnIsSkipped) {
  Append("");
  Start();
  for (bool channel : {false, true}) {
    SetAllNg();
    // lop3 follows the loop variable, so channel lists count only in the channel round.
    state_.settings.lop3 = channel;
    // The game stopped inside the list's last names line and began its next /who right after it.
    std::string list = channel ? Line("Channel raid(3) members:") + Line("  Abc") + Line("  Ghi, Ivor")
                               : WhoList({"Abc", "Ghi"});
    // Dropping the last 4 bytes stops the channel list inside "  Ghi, Ivor"; 9 bytes before the
    // closing line's stamp stops the who list inside Ghi's line, after "(Human". The next list's
    // header follows at once.
    std::size_t tornAt = channel ? list.size() - 4 : list.rfind(kStamp) - 9;
    Append(list.substr(0, tornAt) + WhoList({"Def"}));
    EXPECT_EQ(Kinds(Poll()), "cut-off imported") << (channel ? "channel" : "who");
    EXPECT_EQ(OkNames(), "Def") << (channel ? "channel" : "who");
  }
}

TEST_F(LogFollowerTest, BinaryDataIsSaidOnceAndLosesNothing) {
  Append("");
  Start();
  // 5000 NUL bytes, three non-text bytes and a line feed, 300 more NULs and a line feed: one
  // binary event for the whole append.
  Append(std::string(5000, '\0') + std::string("\x01\xff\xfe\n", 4) + std::string(300, '\0') + "\n");
  EXPECT_EQ(Kinds(Poll()), "binary");
  // The list after the binary bytes still imports, so the follower keeps reading past them.
  Append(WhoList({"Ghi"}));
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Ghi");
}

// A line of 100 MB is cut into pieces as it comes: the follower never holds it.
TEST_F(LogFollowerTest, AHundredMegabyteLineIsNeverHeld) {
  Append("");
  Start();
  // 1 MiB of x with no line feed per poll, 100 times; held bytes stay under 256 KiB after each
  // poll, so the line's pieces are let go as they come.
  const std::string block(1024 * 1024, 'x');
  for (int i = 0; i < 100; ++i) {
    Append(block);
    ASSERT_EQ(Kinds(Poll()), "");
    ASSERT_LT(follower_.HeldBytes(), 256u * 1024u);
  }
  // The line feed ends the long line, and the list after it imports as usual.
  Append(std::string("\n").append(WhoList({"Abc"})));
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_LT(follower_.HeldBytes(), 256u * 1024u);
}

TEST_F(LogFollowerTest, AListThatNeverClosesIsCappedAndTheNextOneCounts) {
  Append("");
  Start();
  std::string open = WhoList({"Abc"});
  // A header with no closing line, then 3 MiB with no line feed: the open list passes the
  // follower's cap within one poll and is reported as too-long.
  Append(open.substr(0, open.rfind(kStamp)));
  const std::string block(1024 * 1024, 'x');
  for (int i = 0; i < 3; ++i) Append(block);
  EXPECT_EQ(Kinds(Poll()), "too-long");
  EXPECT_LT(follower_.HeldBytes(), 256u * 1024u);
  // After the cap, a line feed and a new complete list import normally.
  Append(std::string("\n").append(WhoList({"Def"})));
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Def");
}

// The follower reads only what was appended: a log whose old part can no longer be read (a hole
// punched into it would read as NULs, here the bytes are overwritten) never disturbs it.
TEST_F(LogFollowerTest, OnlyTheAppendedBytesAreRead) {
  Append(WhoList({"Abc"}));
  Start();
  // The place just past the first list, where the appended Def list begins.
  std::uint64_t start = follower_.Position();
  Append(WhoList({"Def"}));
  {  // all but the few bytes before its place, which it reads again to see the log rewritten
    int fd = ::open(LogPath().c_str(), O_WRONLY);
    // Zeroes the file from offset 0 up to kFollowPlaceMarkBytes before the place. Those last bytes
    // are left intact because the follower rereads them to check for a rewrite. This needs start
    // to be at least kFollowPlaceMarkBytes.
    std::string garbage(static_cast<std::size_t>(start) - kFollowPlaceMarkBytes, '\0');
    ASSERT_EQ(::pwrite(fd, garbage.data(), garbage.size(), 0), static_cast<ssize_t>(garbage.size()));
    ::close(fd);
  }
  EXPECT_EQ(Kinds(Poll()), "imported");
  EXPECT_EQ(OkNames(), "Def");
}

// Lines longer than a piece are cut as the whole-log import cuts them.
TEST_F(LogFollowerTest, LongLinesAreCutAsTheWholeLogImportCutsThem) {
  Append("");
  Start();
  // Also set in whole below, so both imports run under the same settings.
  state_.settings.lop2 = 1;
  // The Abc line runs 300 bytes past its text, and the next physical line puts 254 - 27 y's ahead
  // of a stamped Cleric player line. The follower and the whole-log import must cut these into the
  // same pieces.
  std::string list = Line("Players on EverQuest:") + Line("---------------------------") +
                     Line("[60 Warlord] Abc (Human) <Dawn>" + std::string(300, 'z')) +
                     std::string(254 - 27, 'y') + kStamp + "[60 Cleric] Xyz (Human) <Dawn>\n" +
                     Line("There are 2 players in EverQuest.");
  Append(list);
  std::vector<FollowEvent> events = Poll();
  ASSERT_EQ(Kinds(events), "imported");

  // The same bytes go through the whole-log import into a fresh state built like the fixture's,
  // and the two reports must match field by field.
  State whole = test::StateWithShippedClasses();
  whole.members = {MakeMember("WAR", "Abc", 60, false), MakeMember("CLR", "Def", 55, false),
                   MakeMember("PAL", "Ghi", 50, false)};
  whole.settings.lop2c = 0;
  whole.settings.lop2 = 1;
  MemoryByteSource source(list);
  test::RecordingReporter reporter;
  ImportReport report;
  ASSERT_EQ(
      ImportPlayerList(source, *FindLatestBlock(source, false), whole, reporter, ImportHooks{}, &report),
      ImportOutcome::kImported);
  EXPECT_EQ(events[0].report.markedOk, report.markedOk);
  EXPECT_EQ(events[0].report.added, report.added);
  EXPECT_EQ(events[0].report.summary, report.summary);
}

TEST(FollowEventText, EveryStatusHasItsText) {
  EXPECT_EQ(FollowEventText(FollowEventKind::kLogMissing), msg::kFollowLogMissing);
  EXPECT_EQ(FollowEventText(FollowEventKind::kLogTruncated), msg::kFollowLogTruncated);
  // An import event has no status text of its own.
  EXPECT_EQ(FollowEventText(FollowEventKind::kImported), "");
}

}  // namespace
}  // namespace tarvo
