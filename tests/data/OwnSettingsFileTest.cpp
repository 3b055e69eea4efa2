// Our own settings file: the four keys, lines of other programs kept as they are, loaded after the
// original files, saved only when changed and never over a file that did not load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "Messages.h"
#include "data/DataStore.h"
#include "data/OwnSettingsFile.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

using test::RecordingReporter;
using test::TempDir;

// Feeds the text through a LineReader with the own-settings piece size into a default-constructed
// OwnSettings, so each case starts from the defaults. What ReadOwnSettings returns is not looked
// at.
OwnSettings Read(const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kOwnSettingsPieceBytes);
  OwnSettings settings;
  ReadOwnSettings(lines, settings);
  return settings;
}

// All four keys are written, in this order and with CRLF endings, even when every one is at its
// default. follow_log with no path still gets its "key = " line with nothing after it.
TEST(OwnSettingsFile, DefaultsAreAllOffAndWrittenWithCrLf) {
  EXPECT_EQ(BuildOwnSettingsText(OwnSettings{}),
            "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\n");
}

// The first line ends in CRLF, the second in a bare LF and the last has no line ending at all. All
// three must still be read, and the backslashes of the Windows-style path must stay as they are in
// followedLog.
TEST(OwnSettingsFile, ReadsEachKey) {
  OwnSettings read = Read(
      "follow_log = C:\\EQ\\Logs\\eqlog_Abc_test.txt\r\nfollow_on = 1\ncurrent_who = 1\r\n"
      "update_levels = 1");
  EXPECT_EQ(read.followedLog, "C:\\EQ\\Logs\\eqlog_Abc_test.txt");
  EXPECT_TRUE(read.following);
  EXPECT_TRUE(read.currentWho);
  EXPECT_TRUE(read.updateLevels);
}

// What is not ours, or not a value we accept, is never a fault: the defaults stay.
TEST(OwnSettingsFile, LinesItCannotUseLeaveTheDefaults) {
  // Each text breaks the form "current_who = 1" in one way: a value other than 0 or 1, no spaces
  // round "=", a capital in the key, trailing characters, an empty line, a key that is not ours,
  // or an empty value.
  const char* texts[] = {
      "current_who = 2\n", "current_who=1\n", "Current_who = 1\n", "current_who = 1x\n", "\n",
      "md_format = 1\n",   "current_who = \n"};
  for (const char* text : texts) {
    OwnSettings read = Read(text);
    EXPECT_FALSE(read.currentWho) << text;
    // Whatever became of the rejected line, the built text must still contain current_who at its
    // default value 0.
    EXPECT_EQ(BuildOwnSettingsText(read).find("current_who = 0\r\n") != std::string::npos, true) << text;
  }
}

TEST(OwnSettingsFile, WritesBackOtherLinesAsTheyWereAndOursInPlace) {
  // There are two current_who lines, and the later one (value 1) sets the field. The expected text
  // writes current_who once, where the first line stood, and drops the later one. The blank line
  // and the other programs' lines stay in order with CRLF endings.
  OwnSettings read =
      Read("# kept\r\nmd_format = 1\r\ncurrent_who = 0\r\nsomething else\r\n\r\ncurrent_who = 1\n");
  EXPECT_TRUE(read.currentWho);  // the last line of a key wins
  // updateLevels had no line in the file, so its line is appended after the kept lines. It follows
  // follow_log and follow_on, in the same order as the defaults text.
  read.updateLevels = true;
  EXPECT_EQ(BuildOwnSettingsText(read),
            "# kept\r\nmd_format = 1\r\ncurrent_who = 1\r\nsomething else\r\n\r\n"
            "follow_log = \r\nfollow_on = 0\r\nupdate_levels = 1\r\n");
}

// The Markdown choice is written only once it was made, and then kept in place when it is undone.
TEST(OwnSettingsFile, ResultFormatIsWrittenOnlyOnceChosen) {
  // Only the exact lowercase value "markdown", with spaces round "=", sets markdownResult. A later
  // "csvf" line overrides an earlier markdown one.
  struct Case {
    const char* file;
    bool markdown;
  } reads[] = {{"result_format = markdown\r\n", true},
               {"result_format = markdown\r\nresult_format = csvf\r\n", false},
               {"result_format = Markdown\r\n", false},
               {"result_format = md\r\n", false},
               {"result_format=markdown\r\n", false}};
  for (const Case& c : reads) EXPECT_EQ(Read(c.file).markdownResult, c.markdown) << c.file;

  // A default OwnSettings with markdownResult set gains a result_format line after the four fixed
  // keys. With it false, as in the defaults test, no such line appears.
  OwnSettings chosen;
  chosen.markdownResult = true;
  EXPECT_EQ(BuildOwnSettingsText(chosen),
            "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\nresult_format = "
            "markdown\r\n");
  // Once the file has a result_format line, undoing the choice rewrites that line in place as
  // "csvf" instead of dropping it. follow_on keeps its place too, and the three keys the file
  // lacked follow at the end.
  OwnSettings undone = Read("# mine\r\nresult_format = markdown\r\nfollow_on = 1\r\n");
  undone.markdownResult = false;
  EXPECT_EQ(BuildOwnSettingsText(undone),
            "# mine\r\nresult_format = csvf\r\nfollow_on = 1\r\nfollow_log = \r\ncurrent_who = 0\r\n"
            "update_levels = 0\r\n");
}

// The night length and the guild dump's stale days: whole numbers within their ranges, else the
// default; written only once they differ from it, and then kept in place.
TEST(OwnSettingsFile, NumberKeysReadWithinTheirRanges) {
  // 48 and 9999 are kept while 49 and 10000 fall back to 6 and 0, so the accepted ranges end
  // there. Zero, a sign, a suffix, a trailing space and an empty value also give the defaults.
  // Leading zeros differ by key: night_hours "0012" reads as 12, but guild_stale_days "00012"
  // falls back to 0.
  struct Case {
    const char* file;
    int nightHours;
    int guildStaleDays;
  } reads[] = {{"night_hours = 3\r\nguild_stale_days = 45\r\n", 3, 45},
               {"night_hours = 48\r\nguild_stale_days = 9999\r\n", 48, 9999},
               {"night_hours = 49\r\nguild_stale_days = 10000\r\n", 6, 0},
               {"night_hours = 0\r\nguild_stale_days = 0\r\n", 6, 0},
               {"night_hours = -3\r\nguild_stale_days = +5\r\n", 6, 0},
               {"night_hours = 3h\r\nguild_stale_days = 5 \r\n", 6, 0},
               {"night_hours = \r\nguild_stale_days = 00012\r\n", 6, 0},
               {"night_hours = 0012\r\n", 12, 0}};
  for (const Case& c : reads) {
    OwnSettings read = Read(c.file);
    EXPECT_EQ(read.nightHours, c.nightHours) << c.file;
    EXPECT_EQ(read.guildStaleDays, c.guildStaleDays) << c.file;
  }

  // Both values differ from the defaults (6 and 0), so each gets a line appended after the four
  // fixed keys, night_hours before guild_stale_days.
  OwnSettings changed;
  changed.nightHours = 4;
  changed.guildStaleDays = 30;
  EXPECT_EQ(BuildOwnSettingsText(changed),
            "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\nnight_hours = 4\r\n"
            "guild_stale_days = 30\r\n");
  // Setting both back to their defaults rewrites the existing lines in place with the default
  // values rather than removing them. The keys absent from the file are appended afterwards.
  OwnSettings back = Read("guild_stale_days = 30\r\n# mine\r\nnight_hours = 4\r\n");
  back.nightHours = 6;
  back.guildStaleDays = 0;
  EXPECT_EQ(BuildOwnSettingsText(back),
            "guild_stale_days = 0\r\n# mine\r\nnight_hours = 6\r\nfollow_log = \r\nfollow_on = 0\r\n"
            "current_who = 0\r\nupdate_levels = 0\r\n");
}

// raid_groups is on unless the file says 0, and written only once the officer turned it off.
TEST(OwnSettingsFile, RaidGroupsIsOnUnlessTurnedOff) {
  // An empty file shows groups. Only the exact value "0" turns them off, so "no" and "0 " with a
  // trailing space leave the default true.
  const struct Case {
    const char* file;
    bool shows;
  } reads[] = {{"", true},
               {"raid_groups = 0\r\n", false},
               {"raid_groups = 1\r\n", true},
               {"raid_groups = no\r\n", true},
               {"raid_groups = 0 \r\n", true}};
  for (const Case& c : reads) EXPECT_EQ(Read(c.file).raidShowsGroups, c.shows) << c.file;

  // Turning groups off appends "raid_groups = 0" after the fixed keys. The default true writes no
  // line, as the defaults test shows.
  OwnSettings off;
  off.raidShowsGroups = false;
  EXPECT_EQ(BuildOwnSettingsText(off),
            "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\nraid_groups = 0\r\n");
  // Turning groups back on rewrites the existing line as "raid_groups = 1" in place rather than
  // dropping it.
  OwnSettings backOn = Read("raid_groups = 0\r\n# mine\r\n");
  backOn.raidShowsGroups = true;
  EXPECT_EQ(BuildOwnSettingsText(backOn),
            "raid_groups = 1\r\n# mine\r\nfollow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\n"
            "update_levels = 0\r\n");
}

// The attendance tab's hiding of names outside the roster and its window's size and maximised state:
// off and unsized unless the file says otherwise, each written only once it differs, then kept in place.
TEST(OwnSettingsFile, AttendanceKeysAreWrittenOnlyOnceChanged) {
  // The second row has all four keys valid. In the third row "yes", 10000, -5 and 2 are each
  // rejected and leave the defaults. In the fourth, width 9999 is kept and a height of 0 stays 0.
  const struct Case {
    const char* file;
    bool hides;
    int width;
    int height;
    bool maximised;
  } reads[] = {{"", false, 0, 0, false},
               {"attendance_hide_others = 1\r\nattendance_window_width = 1200\r\n"
                "attendance_window_height = 700\r\nattendance_window_max = 1\r\n",
                true, 1200, 700, true},
               {"attendance_hide_others = yes\r\nattendance_window_width = 10000\r\n"
                "attendance_window_height = -5\r\nattendance_window_max = 2\r\n",
                false, 0, 0, false},
               {"attendance_window_width = 9999\r\nattendance_window_height = 0\r\n", false, 9999, 0, false}};
  for (const Case& c : reads) {
    const OwnSettings read = Read(c.file);
    EXPECT_EQ(read.attendanceHidesOthers, c.hides) << c.file;
    EXPECT_EQ(read.attendanceWindowWidth, c.width) << c.file;
    EXPECT_EQ(read.attendanceWindowHeight, c.height) << c.file;
    EXPECT_EQ(read.attendanceWindowMaximized, c.maximised) << c.file;
  }

  // Three changed fields give three lines appended in the order hide, width, height.
  // attendanceWindowMaximized stays false and gets no line.
  OwnSettings changed;
  changed.attendanceHidesOthers = true;
  changed.attendanceWindowWidth = 1024;
  changed.attendanceWindowHeight = 640;
  EXPECT_EQ(
      BuildOwnSettingsText(changed),
      "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\n"
      "attendance_hide_others = 1\r\nattendance_window_width = 1024\r\nattendance_window_height = 640\r\n");
  // Both keys present in the file are rewritten in place with 0 when set back to false, ahead of
  // the appended fixed keys.
  OwnSettings back = Read("attendance_window_max = 1\r\n# mine\r\nattendance_hide_others = 1\r\n");
  back.attendanceWindowMaximized = false;
  back.attendanceHidesOthers = false;
  EXPECT_EQ(BuildOwnSettingsText(back),
            "attendance_window_max = 0\r\n# mine\r\nattendance_hide_others = 0\r\nfollow_log = \r\n"
            "follow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\n");
}

// Only lowercase "en" chooses English. "fr", "EN" and a missing line all leave Japanese.
TEST(OwnSettingsFile, LanguageIsJapaneseUntilEnglishIsChosen) {
  const struct Case {
    const char* file;
    Language language;
  } reads[] = {{"", Language::kJapanese},
               {"language = en\r\n", Language::kEnglish},
               {"language = ja\r\n", Language::kJapanese},
               {"language = fr\r\n", Language::kJapanese},
               {"language = EN\r\n", Language::kJapanese}};
  for (const Case& c : reads) EXPECT_EQ(Read(c.file).language, c.language) << c.file;

  // English appends "language = en". Going back to Japanese after reading such a file rewrites the
  // line as "language = ja" instead of dropping it.
  OwnSettings english;
  english.language = Language::kEnglish;
  EXPECT_EQ(BuildOwnSettingsText(english),
            "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\nlanguage = en\r\n");
  OwnSettings backToJapanese = Read("language = en\r\n");
  backToJapanese.language = Language::kJapanese;
  EXPECT_EQ(BuildOwnSettingsText(backToJapanese),
            "language = ja\r\nfollow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\n");
}

// ReadLanguageSetting takes the directory and returns Japanese when tarvo-options.txt is absent.
// It finds the language line even when that is not the file's first line, and with no other data
// file present in the directory.
TEST(OwnSettingsFile, TheLanguageIsReadBeforeAnythingElseAndWhateverElseIsThere) {
  TempDir dir;
  EXPECT_EQ(ReadLanguageSetting(dir.Path()), Language::kJapanese) << "no file";
  dir.Write("tarvo-options.txt", "follow_on = 1\r\nlanguage = en\r\n");
  EXPECT_EQ(ReadLanguageSetting(dir.Path()), Language::kEnglish) << "no other file of the directory needed";
}

// Each kind of chooser keeps its own folder; a folder is written only once a chooser of its kind was
// used, and then kept in place.
TEST(OwnSettingsFile, ChooserFoldersAreWrittenOnlyOnceUsed) {
  // The folder_pictures line has no spaces round "=", so kPictures gets no folder, yet the line is
  // still kept as it was in the output. kGameFiles has no line at all.
  OwnSettings read = Read(
      "folder_csv = /home/o/exports\r\n# mine\r\nfolder_logs = /games/EQ/Logs\r\nfolder_pictures=/x\r\n");
  EXPECT_EQ(ChooserFolderPath(read, ChooserKind::kCsv), std::filesystem::path("/home/o/exports"));
  EXPECT_EQ(ChooserFolderPath(read, ChooserKind::kLogs), std::filesystem::path("/games/EQ/Logs"));
  EXPECT_EQ(ChooserFolderPath(read, ChooserKind::kPictures), std::nullopt);
  EXPECT_EQ(ChooserFolderPath(read, ChooserKind::kGameFiles), std::nullopt);

  // kLayouts had no line, so its folder is appended last, after the fixed keys, while kCsv's
  // existing line is rewritten in place. An empty path is refused and writes nothing for
  // kGameFiles.
  ASSERT_TRUE(SetChooserFolder(read, ChooserKind::kLayouts, "/data/layouts"));
  ASSERT_TRUE(SetChooserFolder(read, ChooserKind::kCsv, "/home/o/nights"));
  EXPECT_FALSE(SetChooserFolder(read, ChooserKind::kGameFiles, std::filesystem::path()));
  EXPECT_EQ(BuildOwnSettingsText(read),
            "folder_csv = /home/o/nights\r\n# mine\r\nfolder_logs = /games/EQ/Logs\r\nfolder_pictures=/x\r\n"
            "follow_log = \r\nfollow_on = 0\r\ncurrent_who = 0\r\nupdate_levels = 0\r\n"
            "folder_layouts = /data/layouts\r\n");
}

TEST(OwnSettingsFile, LongPathsRoundTrip) {
  OwnSettings settings;
  // The path is 1 + 9000 + 10 = 9011 bytes. It must come back whole through BuildOwnSettingsText
  // and Read, however the LineReader splits the long line.
  std::string longPath = "/" + std::string(9000, 'a') + "/eqlog.txt";
  ASSERT_TRUE(SetFollowedLog(settings, longPath));
  settings.following = true;
  OwnSettings read = Read(BuildOwnSettingsText(settings));
  EXPECT_EQ(read.followedLog, longPath);
  EXPECT_EQ(FollowedLogPath(read), std::filesystem::path(longPath));
  EXPECT_TRUE(read.following);
}

TEST(OwnSettingsFile, PathsAreKeptInCodePage932) {
  // SetFollowedLog stores the path as code page 932 bytes in followedLog, and FollowedLogPath
  // turns them back into the path that was given.
  OwnSettings settings;
  ASSERT_TRUE(SetFollowedLog(settings, "/ログ/eqlog.txt"));
  EXPECT_EQ(settings.followedLog, "/\x83\x8D\x83\x4F/eqlog.txt");
  EXPECT_EQ(FollowedLogPath(settings), std::filesystem::path("/ログ/eqlog.txt"));
  // A character with no code page 932 form is refused, and so is a line break inside the path,
  // since the settings file is read line by line. A refused set leaves the earlier path in place,
  // as the next check shows.
  EXPECT_FALSE(SetFollowedLog(settings, "/\xF0\x9F\x98\x80.txt"));  // no such character in code page 932
  EXPECT_FALSE(SetFollowedLog(settings, "/a\nb.txt"));
  EXPECT_EQ(FollowedLogPath(settings), std::filesystem::path("/ログ/eqlog.txt"));
  // An empty followedLog yields no path at all rather than an empty one.
  EXPECT_EQ(FollowedLogPath(OwnSettings{}), std::nullopt);
}

// Writes the class file, an empty rule catalogue and a roster holding one empty line, so that Load
// succeeds. eqdef.txt and tarvo-options.txt are left to each test, and a test's Load and
// SaveOnExit share the same state and reporter.
class OwnSettingsStore : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("eqcls.txt", test::ShippedClassFile());
    dir.Write("eqrule.txt", "");
    dir.Write("tarvo.txt", "\r\n");
  }
  bool Load() { return LoadAll(state, dir.Path(), reporter); }

  TempDir dir;
  State state;
  RecordingReporter reporter;
};

// eqdef.txt and tarvo-options.txt load side by side into state.settings and state.ownSettings.
// Loading alone sets no changed flag.
TEST_F(OwnSettingsStore, LoadsBesideTheOriginalsAndLeavesEqdefAlone) {
  dir.Write("eqdef.txt", "lop3 = 1\r\n");
  dir.Write("tarvo-options.txt", "current_who = 1\r\nfollow_on = 1\r\n");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(state.ownSettings.currentWho);
  EXPECT_TRUE(state.ownSettings.following);
  EXPECT_EQ(state.settings.lop3, 1);
  EXPECT_FALSE(state.ownSettingsChanged);

  // Only ownSettingsChanged is set, so SaveOnExit rewrites tarvo-options.txt with its lines kept
  // in place and the missing keys appended. eqdef.txt stays byte for byte as it was.
  state.ownSettings.updateLevels = true;
  state.ownSettingsChanged = true;
  SaveOnExit(state, reporter);
  EXPECT_EQ(dir.Read("eqdef.txt"), "lop3 = 1\r\n");  // not changed, not written
  EXPECT_EQ(dir.Read("tarvo-options.txt"),
            "current_who = 1\r\nfollow_on = 1\r\nfollow_log = \r\nupdate_levels = 1\r\n");
  EXPECT_TRUE(reporter.shown.empty());
}

// With no eqdef.txt present, a settings change makes SaveOnExit write one from state.settings with
// 19 line breaks and no current_who. Our key goes only to tarvo-options.txt.
TEST_F(OwnSettingsStore, ChangedEqdefNeverGainsOurKeys) {
  ASSERT_TRUE(Load());
  state.settings.lop3 = 1;
  state.settingsChanged = true;
  state.ownSettings.currentWho = true;
  state.ownSettingsChanged = true;
  SaveOnExit(state, reporter);
  std::string eqdef = dir.Read("eqdef.txt");
  EXPECT_EQ(eqdef.find("current_who"), std::string::npos);
  EXPECT_EQ(std::count(eqdef.begin(), eqdef.end(), '\n'), 19);
  EXPECT_NE(dir.Read("tarvo-options.txt").find("current_who = 1\r\n"), std::string::npos);
}

// A roster change alone must not create tarvo-options.txt, which did not exist before.
TEST_F(OwnSettingsStore, WrittenOnlyWhenChanged) {
  ASSERT_TRUE(Load());
  state.membersChanged = true;
  SaveOnExit(state, reporter);
  EXPECT_FALSE(dir.Exists("tarvo-options.txt"));
}

// A FIFO is no settings file: it loads as a missing one would and stays what it is.
TEST_F(OwnSettingsStore, AFileThatDidNotLoadIsNeverWrittenOver) {
  // A FIFO stands where the settings file would be. Load still succeeds and the settings stay at
  // their defaults.
  ASSERT_EQ(::mkfifo((dir / "tarvo-options.txt").c_str(), 0600), 0);
  ASSERT_TRUE(Load());
  EXPECT_FALSE(state.ownSettings.currentWho);
  state.ownSettings.updateLevels = true;
  state.ownSettingsChanged = true;
  // Both the own settings and the roster are marked changed. The save must refuse only the FIFO
  // and report kUnreadableFileNotWritten with its name as the single message, and the roster is
  // still written.
  state.members.push_back(test::MakeMember("WAR", "Abc", 105));
  state.membersChanged = true;
  SaveOnExit(state, reporter);
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "tarvo-options.txt"));
  EXPECT_EQ(reporter.Texts(),
            std::vector<std::string>{FormatMessage(msg::kUnreadableFileNotWritten, {"tarvo-options.txt"})});
  EXPECT_EQ(dir.Read("tarvo.txt"), "WAR\tAbc:105,1\r\n");  // the roster still saves
}

}  // namespace
}  // namespace tarvo
