// The rule catalogue, rule files, writing and deleting rules, and the rule choice list.
#include <gtest/gtest.h>

#include <sstream>

#include "Messages.h"
#include "data/FileWriter.h"
#include "data/RuleFiles.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

using test::RecordingReporter;
using test::TempDir;

// Reads the text as a catalogue into state through a LineReader with kLinePieceBytes. The result
// is nullopt on success, otherwise the fault's message.
std::optional<std::string_view> ReadCatalogueText(State& state, const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  return ReadCatalogue(lines, state);
}

// Builds a catalogue entry that holds only a name and a file name.
UserRule Rule(std::string_view name, std::string_view file) {
  UserRule rule;
  rule.name.Assign(name);
  rule.fileName.Assign(file);
  return rule;
}

class RuleFilesTest : public testing::Test {
 protected:
  // Each test starts with one rule, "Raid" in raid.txt, with the temporary directory as the data
  // directory, so rule files are read and written there.
  RuleFilesTest() {
    state.dataDirectory = dir.Path();
    state.rules = {Rule("Raid", "raid.txt")};
  }

  // Writes `text` as the rule file of entry 0 and reads it.
  bool ReadRule(const std::string& text) {
    dir.Write("raid.txt", text);
    return ReadRuleFile(state, 0, reporter);
  }

  // Reads one slot of the loaded rule by zero-based group and slot index, so group 0 is the file's
  // G1.
  std::string Slot(int group, int slot) const {
    return state.loadedRule.slots[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)].Str();
  }

  TempDir dir;
  State state = test::StateWithShippedClasses();
  RecordingReporter reporter;
};

// The double tab on the first line still yields the file name eqrule1.txt, and the empty line adds
// no entry, hence three rules. A leading tab gives an empty name, and the last file name keeps its
// trailing tab. Rebuilding writes one tab between name and file name and ends each line with CRLF.
TEST_F(RuleFilesTest, CatalogueReadsNamesAndFileNames) {
  std::string raid = *Utf8ToCp932("レイド");
  ASSERT_EQ(ReadCatalogueText(state, raid + "\t\teqrule1.txt\r\n\r\n\tnameless.txt\nB\tspaced name.txt\t\n"),
            std::nullopt);
  ASSERT_EQ(state.rules.size(), 3u);
  EXPECT_EQ(state.rules[0].name.View(), raid);
  EXPECT_EQ(state.rules[0].fileName.View(), "eqrule1.txt");
  EXPECT_EQ(state.rules[1].name.View(), "");
  EXPECT_EQ(state.rules[2].fileName.View(), "spaced name.txt\t");
  EXPECT_EQ(BuildCatalogueText(state.rules),
            raid + "\teqrule1.txt\r\n\tnameless.txt\r\nB\tspaced name.txt\t\r\n");
}

// Each text breaks one rule: no tab, an empty file name, a path leaving the directory, an absolute
// path, "..", a 40-byte name or file name, or three rules when only two are allowed.
TEST_F(RuleFilesTest, CatalogueFaults) {
  struct Case {
    std::string text;
    std::string_view message;
  } cases[] = {
      {"NoTab\n", msg::kCatalogueMalformed},
      {"Name\t\t\n", msg::kCatalogueMalformed},
      {"Name\t../outside.txt\n", msg::kCatalogueMalformed},
      {"Name\t/etc/passwd\n", msg::kCatalogueMalformed},
      {"Name\t..\n", msg::kCatalogueMalformed},
      {std::string(40, 'n') + "\tfile.txt\n", msg::kCatalogueMalformed},
      {"Name\t" + std::string(40, 'f') + "\n", msg::kCatalogueMalformed},
      {"A\ta.txt\nB\tb.txt\nC\tc.txt\n", msg::kTooManyRules},
  };
  // rlMax of 2 makes the three-line case too many rules, reported as kTooManyRules rather than as
  // a malformed line.
  state.settings.rlMax = 2;
  for (const Case& c : cases) EXPECT_EQ(ReadCatalogueText(state, c.text), c.message) << c.text;
}

// Deleting or saving such a rule would delete or overwrite the roster, the class file and the like.
TEST_F(RuleFilesTest, CatalogueRefusesTarvosOwnFilesInAnyLetterCase) {
  // The program's own data files, its lock, the layouts folder and a temporary of the roster's
  // save are refused in any letter case.
  for (std::string_view own :
       {"eqcls.txt", "EQCLS.TXT", "eqdef.txt", "tarvo.txt", "Tarvo.Txt", "eqrule.txt", "tarvo-options.txt",
        "tarvo.lock", "attendance.txt", "layouts", "LAYOUTS", ".tarvo.txt.Ab12Cd"}) {
    const std::string text = "Harmless\t" + std::string(own) + "\r\n";
    EXPECT_EQ(ReadCatalogueText(state, text), msg::kCatalogueMalformed) << own;
  }
  // Names that merely contain or extend one of those names are accepted, so only the whole name is
  // matched.
  for (std::string_view near : {"tarvo.txt.bak", "my-tarvo.txt", "eqrule1.txt", "layouts.txt"}) {
    const std::string text = "Fine\t" + std::string(near) + "\r\n";
    EXPECT_EQ(ReadCatalogueText(state, text), std::nullopt) << near;
  }
}

TEST_F(RuleFilesTest, RuleFileFillsGroupsAndLastGroup) {
  // G1 holds WAR, an empty slot and clr, and G2 has no codes. A space between G3 and brd still
  // makes brd the group's first code, and NEC is a seventh code.
  ASSERT_TRUE(ReadRule("G1\tWAR\t\tclr\t\t\t\t\r\nG2\r\n\r\nG3 brd\tENC\tSHM\tDRU\tMAG\tWIZ\tNEC\r\n"));
  EXPECT_EQ(Slot(0, 0), "WAR");
  EXPECT_EQ(Slot(0, 1), "");
  EXPECT_EQ(Slot(0, 2), "CLR");  // lower case reads as the upper-case code
  EXPECT_EQ(Slot(2, 0), "BRD");
  EXPECT_EQ(Slot(2, 5), "WIZ");  // a seventh code is ignored
  // lastGroup is the zero-based index of the highest group read, here 2 for G3.
  EXPECT_EQ(state.loadedRule.lastGroup, 2);
  EXPECT_TRUE(reporter.shown.empty());
}

TEST_F(RuleFilesTest, ALaterLineForTheSameGroupFillsOnlyItsNonEmptySlots) {
  // Group order in the file does not matter. The second G2 line sets slot 1 to ENC but leaves WAR
  // in slot 0 because its own slot 0 is empty, and lastGroup is 1, the highest group read.
  ASSERT_TRUE(ReadRule("G2\tWAR\tCLR\t\t\t\t\t\nG1\tPAL\t\t\t\t\t\t\nG2\t\tENC\t\t\t\t\t\n"));
  EXPECT_EQ(Slot(1, 0), "WAR");
  EXPECT_EQ(Slot(1, 1), "ENC");
  EXPECT_EQ(state.loadedRule.lastGroup, 1);
}

TEST_F(RuleFilesTest, NoGroupLineLeavesLastGroupUnset) {
  // The slot filled before the read is cleared, so a read starts from an empty rule. A bare "G2"
  // with no codes does not count, which leaves lastGroup at -1.
  state.loadedRule.slots[0][0].Assign("WAR");
  ASSERT_TRUE(ReadRule("\r\nG2\r\n"));
  EXPECT_EQ(state.loadedRule.lastGroup, -1);
  EXPECT_EQ(Slot(0, 0), "");
}

TEST_F(RuleFilesTest, RuleFileFaults) {
  struct Case {
    std::string text;
    std::string_view message;
  } cases[] = {
      {"X1\tWAR\n", msg::kRuleFileMalformed},     {"junk\n", msg::kRuleFileMalformed},
      {"G0\tWAR\n", msg::kRuleFileMalformed},     {"G\tWAR\n", msg::kRuleFileMalformed},
      {"G1\t???\n", msg::kRuleFileMalformed},     {"G1\tWARRIOR\n", msg::kRuleFileMalformed},
      {"G1\tXYZ\n", msg::kRuleFileMalformed},     {"G12345678\tWAR\n", msg::kRuleFileMalformed},
      {"G6\tWAR\n", msg::kRuleFileTooManyGroups},
  };
  // groupCapacity 5 makes G6 one group too many. The other cases are malformed: a prefix other
  // than G, no number, group 0, an unknown or overlong code, and a group number of many digits.
  // Each case must give exactly one message and a false result.
  state.groupCapacity = 5;
  for (const Case& c : cases) {
    reporter.shown.clear();
    EXPECT_FALSE(ReadRule(c.text)) << c.text;
    EXPECT_EQ(reporter.Texts(), std::vector<std::string>{std::string(c.message)}) << c.text;
  }
}

// raid.txt was never written, so reading entry 0 fails with kRuleFileNotFound.
TEST_F(RuleFilesTest, MissingRuleFileIsNotFound) {
  EXPECT_FALSE(ReadRuleFile(state, 0, reporter));
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{std::string(msg::kRuleFileNotFound)});
}

TEST_F(RuleFilesTest, WritesGroupsUpToTheLastFilledOneAndAddsTheEntry) {
  // Group 2 is empty but comes before the last filled group 3, so it is written as a line of empty
  // slots. Every line ends with a tab after its sixth slot.
  EditorSlots slots;
  slots[0] = {"WAR", "CLR", "", "", "", ""};
  slots[2] = {"", "", "", "", "", "BRD"};
  // ruleBeingEdited -1 marks a new rule. The file is written and its entry appended to eqrule.txt,
  // but state.rules is left unchanged.
  state.ruleBeingEdited = -1;
  ASSERT_TRUE(WriteRuleFile(state, reporter, slots, "Three", "three.txt"));
  EXPECT_EQ(dir.Read("three.txt"), "G1\tWAR\tCLR\t\t\t\t\t\r\nG2\t\t\t\t\t\t\t\r\nG3\t\t\t\t\t\tBRD\t\r\n");
  EXPECT_EQ(dir.Read("eqrule.txt"), "Raid\traid.txt\r\nThree\tthree.txt\r\n");
  EXPECT_EQ(state.rules.size(), 1u);  // the caller appends the entry in memory

  // Once the entry is appended in memory, the written file reads back with lastGroup 2 and BRD in
  // the sixth slot.
  state.rules.push_back(Rule("Three", "three.txt"));
  ASSERT_TRUE(ReadRuleFile(state, 1, reporter));
  EXPECT_EQ(state.loadedRule.lastGroup, 2);
  EXPECT_EQ(Slot(2, 5), "BRD");
}

TEST_F(RuleFilesTest, WriteRefusals) {
  // The refusals are: all slots empty, a file name that exists in another letter case, a rule name
  // in use, a path out of the directory, an empty or overlong file name, a 40-byte rule name, and
  // the program's own files. Each must give one message and leave neither new.txt nor eqrule.txt
  // behind.
  EditorSlots empty;
  EditorSlots one;
  one[0][0] = "WAR";
  dir.Write("taken.txt", "x");
  struct Case {
    const EditorSlots* slots;
    std::string name;
    std::string fileName;
    std::string message;
  } cases[] = {
      {&empty, "New", "new.txt", std::string(msg::kRuleEmpty)},
      {&one, "New", "TAKEN.TXT", "'TAKEN.TXT' というファイル名は既に存在しています。"},
      {&one, "Raid", "new.txt", std::string(msg::kRuleNameInUse)},
      {&one, "New", "../new.txt",
       "'../new.txt' の書き込みに失敗しました。正しいファイル名か調べてください。"},
      {&one, "New", "", "'' の書き込みに失敗しました。正しいファイル名か調べてください。"},
      {&one, "New", std::string(36, 'n') + ".txt",
       "'" + std::string(36, 'n') + ".txt' の書き込みに失敗しました。正しいファイル名か調べてください。"},
      {&one, std::string(40, 'N'), "new.txt",
       "ルールファイル定義ファイル（'eqrule.txt'）の書き込みに失敗しました。"},
      {&one, "New", "Tarvo.txt", "'Tarvo.txt' の書き込みに失敗しました。正しいファイル名か調べてください。"},
      {&one, "New", "tarvo.lock",
       "'tarvo.lock' の書き込みに失敗しました。正しいファイル名か調べてください。"},
  };
  state.ruleBeingEdited = -1;
  for (const Case& c : cases) {
    reporter.shown.clear();
    EXPECT_FALSE(WriteRuleFile(state, reporter, *c.slots, c.name, c.fileName)) << c.fileName;
    EXPECT_EQ(reporter.Texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(dir.Exists("new.txt"));
    EXPECT_FALSE(dir.Exists("eqrule.txt"));
  }
  // The refused own files must not have been created, and "../new.txt" must put nothing in the
  // parent directory.
  EXPECT_FALSE(dir.Exists("Tarvo.txt"));
  EXPECT_FALSE(dir.Exists("tarvo.lock"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "new.txt"));
}

TEST_F(RuleFilesTest, EditingRewritesTheFileAndNotTheCatalogue) {
  // Editing entry 0 rewrites raid.txt wholly from the slots, so G1 loses its WAR. The name is
  // unchanged, so no catalogue is written and eqrule.txt still does not exist.
  dir.Write("raid.txt", "G1\tWAR\t\t\t\t\t\t\r\n");
  EditorSlots slots;
  slots[1][0] = "CLR";
  state.ruleBeingEdited = 0;
  ASSERT_TRUE(WriteRuleFile(state, reporter, slots, "Raid", "raid.txt"));
  EXPECT_EQ(dir.Read("raid.txt"), "G1\t\t\t\t\t\t\t\r\nG2\tCLR\t\t\t\t\t\t\r\n");
  EXPECT_FALSE(dir.Exists("eqrule.txt"));
}

// A rule changed under a new name keeps its file; only its catalogue line changes.
TEST_F(RuleFilesTest, RenamingRewritesTheCatalogueLineAndKeepsTheFile) {
  // Entry 0 is saved under "Night Raid". Only its catalogue line and in-memory name change, the
  // new slots go to raid.txt, and the other entry stays as it was.
  state.rules.push_back(Rule("Other", "other.txt"));
  dir.Write("raid.txt", "G1\tWAR\t\t\t\t\t\t\r\n");
  dir.Write("eqrule.txt", "Raid\traid.txt\r\nOther\tother.txt\r\n");
  EditorSlots slots;
  slots[0][0] = "CLR";
  state.ruleBeingEdited = 0;
  ASSERT_TRUE(WriteRuleFile(state, reporter, slots, "Night Raid", "raid.txt"));
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_EQ(dir.Read("eqrule.txt"), "Night Raid\traid.txt\r\nOther\tother.txt\r\n");
  EXPECT_EQ(dir.Read("raid.txt"), "G1\tCLR\t\t\t\t\t\t\r\n");
  EXPECT_EQ(state.rules[0].name.View(), "Night Raid");
  EXPECT_EQ(state.rules[0].fileName.View(), "raid.txt");
  EXPECT_EQ(state.rules[1].name.View(), "Other");
}

// Each refusal comes before anything is written: the rule file, the catalogue and memory stay.
TEST_F(RuleFilesTest, ARenameRefusedOrNotWrittenChangesNothing) {
  // The refused renames are: a name another rule uses, an empty name, a 40-byte name, and a fault
  // injected at the catalogue's rename step.
  struct Case {
    std::string name;
    std::optional<WriteFault> fault;
    std::string message;
  } cases[] = {
      {"Other", std::nullopt, "指定したルール名称は既に使用されています。"},
      {"", std::nullopt, "ルール名称が入力されていません。"},
      {std::string(40, 'N'), std::nullopt,
       "ルールファイル定義ファイル（'eqrule.txt'）の書き込みに失敗しました。"},
      {"New", WriteFault{WriteStep::kRename, "eqrule.txt"},
       "ルールファイル定義ファイル（'eqrule.txt'）の書き込みに失敗しました。"},
  };
  state.rules.push_back(Rule("Other", "other.txt"));
  const std::string catalogue = "Raid\traid.txt\r\nOther\tother.txt\r\n";
  EditorSlots slots;
  slots[0][0] = "CLR";
  state.ruleBeingEdited = 0;
  // Both files are rewritten every round so one case cannot leave its result for the next. The
  // fault is emplaced only for the case that has one.
  for (const Case& c : cases) {
    dir.Write("raid.txt", "G1\tWAR\t\t\t\t\t\t\r\n");
    dir.Write("eqrule.txt", catalogue);
    reporter.shown.clear();
    std::optional<InjectedWriteFault> fault;
    if (c.fault) fault.emplace(*c.fault);
    EXPECT_FALSE(WriteRuleFile(state, reporter, slots, c.name, "raid.txt")) << c.name;
    EXPECT_EQ(reporter.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(dir.Read("eqrule.txt"), catalogue);
    EXPECT_EQ(state.rules[0].name.View(), "Raid");
    // Under the injected rename fault, raid.txt is not checked; only the catalogue and memory are
    // held to their old state there.
    if (!c.fault) {
      EXPECT_EQ(dir.Read("raid.txt"), "G1\tWAR\t\t\t\t\t\t\r\n") << c.name;
    }
  }
}

// A new rule whose catalogue rename fails leaves no new.txt behind, so no rule file remains that
// the catalogue does not list.
TEST_F(RuleFilesTest, AFailedCatalogueWriteLeavesNoNewRuleFile) {
  EditorSlots slots;
  slots[0][0] = "WAR";
  InjectedWriteFault lostRename({WriteStep::kRename, "eqrule.txt"});
  dir.Write("eqrule.txt", "Raid\traid.txt\r\n");
  state.ruleBeingEdited = -1;
  EXPECT_FALSE(WriteRuleFile(state, reporter, slots, "New", "new.txt"));
  EXPECT_EQ(reporter.Texts(),
            std::vector<std::string>{"ルールファイル定義ファイル（'eqrule.txt'）の書き込みに失敗しました。"});
  EXPECT_FALSE(dir.Exists("new.txt"));
  EXPECT_EQ(dir.Read("eqrule.txt"), "Raid\traid.txt\r\n");
}

// After the first delete, entry 0 is other.txt, which was never written. The second delete reports
// the failed file deletion yet returns true, drops the entry and writes an empty catalogue.
TEST_F(RuleFilesTest, DeleteRemovesFileAndEntryAndGoesOnWhenTheFileIsMissing) {
  state.rules.push_back(Rule("Other", "other.txt"));
  dir.Write("raid.txt", "G1\tWAR\n");
  ASSERT_TRUE(DeleteRuleFiles(state, 0, reporter));
  EXPECT_FALSE(dir.Exists("raid.txt"));
  EXPECT_EQ(dir.Read("eqrule.txt"), "Other\tother.txt\r\n");
  EXPECT_TRUE(reporter.shown.empty());

  ASSERT_TRUE(DeleteRuleFiles(state, 0, reporter));
  EXPECT_EQ(reporter.Texts(),
            std::vector<std::string>{"ルールファイル（'other.txt'）の削除に失敗しました。"});
  EXPECT_TRUE(state.rules.empty());
  EXPECT_EQ(dir.Read("eqrule.txt"), "");
}

// raid.txt does not exist and the catalogue write is made to fail. The call returns false, but
// entry 0 is still removed from memory and the last message is the catalogue write failure.
TEST_F(RuleFilesTest, DeleteWithAnUnwritableCatalogueStillRemovesTheEntry) {
  InjectedWriteFault fullDisk({WriteStep::kWrite, "eqrule.txt"});
  EXPECT_FALSE(DeleteRuleFiles(state, 0, reporter));
  EXPECT_TRUE(state.rules.empty());
  EXPECT_EQ(reporter.Texts().back(), "ルールファイル定義ファイル（'eqrule.txt'）の書き込みに失敗しました。");
}

// The two placement modes come first, in code page 932, followed by each rule's name, so rule i
// sits at index i + 2.
TEST(RuleChoices, ListsTheModesThenTheRules) {
  State state;
  state.rules = {Rule("Raid", "a.txt"), Rule("Raid2", "b.txt")};
  std::vector<std::string> texts = RuleChoiceTexts(state);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(Cp932ToUtf8(texts[0]), "ランダム配置");
  EXPECT_EQ(Cp932ToUtf8(texts[1]), "マニュアル配置");
  EXPECT_EQ(texts[3], "Raid2");
}

TEST(RuleChoices, KeepsTheSelectionByCaseInsensitivePrefix) {
  std::string random = *Utf8ToCp932("ランダム配置");
  std::vector<std::string> entries = {random, *Utf8ToCp932("マニュアル配置"), "Raid", "Raid2", random + "X"};
  // An entry is chosen when it begins with the selection in any letter case. With no selection or
  // no such entry the result is 0, and "raid" picks "Raid" at index 2, the earlier of its two
  // matches.
  EXPECT_EQ(ChooseRuleEntry(entries, std::nullopt), 0);
  EXPECT_EQ(ChooseRuleEntry(entries, "Raid2"), 3);
  EXPECT_EQ(ChooseRuleEntry(entries, "raid"), 2);
  EXPECT_EQ(ChooseRuleEntry(entries, "Gone"), 0);
  // A rule whose name begins with the first entry's text takes the selection away from entry 0.
  EXPECT_EQ(ChooseRuleEntry(entries, random), 4);
  // When only entry 0 matches, the selection stays at 0.
  EXPECT_EQ(ChooseRuleEntry({random, "x"}, random), 0);
}

}  // namespace
}  // namespace tarvo
