// The data model: the roster, class table, rule catalogue, loaded rule, settings and run-time flags,
// with their fixed capacities and field limits. Every text is code page 932 bytes as read from the files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/GroupingResult.h"
#include "data/OwnSettingsFile.h"
#include "text/FixedText.h"

namespace tarvo {

// Storage capacities; the user-adjustable limits in Settings only narrow what may be used of them.
inline constexpr int kMemberCapacity = 300;
inline constexpr int kGroupStorage = 50;
inline constexpr int kSlotsPerGroup = 6;
inline constexpr int kClassCapacity = 24;
inline constexpr int kRuleCapacity = 80;
// The highest level the limit dialog offers, and the highest that the files hold: today's game shows
// levels above 100, and a roster or an Lvl_max of such levels reads back as written.
inline constexpr int kMaxLevel = 100;
inline constexpr int kMaxStoredLevel = 255;

inline constexpr int kDefaultMemMax = 150;
inline constexpr int kDefaultRlMax = 30;
inline constexpr int kDefaultLvlMax = 65;

// The file names of the data directory.
inline constexpr std::string_view kClassFileName = "eqcls.txt";
inline constexpr std::string_view kOptionsFileName = "eqdef.txt";
inline constexpr std::string_view kCatalogueFileName = "eqrule.txt";
inline constexpr std::string_view kMemberFileName = "tarvo.txt";
// Files of our own beside them, which the original formats cannot hold.
inline constexpr std::string_view kOwnSettingsFileName = "tarvo-options.txt";
inline constexpr std::string_view kLockFileName = "tarvo.lock";
inline constexpr std::string_view kAttendanceFileName = "attendance.txt";
inline constexpr std::string_view kLayoutsFolderName = "layouts";

// The code of the unknown class, which the first class-file line carries.
inline constexpr std::string_view kUnknownClassCode = "???";

using ClassCode = FixedText<8>;
using MemberName = FixedText<20>;
using AccountName = FixedText<20>;
using WhoName = FixedText<20>;
using RuleText = FixedText<40>;
using GuildName = FixedText<40>;
// The longest guild name the options file reads back; the import options dialog accepts no longer one,
// so that an accepted name never makes the next start fail.
inline constexpr int kGuildNameMaxBytes = 16;

struct Member {
  ClassCode classCode;
  MemberName name;
  AccountName account;
  std::int16_t level = 0;  // 0: unknown
  std::uint8_t participating = 1;
  friend bool operator==(const Member&, const Member&) = default;
};

struct Rgb {
  std::uint16_t r = 0, g = 0, b = 0;
  std::uint32_t Opaque() const {
    return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  }
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct ClassEntry {
  ClassCode code;
  std::array<WhoName, 4> whoNames;
  Rgb cellColour;
  Rgb textColour;
};

struct UserRule {
  RuleText name;
  RuleText fileName;
};

struct LoadedRule {
  std::array<std::array<ClassCode, kSlotsPerGroup>, kGroupStorage> slots;
  int lastGroup = -1;
};

struct Settings {
  std::uint8_t chkf = 1;
  std::uint8_t rscf = 1;
  std::uint8_t brdf = 0;
  std::uint8_t csvf = 1;
  std::uint8_t actf = 1;
  std::uint8_t delf = 1;
  int memMax = kDefaultMemMax;
  int rlMax = kDefaultRlMax;
  int lvlMax = kDefaultLvlMax;
  std::uint8_t lop1 = 0;
  std::uint8_t lop2 = 0;
  std::uint8_t lop2c = 1;
  GuildName lop2g = DefaultGuildName();
  std::uint8_t lop3 = 0;
  int lszw = 720;
  int lszh = 560;
  std::uint8_t lsmf = 0;
  std::uint8_t lvlf = 0;
  std::uint8_t accf = 1;

  static GuildName DefaultGuildName() {
    GuildName name;
    name.Assign("Guild Name");
    return name;
  }
};

// GroupCapacity follows Mem_max only when Mem_max is read from the options file (or at start-up).
constexpr int GroupCapacityFor(int memMax) {
  return memMax / kSlotsPerGroup;
}

// All of the system's state. The program creates one at start-up; tests create their own.
struct State {
  std::vector<Member> members;  // never more than Settings::memMax, at most kMemberCapacity
  int participatingCount = 0;
  std::vector<ClassEntry> classes;  // at most kClassCapacity
  std::vector<UserRule> rules;      // at most Settings::rlMax, at most kRuleCapacity
  LoadedRule loadedRule;
  Settings settings;
  OwnSettings ownSettings;  // tarvo-options.txt
  int groupCapacity = GroupCapacityFor(kDefaultMemMax);
  GroupingResult result;

  std::filesystem::path dataDirectory;
  bool settingsChanged = false;
  bool ownSettingsChanged = false;
  bool membersChanged = false;
  int selectedRuleIndex = 0;  // 0 random, 1 manual, 2 + i catalogue entry i
  bool resultWindowOpen = false;
  int ruleBeingEdited = -1;  // -1: the rule editor adds a rule
  // The data files that exist but could not be read at start-up: they are never written over.
  std::vector<std::string> unreadableFiles;
};

}  // namespace tarvo
