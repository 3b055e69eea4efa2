// The /who player line and the channel names line, case by case.
#include "logimport/PlayerLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DataFixtures.h"

namespace tarvo {
namespace {

struct WhoCase {
  std::string text;
  // The "-" markers match the WhoOutcome defaults, so a case states "nobody" or "not added" as
  // plain strings.
  std::string name;       // "-": the line names nobody
  std::string classCode;  // "-": a player who is not a member is not added
  int level = 0;
};

struct WhoOutcome {
  std::string name = "-";
  std::string classCode = "-";
  int level = 0;
};

// Reads in two steps. ReadWhoName must find a name before ReadWhoDetails, given the settings and
// class table, decides class code and level. A name without details keeps class "-" and level 0.
WhoOutcome ReadWho(const std::string& text, const Settings& settings,
                   const std::vector<ClassEntry>& classes) {
  WhoOutcome outcome;
  std::optional<WhoLineName> who = ReadWhoName(text);
  if (!who) return outcome;
  outcome.name = std::string(who->name);
  if (std::optional<NewPlayer> player = ReadWhoDetails(text, *who, settings, classes)) {
    outcome.classCode = std::string(player->classCode);
    outcome.level = player->level;
  }
  return outcome;
}

void ExpectWhoCases(const std::vector<WhoCase>& cases, const Settings& settings) {
  // One state with the shipped class table serves every case, since only its classes are read.
  State state = test::StateWithShippedClasses();
  for (const WhoCase& c : cases) {
    WhoOutcome got = ReadWho(c.text, settings, state.classes);
    EXPECT_EQ(got.name, c.name) << c.text;
    EXPECT_EQ(got.classCode, c.classCode) << c.text;
    EXPECT_EQ(got.level, c.level) << c.text;
  }
}

TEST(PlayerLines, WhoLineWithoutGuildTest) {
  Settings settings;
  settings.lop2c = 0;
  ExpectWhoCases(
      {
          {"[60 Warlord] Abc (Human) <Dawn>\n", "Abc", "WAR", 60},
          {"[60 Warlord] Xyz (Human) <Dawn>\n", "Xyz", "WAR", 60},
          {"[ANONYMOUS] Xyz (Human)\n", "Xyz", "???", 0},
          {"[100 Warlord] Xyz (Human)\n", "Xyz", "-", 0},
          {"[60 Warlord] Xyz\n", "-", "-", 0},
          {"[60 Warlord]Xyz (Human)\n", "-", "-", 0},
          {"[6 High Priest] Xyz (Human)\n", "Xyz", "CLR", 6},
          {"[60 Bard Lord] Xyz (Human)\n", "Xyz", "???", 60},
          {"[60 ] Xyz (Human)\n", "Xyz", "???", 60},
          {"[70 Warlord] Xyz (Human)\n", "Xyz", "WAR", 0},
          {"[65 Warlord] Xyz (Human)\n", "Xyz", "WAR", 65},
          {"[60Warlord] Xyz (Human)\n", "Xyz", "-", 0},
          {"[ 60 Warlord] Xyz (Human)\n", "Xyz", "-", 0},
          {"[] Xyz (Human)\n", "Xyz", "-", 0},
          {"[anonymous] Xyz (Human)\n", "Xyz", "-", 0},
          {"Xyz] Abc (Human)\n", "Abc", "-", 0},
          {"] [60 Warlord] Abc (Human)\n", "[60", "-", 0},
          {"[60 Warlord] Abcdefghijklmnopq (Human)\n", "Abcdefghijklmnop", "WAR", 60},
          {"[60 Warlord]  Abc (Human)\n", "", "WAR", 60},
          {"", "-", "-", 0},
      },
      settings);
}

TEST(PlayerLines, WhoLineGuildTest) {
  Settings settings;
  // With lop2c at 1 and guild "Dawn", only lines carrying "<Dawn>" after the name are added.
  // "<dawn>", a missing ">", a guild written before the bracket, or no guild at all each give
  // class "-".
  settings.lop2c = 1;
  settings.lop2g.Assign("Dawn");
  ExpectWhoCases(
      {
          {"[60 Warlord] Xyz (Human) <Dawn>\n", "Xyz", "WAR", 60},
          {"[60 Warlord] Xyz (Human) <Dawn> ZONE: poknowledge\n", "Xyz", "WAR", 60},
          {"[60 Warlord] Xyz (Human) <Dusk>\n", "Xyz", "-", 0},
          {"[60 Warlord] Xyz (Human) <dawn>\n", "Xyz", "-", 0},
          {"[60 Warlord] Xyz (Human)\n", "Xyz", "-", 0},
          {"[60 Warlord] Xyz (Human) <Dawn\n", "Xyz", "-", 0},
          {"<Dawn> [60 Warlord] Xyz (Human)\n", "Xyz", "-", 0},
          {"[ANONYMOUS] Xyz (Human) <Dawn>\n", "Xyz", "???", 0},
      },
      settings);
}

TEST(PlayerLines, GuildCutToFortyBytes) {
  Settings settings;
  settings.lop2c = 1;
  // The 39-byte guild on the line matches the 39-byte setting. The 41-byte one on the second line
  // does not, so that player is not added.
  settings.lop2g.Assign(std::string(39, 'G'));
  ExpectWhoCases({{"[60 Warlord] Xyz (Human) <" + std::string(39, 'G') + ">\n", "Xyz", "WAR", 60},
                  {"[60 Warlord] Xyz (Human) <" + std::string(41, 'G') + ">\n", "Xyz", "-", 0}},
                 settings);
}

TEST(PlayerLines, ChannelNames) {
  struct Case {
    std::string text;
    std::vector<std::string_view> names;
  };
  // Names break at any non-letter byte: "Def1ghi" gives Def and ghi, and the two non-ASCII bytes
  // split "Abcd". A 20-letter name is cut to 16, and a line without LF still yields its last name.
  const Case cases[] = {
      {"  Abc, Def1ghi\n", {"Abc", "Def", "ghi"}},
      {"  Aldric, Brynja, Corvin, Dagny\n", {"Aldric", "Brynja", "Corvin", "Dagny"}},
      {"  Abcdefghijklmnopqrst, Uv\n", {"Abcdefghijklmnop", "Uv"}},
      {"  \n", {}},
      {"  Abc", {"Abc"}},
      {"ABCdef\n", {"Cdef"}},
      {"  Ab\x82\xa0"
       "cd\n",
       {"Ab", "cd"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadChannelNames(c.text), c.names) << c.text;
}

TEST(PlayerLines, MemberNames) {
  // Accepted names are 1 to 16 letters of either case. The empty string, digits, hyphens,
  // brackets, a 17th letter and non-ASCII bytes are all rejected.
  for (std::string_view good : {"A", "Abc", "abcdefghijklmnop"}) EXPECT_TRUE(IsMemberName(good)) << good;
  for (std::string_view bad : {"", "Ab1", "Ab-c", "[60", "abcdefghijklmnopq", "Ab\x82\xa0"}) {
    EXPECT_FALSE(IsMemberName(bad)) << bad;
  }
}

}  // namespace
}  // namespace tarvo
