// Real /who line shapes of the original game and of today's, read in both forms. The classic form
// must read exactly as before; today's form takes three-digit levels, the class in parentheses after
// the title, markers before the name and whatever follows the guild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logimport/PlayerLines.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

struct Shape {
  const char* what;
  std::string text;
  // Outcome read as "name class level"; "-" for no name, "name -" for a line that adds nobody.
  std::string classic;
  std::string current;
};

// Each call builds a fresh state with lop2c 1 and guild "Ember Vanguard", so every shape is read
// under the same guild rule. lvlMax is 255 so the three-digit levels of today's form can be kept.
std::string Read(const std::string& text, WhoForm form) {
  State state = test::StateWithShippedClasses();
  state.settings.lop2c = 1;
  state.settings.lop2g.Assign("Ember Vanguard");
  state.settings.lvlMax = 255;
  std::optional<WhoLineName> who = ReadWhoName(text, form);
  // No name at all reads as "-"; a name whose details fail reads as "name -", matching the Shape
  // encoding.
  if (!who) return "-";
  std::optional<NewPlayer> player = ReadWhoDetails(text, *who, state.settings, state.classes, form);
  if (!player) return std::string(who->name) + " -";
  return std::string(who->name) + " " + std::string(player->classCode) + " " + std::to_string(player->level);
}

const std::vector<Shape> kShapes = {
    {"classic", "[60 Warlord] Abc (Human) <Ember Vanguard>\n", "Abc WAR 60", "Abc WAR 60"},
    {"classic class name", "[50 Shadow Knight] Abc (Dark Elf) <Ember Vanguard>\n", "Abc SHD 50",
     "Abc SHD 50"},
    {"classic one digit", "[5 Ranger] Abc (Wood Elf) <Ember Vanguard>\n", "Abc RNG 5", "Abc RNG 5"},
    {"classic anonymous", "[ANONYMOUS] Abc  <Ember Vanguard>\n", "Abc ??? 0", "Abc ??? 0"},
    {"classic afk", " AFK [65 Grave Lord] Abc (Iksar) <Ember Vanguard>\n", "Abc SHD 65", "Abc SHD 65"},
    {"current title and class",
     "[105 Huntmaster (Ranger)] Abc (Wood Elf) <Ember Vanguard> ZONE: poknowledge LFG\n", "Abc -",
     "Abc RNG 105"},
    {"current multi-word class",
     "[115 Dread Lord (Shadow Knight)] Abc (Dark Elf) <Ember Vanguard> ZONE: guildhall\n", "Abc -",
     "Abc SHD 115"},
    {"current multi-word title", "[110 Grave Lord (Shadow Knight)] Abc (Iksar) <Ember Vanguard>\n", "Abc -",
     "Abc SHD 110"},
    {"current base class only", "[101 Shadow Knight] Abc (Erudite) <Ember Vanguard> LFG\n", "Abc -",
     "Abc SHD 101"},
    {"current two digits with class", "[60 Warlord (Warrior)] Abc (Human) <Ember Vanguard>\n", "Abc ??? 60",
     "Abc WAR 60"},
    {"current unknown title", "[120 Stormcaller (Druid)] Abc (Halfling) <Ember Vanguard>\n", "Abc -",
     "Abc DRU 120"},
    {"current unknown class, known title", "[120 Warlord (Gladiator)] Abc (Human) <Ember Vanguard>\n",
     "Abc -", "Abc WAR 120"},
    {"current neither known", "[120 Stormcaller (Tempest)] Abc (Halfling) <Ember Vanguard>\n", "Abc -",
     "Abc ??? 120"},
    {"current afk", " AFK [105 Huntmaster (Ranger)] Abc (Wood Elf) <Ember Vanguard> ZONE: thevoida\n",
     "Abc -", "Abc RNG 105"},
    {"current linkdead",
     "[105 Huntmaster (Ranger)] <LINKDEAD>Abc (Wood Elf) <Ember Vanguard> ZONE: poknowledge\n",
     "<LINKDEAD>Abc -", "Abc RNG 105"},
    {"current linkdead with space", "[105 Huntmaster (Ranger)] <LINKDEAD> Abc (Wood Elf) <Ember Vanguard>\n",
     "<LINKDEAD> -", "Abc RNG 105"},
    {"current anonymous", "[ANONYMOUS] Abc  <Ember Vanguard> LFG\n", "Abc ??? 0", "Abc ??? 0"},
    {"current roleplaying", "[ROLEPLAYING] Abc (Human) <Ember Vanguard> ZONE: poknowledge\n", "Abc -",
     "Abc ??? 0"},
    {"current other guild", "[105 Huntmaster (Ranger)] Abc (Wood Elf) <Dawn Riders of Tunare> ZONE: pok\n",
     "Abc -", "Abc -"},
    {"current guild with spaces after zone-like name",
     "[105 Huntmaster (Ranger)] Abc (Wood Elf) <Ember Vanguard> ZONE: Ember Vanguard\n", "Abc -",
     "Abc RNG 105"},
    {"current four digits", "[1005 Huntmaster (Ranger)] Abc (Wood Elf) <Ember Vanguard>\n", "Abc -", "Abc -"},
    {"current level above 255", "[300 Huntmaster (Ranger)] Abc (Wood Elf) <Ember Vanguard>\n", "Abc -",
     "Abc RNG 0"},
    {"current no guild", "[105 Huntmaster (Ranger)] Abc (Wood Elf) ZONE: poknowledge\n", "Abc -", "Abc -"},
    {"mixed case word is no hidden level", "[Anonymous] Abc (Human) <Ember Vanguard>\n", "Abc -", "Abc -"},
};

TEST(WhoForm, RealLineShapesInBothForms) {
  for (const Shape& shape : kShapes) {
    // Every shape is read in both forms, so a change meant for today's form that alters a classic
    // outcome fails here.
    EXPECT_EQ(Read(shape.text, WhoForm::kClassic), shape.classic) << shape.what;
    EXPECT_EQ(Read(shape.text, WhoForm::kCurrent), shape.current) << shape.what;
  }
}

// A level above the highest one is stored as unknown in both forms, as the original rule says.
TEST(WhoForm, LevelsAboveTheHighestAreUnknown) {
  // The state is used only for its class table; ReadWhoBracket below takes no settings.
  State state = test::StateWithShippedClasses();
  std::string text = "[105 Huntmaster (Ranger)] Abc (Wood Elf) <Dawn>\n";
  std::optional<WhoLineName> who = ReadWhoName(text, WhoForm::kCurrent);
  ASSERT_TRUE(who);
  // Each pair is a levelMax and the level expected. With levelMax 104, level 105 comes out as 0.
  // From 105 upward it is kept as 105. The class code stays RNG throughout, so only the level is
  // dropped.
  for (auto [levelMax, level] :
       {std::pair{65, 0}, std::pair{104, 0}, std::pair{105, 105}, std::pair{255, 105}}) {
    // ReadWhoBracket is given levelMax directly and no settings, so the line's guild <Dawn> plays
    // no part, and a player is still returned.
    std::optional<NewPlayer> player = ReadWhoBracket(text, *who, levelMax, state.classes, WhoForm::kCurrent);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->level, level) << levelMax;
    EXPECT_EQ(player->classCode, "RNG");
  }
}

}  // namespace
}  // namespace tarvo
