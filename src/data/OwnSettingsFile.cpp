// Our own settings file tarvo-options.txt.
#include "data/OwnSettingsFile.h"
#include "data/PathText.h"

#include <array>

#include "text/Cp932.h"

namespace tarvo {
namespace {

// Keys and values split at the first " = ", so a value may itself contain " = "; for example,
// "follow_log = a = b" has the value "a = b".
constexpr std::string_view kSeparator = " = ";

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> SplitLine(std::string_view line) {
  std::size_t separator = line.find(kSeparator);
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  return KeyValue{line.substr(0, separator), line.substr(separator + kSeparator.size())};
}

// Only the exact texts "0" and "1" count; "01" or " 1" are ignored.
std::optional<bool> ReadFlag(std::string_view value) {
  if (value == "0") return false;
  if (value == "1") return true;
  return std::nullopt;
}

// A whole number from `low` to `high`, in plain decimal digits.
std::optional<int> ReadNumber(std::string_view value, int low, int high) {
  // Allowing at most four digits keeps the sum within int and matches the 9999 limits; "0048"
  // reads as 48, while "+5" or "10000" are refused.
  if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int number = 0;
  for (char digit : value) number = number * 10 + (digit - '0');
  if (number < low || number > high) return std::nullopt;
  return number;
}

struct NumberKey {
  std::string_view key;
  int OwnSettings::*field;
  int low;
  int high;
  // This is what a missing key means; NeededWhenMissing writes the key only when its value differs
  // from this.
  int byDefault;
};

// Night hours run from 1 to 48 with a default of 6; the other three run from 0 to 9999 with a
// default of 0.
constexpr std::array<NumberKey, 4> kNumberKeys = {
    NumberKey{kNightHoursKey, &OwnSettings::nightHours, 1, kMaxNightHours, kDefaultNightHours},
    NumberKey{kGuildStaleDaysKey, &OwnSettings::guildStaleDays, 0, kMaxGuildStaleDays, 0},
    NumberKey{kAttendanceWindowWidthKey, &OwnSettings::attendanceWindowWidth, 0, kMaxWindowSide, 0},
    NumberKey{kAttendanceWindowHeightKey, &OwnSettings::attendanceWindowHeight, 0, kMaxWindowSide, 0}};

const NumberKey* NumberKeyFor(std::string_view key) {
  for (const NumberKey& number : kNumberKeys) {
    if (number.key == key) return &number;
  }
  return nullptr;
}

// The flag of `key` in settings or const settings; null for a key that is not a flag of ours.
template <typename Own>
auto FlagFor(Own& settings, std::string_view key) -> decltype(&settings.following) {
  // The return type follows constness: bool* for settings and const bool* for const settings, so
  // ReadOwnSettings sets through it and ValueOf only reads.
  if (key == kFollowingKey) return &settings.following;
  if (key == kCurrentWhoKey) return &settings.currentWho;
  if (key == kUpdateLevelsKey) return &settings.updateLevels;
  if (key == kRaidGroupsKey) return &settings.raidShowsGroups;
  if (key == kAttendanceHideOthersKey) return &settings.attendanceHidesOthers;
  if (key == kAttendanceWindowMaximizedKey) return &settings.attendanceWindowMaximized;
  return nullptr;
}

// The chooser folder of `key` in settings or const settings; null for another key.
template <typename Own>
auto FolderFor(Own& settings, std::string_view key) -> decltype(&settings.followedLog) {
  // The same constness rule holds here with std::string*; the match is by position in
  // kChooserFolderKeys, indexed by ChooserKind.
  for (std::size_t kind = 0; kind < kChooserKinds; ++kind) {
    if (kChooserFolderKeys[kind] == key) return &settings.chooserFolders[kind];
  }
  return nullptr;
}

std::optional<std::filesystem::path> PathOfBytes(const std::string& cp932) {
  // Empty means nothing is chosen; bytes that are not code page 932 also give nothing.
  if (cp932.empty()) return std::nullopt;
  std::optional<std::string> utf8 = Cp932ToUtf8(cp932);
  if (!utf8) return std::nullopt;
  return PathFromUtf8(*utf8);
}

bool SetPathBytes(std::string& cp932Path, const std::filesystem::path& path) {
  std::optional<std::string> cp932 = Utf8ToCp932(PathToUtf8(path));
  // A CR or LF would split the value over lines of the file, so such a path is refused and the
  // stored bytes stay as they were.
  if (!cp932 || cp932->find_first_of("\r\n") != std::string::npos) return false;
  cp932Path = std::move(*cp932);
  return true;
}

// The followed log and the folders keep their bytes unchecked, and PathOfBytes validates them when
// they are used. Any other value that is not accepted (an unknown language code or format, an
// out-of-range number, or a flag other than 0 or 1) leaves the field as it was, while the caller
// still keeps the line in lines.
void ApplyLine(std::string_view line, OwnSettings& settings) {
  std::optional<KeyValue> pair = SplitLine(line);
  if (!pair) return;
  if (pair->key == kFollowedLogKey) {
    settings.followedLog = std::string(pair->value);
    return;
  }
  if (std::string* folder = FolderFor(settings, pair->key)) {
    *folder = std::string(pair->value);
    return;
  }
  if (pair->key == kLanguageKey) {
    if (std::optional<Language> language = LanguageFromCode(pair->value)) settings.language = *language;
    return;
  }
  if (pair->key == kResultFormatKey) {
    if (pair->value == kMarkdownFormat) settings.markdownResult = true;
    if (pair->value == kCsvfFormat) settings.markdownResult = false;
    return;
  }
  if (const NumberKey* number = NumberKeyFor(pair->key)) {
    if (std::optional<int> value = ReadNumber(pair->value, number->low, number->high))
      settings.*number->field = *value;
    return;
  }
  if (bool* flag = FlagFor(settings, pair->key)) {
    if (std::optional<bool> value = ReadFlag(pair->value)) *flag = *value;
  }
}

std::string ValueOf(const OwnSettings& settings, std::string_view key) {
  if (key == kFollowedLogKey) return settings.followedLog;
  if (const std::string* folder = FolderFor(settings, key)) return *folder;
  if (key == kResultFormatKey) return std::string(settings.markdownResult ? kMarkdownFormat : kCsvfFormat);
  if (key == kLanguageKey) return std::string(LanguageCode(settings.language));
  if (const NumberKey* number = NumberKeyFor(key)) return std::to_string(settings.*number->field);
  // Each key of kKeys that gets this far is one of the six flags FlagFor knows.
  return *FlagFor(settings, key) ? "1" : "0";
}

// A key the file does not hold yet is added unless it says what the missing key means anyway, so
// that a directory whose officer never changed these keeps the file it had.
bool NeededWhenMissing(const OwnSettings& settings, std::string_view key) {
  // For example, night_hours 6 or the Japanese language is not written when missing, but 8 hours
  // or English is. The four keys not listed here (the followed log and three flags) are always
  // added.
  if (key == kResultFormatKey) return settings.markdownResult;
  if (key == kLanguageKey) return settings.language != Language::kJapanese;
  if (key == kRaidGroupsKey) return !settings.raidShowsGroups;
  if (key == kAttendanceHideOthersKey) return settings.attendanceHidesOthers;
  if (key == kAttendanceWindowMaximizedKey) return settings.attendanceWindowMaximized;
  if (const std::string* folder = FolderFor(settings, key)) return !folder->empty();
  if (const NumberKey* number = NumberKeyFor(key)) return settings.*number->field != number->byDefault;
  return true;
}

}  // namespace

void ReadOwnSettings(LineReader& reader, OwnSettings& settings) {
  // Only lines is cleared; every other field keeps its value unless a line sets it, so the file is
  // read over the current settings.
  settings.lines.clear();
  std::string piece;
  std::string line;
  while (reader.Next(piece)) {
    // Pieces are joined until one ends in the line feed; Next returns only non-empty pieces, so
    // back() is valid, and the reader has already dropped any CR before the LF.
    line += piece;
    if (line.back() != '\n') continue;  // a longer line comes in pieces
    line.pop_back();
    // Lines are applied in order, so for a repeated key the last acceptable value wins.
    ApplyLine(line, settings);
    settings.lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) {  // the last line had no line end
    ApplyLine(line, settings);
    settings.lines.push_back(std::move(line));
  }
}

std::string BuildOwnSettingsText(const OwnSettings& settings) {
  // Missing keys are appended at the end of the file in this order.
  constexpr std::array<std::string_view, 13 + kChooserKinds> kKeys = {kFollowedLogKey,
                                                                      kFollowingKey,
                                                                      kCurrentWhoKey,
                                                                      kUpdateLevelsKey,
                                                                      kResultFormatKey,
                                                                      kNightHoursKey,
                                                                      kGuildStaleDaysKey,
                                                                      kRaidGroupsKey,
                                                                      kChooserFolderKeys[0],
                                                                      kChooserFolderKeys[1],
                                                                      kChooserFolderKeys[2],
                                                                      kChooserFolderKeys[3],
                                                                      kChooserFolderKeys[4],
                                                                      kAttendanceHideOthersKey,
                                                                      kAttendanceWindowWidthKey,
                                                                      kAttendanceWindowHeightKey,
                                                                      kAttendanceWindowMaximizedKey,
                                                                      kLanguageKey};
  std::array<bool, kKeys.size()> written{};
  std::string text;
  auto writeKey = [&](std::size_t k) {
    text.append(kKeys[k]).append(kSeparator).append(ValueOf(settings, kKeys[k])).append("\r\n");
    written[k] = true;
  };
  // Lines that are not pairs of ours go back verbatim. A key of ours gets its current value where
  // it first stood, even one whose read value was refused, and a key present in the file stays
  // written even at its default.
  for (const std::string& line : settings.lines) {
    std::optional<KeyValue> pair = SplitLine(line);
    std::size_t k = 0;
    while (pair && k < kKeys.size() && kKeys[k] != pair->key) ++k;
    if (!pair || k == kKeys.size()) {
      text.append(line).append("\r\n");
    } else if (!written[k]) {
      writeKey(k);  // a repeated key of ours is written once, where it first stood
    }
  }
  // Keys never seen are then appended, but only when NeededWhenMissing says that a missing line
  // would not already mean the current value.
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (!written[k] && NeededWhenMissing(settings, kKeys[k])) writeKey(k);
  }
  return text;
}

std::optional<std::filesystem::path> FollowedLogPath(const OwnSettings& settings) {
  return PathOfBytes(settings.followedLog);
}

bool SetFollowedLog(OwnSettings& settings, const std::filesystem::path& path) {
  return SetPathBytes(settings.followedLog, path);
}

std::optional<std::filesystem::path> ChooserFolderPath(const OwnSettings& settings, ChooserKind kind) {
  return PathOfBytes(settings.chooserFolders[static_cast<std::size_t>(kind)]);
}

bool SetChooserFolder(OwnSettings& settings, ChooserKind kind, const std::filesystem::path& folder) {
  // An empty folder is refused, since an empty setting means no folder has been chosen yet.
  if (folder.empty()) return false;
  return SetPathBytes(settings.chooserFolders[static_cast<std::size_t>(kind)], folder);
}

}  // namespace tarvo
