// Our own settings file tarvo-options.txt: what the original options file cannot hold, one
// "key = value" a line. Other programs may add keys of their own; every line we do not know is kept
// as it is when the file is written back.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LineReader.h"
#include "text/Language.h"

namespace tarvo {

inline constexpr int kDefaultNightHours = 6;
inline constexpr int kMaxNightHours = 48;
inline constexpr int kMaxGuildStaleDays = 9999;
inline constexpr int kMaxWindowSide = 9999;

// The kinds of file the choosers open, each remembering the folder it was last used in.
enum class ChooserKind { kLogs, kGameFiles, kPictures, kLayouts, kCsv };
inline constexpr std::size_t kChooserKinds = 5;

struct OwnSettings {
  // The language of every text, read before any other file; takes effect at the next start.
  Language language = Language::kJapanese;
  std::string followedLog;    // code page 932 bytes of the log's path; empty: none chosen yet
  bool following = false;     // following was on when the program last ended
  bool currentWho = false;    // read the /who lines of today's game ("[105 Title (Class)] ...")
  bool updateLevels = false;  // a /who line also updates a known member's level and unknown class
  // The result is copied as Markdown for chat servers, whatever csvf of eqdef.txt says (eqdef.txt
  // cannot hold a third format: other readers of it reject what they do not know).
  bool markdownResult = false;
  // Attendance records less than this many hours apart belong to one raid night.
  int nightHours = kDefaultNightHours;
  // More than 0: the guild dump's import sets NG the members last on more than this many days ago.
  int guildStaleDays = 0;
  // A raid roster's import shows the raid's own groups in the result window.
  bool raidShowsGroups = true;
  // The attendance table shows only the roster's names, not the other names of the records.
  bool attendanceHidesOthers = false;
  // The attendance window's normal size in pixels; 0 while the officer has not sized it.
  int attendanceWindowWidth = 0;
  int attendanceWindowHeight = 0;
  // The attendance window was maximised when it last closed.
  bool attendanceWindowMaximized = false;
  // Code page 932 bytes of the folder each kind of chooser was last used in (by ChooserKind); empty:
  // none yet.
  std::array<std::string, kChooserKinds> chooserFolders;
  // The file's lines as read, CR LF dropped; ours are rewritten in place, the rest kept.
  std::vector<std::string> lines;
};

// The keys, as the data directory's README lists them.
inline constexpr std::string_view kFollowedLogKey = "follow_log";
inline constexpr std::string_view kFollowingKey = "follow_on";
inline constexpr std::string_view kCurrentWhoKey = "current_who";
inline constexpr std::string_view kUpdateLevelsKey = "update_levels";
// "markdown", or "csvf" for the format csvf chooses. Written only once it is needed, so a directory
// whose officer never chose Markdown keeps the file it had.
inline constexpr std::string_view kResultFormatKey = "result_format";
inline constexpr std::string_view kMarkdownFormat = "markdown";
inline constexpr std::string_view kCsvfFormat = "csvf";
// Numbers, written like the result format only once they differ from their defaults.
inline constexpr std::string_view kNightHoursKey = "night_hours";
inline constexpr std::string_view kGuildStaleDaysKey = "guild_stale_days";
inline constexpr std::string_view kAttendanceWindowWidthKey = "attendance_window_width";
inline constexpr std::string_view kAttendanceWindowHeightKey = "attendance_window_height";
// A flag that is on unless the file says 0: written only once turned off.
inline constexpr std::string_view kRaidGroupsKey = "raid_groups";
// Flags that are off unless the file says 1: written only once turned on.
inline constexpr std::string_view kAttendanceHideOthersKey = "attendance_hide_others";
inline constexpr std::string_view kAttendanceWindowMaximizedKey = "attendance_window_max";
// "ja" or "en", written only once English was chosen (or the file already says it).
inline constexpr std::string_view kLanguageKey = "language";
// The choosers' folders, by ChooserKind, each written only once a chooser of its kind was used.
inline constexpr std::array<std::string_view, kChooserKinds> kChooserFolderKeys = {
    "folder_logs", "folder_game_files", "folder_pictures", "folder_layouts", "folder_csv"};

// A path can be far longer than a line of eqdef.txt: the file is read in larger pieces.
inline constexpr std::size_t kOwnSettingsPieceBytes = 8192;

// Reads the lines into `settings`. Never fails: a line that is not one of our keys with a value we
// accept is kept for writing back and otherwise ignored, so that a file of a newer TARVO never stops
// an older one from starting.
void ReadOwnSettings(LineReader& lines, OwnSettings& settings);

// The whole file: each line of ours with its current value where it stood, ours that were missing at
// the end, every other line as it was. CR LF ends every line.
std::string BuildOwnSettingsText(const OwnSettings& settings);

// The followed log as a path, or nothing when none is chosen (or its bytes are not code page 932).
std::optional<std::filesystem::path> FollowedLogPath(const OwnSettings& settings);
// False, leaving the setting as it was, when code page 932 cannot hold the path.
bool SetFollowedLog(OwnSettings& settings, const std::filesystem::path& path);

// The folder last used for a kind of file, as the settings hold it (whether it still exists or not).
std::optional<std::filesystem::path> ChooserFolderPath(const OwnSettings& settings, ChooserKind kind);
// False, leaving the setting as it was, when code page 932 cannot hold the folder.
bool SetChooserFolder(OwnSettings& settings, ChooserKind kind, const std::filesystem::path& folder);

}  // namespace tarvo
