// The options file: the nineteen keys, their ranges, and the written form.
#include <gtest/gtest.h>

#include <sstream>

#include "Messages.h"
#include "data/OptionsFile.h"

namespace tarvo {
namespace {

// Starts groupCapacity at what GroupCapacityFor gives for the default Mem_max; ReadOptionsFile
// updates it from Mem_max, 300 giving 50 and 100 giving 16.
struct Loaded {
  std::optional<std::string_view> fault;
  Settings settings;
  int groupCapacity = GroupCapacityFor(kDefaultMemMax);
};

Loaded Read(const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  Loaded loaded;
  loaded.fault = ReadOptionsFile(lines, loaded.settings, loaded.groupCapacity);
  return loaded;
}

// All nineteen keys at their defaults, each as "key = value" with a blank on each side of the sign
// and a CRLF ending, in the order BuildOptionsText keeps.
const char* const kDefaultFile =
    "chkf = 1\r\nrscf = 1\r\nbrdf = 0\r\ncsvf = 1\r\nactf = 1\r\ndelf = 1\r\nMem_max = 150\r\nRl_max = 30\r\n"
    "Lvl_max = 65\r\nlop1 = 0\r\nlop2 = 0\r\nlop2c = 1\r\nlop2g = Guild Name\r\nlop3 = 0\r\nlszw = 720\r\n"
    "lszh = 560\r\nlsmf = 0\r\nlvlf = 0\r\naccf = 1\r\n";

TEST(OptionsFile, DefaultsAreWrittenInTheFixedOrder) {
  EXPECT_EQ(BuildOptionsText(Settings{}), kDefaultFile);
}

TEST(OptionsFile, RoundTripsEveryValue) {
  Settings changed;
  changed.chkf = 0;
  changed.brdf = 1;
  changed.memMax = 300;
  changed.lvlMax = 100;
  changed.lop2g.Assign("Sixteen bytes ok");
  changed.lszw = 5000;
  changed.lsmf = 1;
  Loaded loaded = Read(BuildOptionsText(changed));
  ASSERT_FALSE(loaded.fault);
  EXPECT_EQ(BuildOptionsText(loaded.settings), BuildOptionsText(changed));
  EXPECT_EQ(loaded.groupCapacity, 50);
}

// An empty file changes no setting, and keys a file leaves out keep their defaults.
TEST(OptionsFile, EmptyFileAndMissingKeysKeepTheDefaults) {
  EXPECT_EQ(BuildOptionsText(Read("").settings), kDefaultFile);
  Loaded loaded = Read("lsmf = 1\nlsmf = 0\nMem_max = 100\n");
  EXPECT_FALSE(loaded.fault);
  EXPECT_EQ(loaded.settings.lsmf, 0);  // the last line of a key wins
  EXPECT_EQ(loaded.groupCapacity, 16);
}

// Leading digits are taken and the rest ignored: "1x" reads 1, and an empty value reads 0 with or
// without a line ending.
TEST(OptionsFile, ReadsValuesAsAtoiDoes) {
  EXPECT_EQ(Read("chkf = 1x\n").settings.chkf, 1);
  EXPECT_EQ(Read("chkf = \n").settings.chkf, 0);
  EXPECT_EQ(Read("chkf = ").settings.chkf, 0);
  EXPECT_EQ(Read("lszw = 5000\n").settings.lszw, 5000);
}

// Today's game shows levels above 100: the highest level may be raised as far as a level byte goes.
TEST(OptionsFile, HighestLevelGoesUpTo255) {
  for (int level : {101, 125, 255}) {
    Loaded loaded = Read("Lvl_max = " + std::to_string(level) + "\n");
    EXPECT_FALSE(loaded.fault) << level;
    EXPECT_EQ(loaded.settings.lvlMax, level);
  }
}

TEST(OptionsFile, GuildNameOfSixteenBytesOrEmpty) {
  // Sixteen bytes is the most lop2g takes and seventeen is malformed; an empty value leaves the
  // earlier name in place.
  EXPECT_EQ(Read("lop2g = Abcdefghijklmnop\n").settings.lop2g.View(), "Abcdefghijklmnop");
  EXPECT_EQ(Read("lop2g = First\nlop2g = \n").settings.lop2g.View(), "First");
  EXPECT_EQ(Read("lop2g = Abcdefghijklmnopq\n").fault, msg::kOptionsFileMalformed);
}

TEST(OptionsFile, MalformedLines) {
  // A blank line, a key in another case, a sign without blanks around it and values out of range
  // are malformed: flags take 0 or 1, Mem_max above 0 and at most 300, Rl_max at most 80, Lvl_max
  // above 0 and at most 255, lszw at least 480, lszh at least 360; an unknown key and an
  // eleven-digit value fail too.
  const char* lines[] = {
      "chkf = 1\n\nrscf = 1\n", "Chkf = 1\n",    "chkf=1\n",      "chkf = 2\n",          "chkf = -1\n",
      "Mem_max = 301\n",        "Mem_max = 0\n", "Rl_max = 81\n", "Lvl_max = 0\n",       "Lvl_max = 256\n",
      "lszw = 479\n",           "lszh = 359\n",  "unknown = 1\n", "lop2 = 99999999999\n"};
  for (const char* line : lines) EXPECT_EQ(Read(line).fault, msg::kOptionsFileMalformed) << line;
}

TEST(OptionsFile, SettingsReadBeforeTheFaultStay) {
  // Reading stops at the bad line but keeps what came before it, so Mem_max is already 60.
  Loaded loaded = Read("Mem_max = 60\nbroken\n");
  EXPECT_EQ(loaded.fault, msg::kOptionsFileMalformed);
  EXPECT_EQ(loaded.settings.memMax, 60);
}

}  // namespace
}  // namespace tarvo
