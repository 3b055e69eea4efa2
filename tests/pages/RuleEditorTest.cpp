// The rule editor: its slots and proposals, the refusals of OK, and changing a rule.
#include "data/FileWriter.h"
#include "pages/RuleFixture.h"
#include "support/Screenshots.h"
#include "support/WindowInput.h"
#include "text/Cp932.h"

#include <QTest>

namespace tarvo {
namespace {

using test::RuleTest;
using test::Warriors;

TEST_F(RuleTest, TheSlotsOfferEveryClassButTheUnknownOne) {
  Load(Warriors(3));
  test::EditorView view;
  WithEditor(1001, [&](QDialog& editor) { view = test::Inspect(editor); });
  QStringList expected{""};
  for (std::size_t i = 1; i < state.classes.size(); ++i)
    expected.push_back(QString::fromStdString(state.classes[i].code.Str()));
  EXPECT_EQ(view.entries, expected);
  EXPECT_EQ(view.entries.size(), 17);
  EXPECT_FALSE(view.entries.contains("???"));
}

// The focus chain is followed from the name edit, 1016, and counted only at widgets that take Tab
// focus.
TEST_F(RuleTest, TabGoesThroughTheNamesThenTheSlotsGroupByGroup) {
  Load(Warriors(3));
  std::vector<int> order;
  WithEditor(1001, [&](QDialog& editor) {
    QWidget* at = platform::FindControl(&editor, 1016);
    for (int step = 0; step < 62; ++step, at = at->nextInFocusChain()) {
      while (!(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
      order.push_back(at->property(platform::kControlIdProperty).toInt());
    }
  });
  // Expected: name, then file name, then the 60 slots 1131 to 1190 in order, 62 stops in all.
  std::vector<int> expected{1016, 1017};
  for (int id = 1131; id <= 1190; ++id) expected.push_back(id);
  EXPECT_EQ(order, expected);
}

TEST_F(RuleTest, ProposesTheSmallestNumberFreeInBothNamesIgnoringCase) {
  struct Case {
    std::string catalogue;
    QString name;
    QString fileName;
  } cases[] = {
      {"UserRule1\teqrule1.txt\r\nOther\teqrule2.txt\r\n", "UserRule3", "eqrule3.txt"},
      {"userrule1\teqrule1.txt\r\nOther\teqrule2.txt\r\n", "UserRule3", "eqrule3.txt"},
      {"", "UserRule1", "eqrule1.txt"},
      {"Other\tEQRULE1.TXT\r\n", "UserRule2", "eqrule2.txt"},
      {"USERRULE2\ta.txt\r\nUserRule1\tb.txt\r\n", "UserRule3", "eqrule3.txt"},
      {"UserRule10\teqrule1.txt\r\n", "UserRule2", "eqrule2.txt"},
  };
  for (const Case& c : cases) {
    // Each case replaces the catalogue file eqrule.txt before the editor opens.
    LoadWith({{"eqrule.txt", c.catalogue}});
    test::EditorView view;
    WithEditor(1001, [&](QDialog& editor) { view = test::Inspect(editor); });
    EXPECT_EQ(view.name, c.name) << c.catalogue;
    EXPECT_EQ(view.fileName, c.fileName) << c.catalogue;
  }
}

// One way OK is refused: the instance name, the name and file name typed, whether a class slot is
// filled, and the one warning expected.
struct Refusal {
  const char* what;
  QString name;
  QString fileName;
  bool withClass;
  std::string message;
};

// Lets gtest print only the case's name when a parameter is shown.
void PrintTo(const Refusal& c, std::ostream* out) {
  *out << c.what;
}

class RuleRefusalTest : public RuleTest, public testing::WithParamInterface<Refusal> {};

// Each refusal shows one warning, owned by the editor, keeps the editor open with what was typed and
// leaves the catalogue and every file as they were.
TEST_P(RuleRefusalTest, OkRefusesAndTheEditorStaysOpen) {
  const Refusal& c = GetParam();
  Load(Warriors(3));
  // The files on disk before the editor opens, compared afterwards to show nothing was written.
  std::set<std::string> before = FilesOnDisk();
  bool stayedOpen = false;
  QDialog* editorSeen = nullptr;
  WithEditor(1001, [&](QDialog& editor) {
    editorSeen = &editor;
    test::TypeNames(editor, c.name, c.fileName);
    if (c.withClass) test::SetSlot(editor, 1, 1, "WAR");
    test::PressOk(editor);
    // Visibility is read right after OK, while the refusal has just been handled and the editor is
    // still being driven.
    stayedOpen = editor.isVisible();
    // The name typed is still in the name edit after the refusal.
    EXPECT_EQ(platform::FindControl<QLineEdit>(&editor, 1016)->text(), c.name);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{c.message});
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0].kind, MessageKind::kWarning);
  EXPECT_EQ(script.messages[0].owner, editorSeen);
  EXPECT_EQ(FilesOnDisk(), before);
  EXPECT_EQ(dir.Read("eqrule.txt"), kShellCatalogue);
  // Still two rules; the panel's choices are the two fixed placements plus those two rules, four
  // in all.
  EXPECT_EQ(state.rules.size(), 2u);
  EXPECT_EQ(ListedRules().size(), 2u);
  EXPECT_EQ(RuleChoices().size(), 4u);
}

const QString kNotInCodePage932 = QString::fromUtf8("\xF0\x9F\x98\x80");  // an emoji

// Name lengths count bytes of code page 932: 40 ASCII letters and 20 two-byte kana (20 × 2 = 40)
// are both too long, as is a 36 + 4 = 40 byte file name.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RuleRefusalTest,
    testing::Values(Refusal{"NoName", "", "new.txt", true, std::string(msg::kRuleNameMissing)},
                    Refusal{"NoNames", "", "", true, std::string(msg::kRuleNameMissing)},
                    Refusal{"NoFileName", "New", "", true, std::string(msg::kRuleFileNameMissing)},
                    Refusal{"NameOutsideCodePage932", "New" + kNotInCodePage932, "new.txt", true,
                            std::string(msg::kRuleNameUnusable)},
                    Refusal{"NameWithTab", "New\tRule", "new.txt", true, std::string(msg::kRuleNameUnusable)},
                    Refusal{"FileNameOutsideCodePage932", "New", kNotInCodePage932 + ".txt", true,
                            std::string(msg::kRuleFileNameUnusable)},
                    Refusal{"NameOf40Bytes", QString(40, 'n'), "new.txt", true,
                            std::string(msg::kRuleNameTooLong)},
                    Refusal{"NameOf20TwoByteCharacters", QString(20, QChar(0x3042)), "new.txt", true,
                            std::string(msg::kRuleNameTooLong)},
                    Refusal{"FileNameOf40Bytes", "New", QString(36, 'f') + ".txt", true,
                            std::string(msg::kRuleFileNameTooLong)},
                    Refusal{"NoClass", "New", "new.txt", false, std::string(msg::kRuleEmpty)},
                    Refusal{"FileExistsInAnotherCase", "New", "RAID2.TXT", true,
                            test::Formatted(msg::kRuleFileExists, "RAID2.TXT")},
                    Refusal{"NameInUse", "Raid2", "new.txt", true, std::string(msg::kRuleNameInUse)},
                    Refusal{"FileNameWithFolder", "New", "sub/new.txt", true,
                            test::Formatted(msg::kRuleFileWriteFailed, "sub/new.txt")}),
    [](const testing::TestParamInfo<Refusal>& named) { return std::string(named.param.what); });

TEST_F(RuleTest, AFailedCatalogueWriteKeepsTheEditorOpenAndOkCanBePressedAgain) {
  Load(Warriors(3));
  // While the fault object exists, creating eqrule.txt fails.
  auto fault = std::make_unique<InjectedWriteFault>(WriteFault{WriteStep::kCreate, "eqrule.txt"});
  bool stayedOpen = false;
  WithEditor(1001, [&](QDialog& editor) {
    test::SetSlot(editor, 1, 1, "WAR");
    // Nothing but one class is set, so the proposed UserRule1 and eqrule1.txt are used.
    test::PressOk(editor);
    stayedOpen = editor.isVisible();
    // The failed catalogue write leaves no rule file behind and no third rule in the state.
    EXPECT_FALSE(dir.Exists("eqrule1.txt"));
    EXPECT_EQ(state.rules.size(), 2u);
    // Dropping the fault object ends the injected failure, so the second OK on the same editor
    // succeeds.
    fault.reset();
    test::PressOk(editor);
  });
  EXPECT_TRUE(stayedOpen);
  // Only the first OK produced a message; the second closed the editor without one.
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::string>{test::Formatted(msg::kCatalogueWriteFailed, "eqrule.txt")});
  // The catalogue gains the new line after the existing ones.
  EXPECT_EQ(dir.Read("eqrule.txt"), std::string(kShellCatalogue) + "UserRule1\teqrule1.txt\r\n");
  // A group line is G1 then six slot fields, empty ones written as empty fields.
  EXPECT_EQ(dir.Read("eqrule1.txt"), "G1\tWAR\t\t\t\t\t\t\r\n");
  EXPECT_EQ(ListedRules().size(), 3u);
}

TEST_F(RuleTest, ChangingARuleRewritesItsOwnFileAndNothingElse) {
  // raid.txt holds lower-case codes in places, an empty slot before shm, and a third group with
  // only its sixth slot.
  LoadWith({{"raid.txt", "G1\twar\tCLR\t\tshm\r\nG3\t\t\t\t\t\tENC\r\n"}});
  std::set<std::string> before = FilesOnDisk();
  Select(0);
  test::EditorView view;
  WithEditor(1003, [&](QDialog& editor) {
    view = test::Inspect(editor);
    // The disabled file name edit is not read: no typing can move the rule to another file.
    platform::FindControl<QLineEdit>(&editor, 1017)->setText("moved.txt");
    test::SetSlot(editor, 1, 2, "");
    test::SetSlot(editor, 2, 1, "PAL");
    test::SetSlot(editor, 3, 6, "");
    // Slot (group, slot) maps to index (group - 1) × 6 + slot - 1: ENC in G3 slot 6 is 17, SHM in
    // G1 slot 4 is 3.
    test::PressOk(editor);
  });
  EXPECT_EQ(view.prompt, "ルールを変更してください");
  EXPECT_EQ(view.name, "Raid");
  EXPECT_EQ(view.fileName, "raid.txt");
  EXPECT_FALSE(view.namesEditable);
  std::vector<QString> shown(60);
  shown[0] = "WAR";
  shown[1] = "CLR";
  shown[3] = "SHM";
  shown[17] = "ENC";
  EXPECT_EQ(view.slots, shown);

  EXPECT_TRUE(script.messages.empty());
  // Codes are written in upper case, and G3, emptied of its only class, is left out of the file.
  EXPECT_EQ(dir.Read("raid.txt"), "G1\tWAR\t\t\tSHM\t\t\t\r\nG2\tPAL\t\t\t\t\t\t\r\n");
  // The same files as before exist; no moved.txt was created.
  EXPECT_EQ(FilesOnDisk(), before);
  EXPECT_EQ(dir.Read("eqrule.txt"), kShellCatalogue);
  EXPECT_EQ(state.rules[0].name.View(), "Raid");
  EXPECT_EQ(state.rules[0].fileName.View(), "raid.txt");
  EXPECT_EQ(ListedRules(), (std::vector<QString>{"Raid", "Raid2"}));
  EXPECT_EQ(RuleChoices().size(), 4u);
}

// Replaces the rule name as a person does, through the editor's window: a click into the name, Ctrl+A,
// Backspace, then the keys of `text` (ASCII).
void RetypeName(QDialog& editor, const std::string& text) {
  // The editor window must be active for the keys sent to its window to reach it.
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  test::ClickThroughWindow(platform::FindControl<QLineEdit>(&editor, 1016));
  test::PressKeyInWindow(&editor, Qt::Key_A, Qt::ControlModifier);
  test::PressKeyInWindow(&editor, Qt::Key_Backspace);
  // Each character is sent as one key click to the editor's window; text is ASCII so a char is a
  // key.
  for (char c : text) QTest::keyClick(editor.windowHandle(), c);
}

// The rule keeps its file and its place; its catalogue line, the rule list and the main panel's rule
// choices show the new name at once, and the rule chosen there stays chosen.
TEST_F(RuleTest, ARuleIsRenamedInTheEditor) {
  Load(Warriors(3));
  // The rule chosen on the main panel is Raid, to see that a rename keeps it chosen.
  Control<QComboBox>(1013)->setCurrentIndex(2);  // Raid
  const std::set<std::string> before = FilesOnDisk();
  Select(0);
  bool fileNameEditable = true;
  WithEditor(1003, [&](QDialog& editor) {
    // When changing, the file name edit is disabled, so only the name can be retyped.
    fileNameEditable = platform::FindControl<QLineEdit>(&editor, 1017)->isEnabled();
    RetypeName(editor, "Night Raid");
    test::ClickThroughWindow(platform::FindControl<QPushButton>(&editor, 1));
  });
  EXPECT_TRUE(script.messages.empty()) << script.MessageTexts().front();
  EXPECT_FALSE(fileNameEditable);
  // The Raid line is renamed in place, still first and still pointing at raid.txt.
  EXPECT_EQ(dir.Read("eqrule.txt"), "Night Raid\traid.txt\r\nRaid2\traid2.txt\r\n");
  EXPECT_EQ(dir.Read("raid.txt"), "G1\tWAR\tCLR\t\t\t\t\t\r\n");
  EXPECT_EQ(FilesOnDisk(), before);
  EXPECT_EQ(ListedRules(), (std::vector<QString>{"Night Raid", "Raid2"}));
  EXPECT_EQ(RuleChoices(), (std::vector<QString>{"ランダム配置", "マニュアル配置", "Night Raid", "Raid2"}));
  // The panel's choice keeps index 2 and shows the new name.
  EXPECT_EQ(Control<QComboBox>(1013)->currentText(), "Night Raid");
  EXPECT_EQ(state.selectedRuleIndex, 2);
}

// No name, or the name of another rule: one warning owned by the editor, which stays open with what was
// typed; the catalogue, the rule file and both lists stay as they were.
TEST_F(RuleTest, ARenameToNoNameOrAnotherRulesNameIsRefused) {
  struct Case {
    std::string name;
    std::string_view message;
  } cases[] = {{"", msg::kRuleNameMissing}, {"Raid2", msg::kRuleNameInUse}};
  for (const Case& c : cases) {
    // Each case loads the default files, catalogue and rule files as they were before any rename.
    LoadWith({});
    Select(0);
    QDialog* editorSeen = nullptr;
    bool stayedOpen = false;
    QString shownAfter;
    WithEditor(1003, [&](QDialog& editor) {
      editorSeen = &editor;
      RetypeName(editor, c.name);
      test::ClickThroughWindow(platform::FindControl<QPushButton>(&editor, 1));
      stayedOpen = editor.isVisible();
      shownAfter = platform::FindControl<QLineEdit>(&editor, 1016)->text();
    });
    EXPECT_TRUE(stayedOpen) << c.name;
    // The editor still shows what was typed, empty or Raid2.
    EXPECT_EQ(shownAfter.toStdString(), c.name);
    EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(c.message)});
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].owner, editorSeen);
    EXPECT_EQ(dir.Read("eqrule.txt"), kShellCatalogue);
    EXPECT_EQ(dir.Read("raid.txt"), "G1\tWAR\tCLR\t\t\t\t\t\r\n");
    EXPECT_EQ(ListedRules(), (std::vector<QString>{"Raid", "Raid2"}));
    EXPECT_EQ(RuleChoices(), (std::vector<QString>{"ランダム配置", "マニュアル配置", "Raid", "Raid2"}));
    // Messages are cleared so the next case counts only its own warning.
    script.messages.clear();
  }
}

// Raid holds WAR and CLR in group 1; clearing both leaves no class, and OK is refused with the
// empty-rule warning.
TEST_F(RuleTest, AChangedRuleMayBeEmptiedOfNothingButItsClasses) {
  Load(Warriors(3));
  Select(0);
  WithEditor(1003, [&](QDialog& editor) {
    test::SetSlot(editor, 1, 1, "");
    test::SetSlot(editor, 1, 2, "");
    test::PressOk(editor);
    EXPECT_TRUE(editor.isVisible());
  });
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(msg::kRuleEmpty)});
  EXPECT_EQ(dir.Read("raid.txt"), "G1\tWAR\tCLR\t\t\t\t\t\r\n");
}

// A catalogue entry may have an empty name; as names are not typed when changing, it can still be changed.
TEST_F(RuleTest, ARuleWithAnEmptyNameCanBeChanged) {
  // The catalogue line has nothing before its tab, so the rule's name is empty.
  LoadWith({{"eqrule.txt", "\tnameless.txt\r\n"}, {"nameless.txt", "G1\tWAR\t\r\n"}});
  Select(0);
  WithEditor(1003, [&](QDialog& editor) {
    test::SetSlot(editor, 1, 2, "BRD");
    test::PressOk(editor);
  });
  // front() is reached only when a message exists, since it is streamed just on failure.
  EXPECT_TRUE(script.messages.empty()) << script.MessageTexts().front();
  // The second slot is filled and the rest of the group written empty.
  EXPECT_EQ(dir.Read("nameless.txt"), "G1\tWAR\tBRD\t\t\t\t\t\r\n");
}

TEST_F(RuleTest, ARuleThatCannotBeReadIsNotOpened) {
  struct Case {
    // A null ruleFile stands for no rule file at all.
    const char* ruleFile;  // null: no file
    std::string message;
  } cases[] = {
      {nullptr, std::string(msg::kRuleFileNotFound)},
      {"G1\tXYZ\r\n", std::string(msg::kRuleFileMalformed)},
      // Groups beyond the editor's ten would be lost by saving there.
      {"G1\tWAR\r\nG11\tCLR\r\n", std::string(msg::kRuleTooWideForEditor)},
  };
  for (const Case& c : cases) {
    LoadWith({{"raid.txt", c.ruleFile == nullptr ? "" : c.ruleFile}});
    // LoadWith writes an empty raid.txt, removed here for the missing-file case.
    if (c.ruleFile == nullptr) std::filesystem::remove(dir / "raid.txt");
    Select(0);
    // The action fails the test only if the editor opens.
    WithEditor(1003, [](QDialog&) { ADD_FAILURE() << "the editor opened"; });
    EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{c.message});
    if (c.ruleFile != nullptr) {
      // Refusing to open leaves the unreadable file as it was.
      EXPECT_EQ(dir.Read("raid.txt"), c.ruleFile);
    }
    // The unused action and the message are cleared so the next case starts empty.
    script.dialogActions.clear();
    script.messages.clear();
  }
}

TEST_F(RuleTest, AFourGroupRaidRuleIsShownWhole) {
  const std::string raid =
      "G1\tWAR\tCLR\tSHM\tENC\tBRD\tRNG\r\n"
      "G2\tPAL\tCLR\tDRU\tMAG\tROG\tMNK\r\n"
      "G3\tSHD\tCLR\tSHM\tWIZ\tBER\tBST\r\n"
      "G4\tWAR\tDRU\tENC\tNEC\tBRD\t\r\n";
  LoadWith({{"raid.txt", raid}});
  Select(0);
  test::EditorView view;
  WithEditor(1003, [&](QDialog& editor) {
    view = test::Inspect(editor);
    test::SaveScreenshot(editor, "rule-editor");
  });
  // The first 24 slots are the four groups of six, G4's last slot empty.
  std::vector<QString> firstGroups(view.slots.begin(), view.slots.begin() + 24);
  EXPECT_EQ(firstGroups, (std::vector<QString>{"WAR", "CLR", "SHM", "ENC", "BRD", "RNG", "PAL", "CLR",
                                               "DRU", "MAG", "ROG", "MNK", "SHD", "CLR", "SHM", "WIZ",
                                               "BER", "BST", "WAR", "DRU", "ENC", "NEC", "BRD", ""}));
  // The other 36 of the 60 slots are all empty.
  EXPECT_EQ(std::vector<QString>(view.slots.begin() + 24, view.slots.end()), std::vector<QString>(36));
  EXPECT_EQ(dir.Read("raid.txt"), raid);  // cancelled
}

}  // namespace
}  // namespace tarvo
