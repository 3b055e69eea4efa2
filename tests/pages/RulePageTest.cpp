// The user-rule page: the list, adding, deleting, and what each refreshes.
#include <QTabWidget>
#include <QTest>

#include "data/FileWriter.h"
#include "data/RuleFiles.h"
#include "pages/RuleFixture.h"
#include "pages/RulePage.h"
#include "platform/Paths.h"
#include "support/Screenshots.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

using test::RuleTest;
using test::Warriors;

// The catalogue is replaced with three entries: a plain one, one whose name is converted to code
// page 932 bytes, and one with an empty name that points at a file that does exist. Each entry
// keeps its row in the list, the nameless one as an empty row. Adding (1001) stays enabled with
// nothing selected, while EditButtonsEnabled checks that 1002 and 1003 switch together.
TEST_F(RuleTest, ListShowsTheCatalogueAndTheButtonsFollowTheSelection) {
  LoadWith(
      {{"eqrule.txt", "Raid\traid.txt\r\n" + *Utf8ToCp932("レイド") + "\traid2.txt\r\n\tnameless.txt\r\n"},
       {"nameless.txt", "G1\tWAR\t\r\n"}});
  EXPECT_EQ(ListedRules(), (std::vector<QString>{"Raid", "レイド", ""}));
  EXPECT_FALSE(EditButtonsEnabled());
  EXPECT_TRUE(Page<QPushButton>(1001)->isEnabled());
  // Row 2 is the nameless rule, so a rule without a name can still be edited or deleted.
  Select(2);
  EXPECT_TRUE(EditButtonsEnabled());
  List()->clearSelection();
  EXPECT_FALSE(EditButtonsEnabled());

  // The panel is shown and tab 1 (the rule page) is brought forward so that the screenshot shows
  // the page with a row selected.
  panel->show();
  Control<QTabWidget>(1000)->setCurrentIndex(1);
  Select(1);
  test::SaveScreenshot(*panel, "rule-page");
}

// Choice index 3 is Raid2, since the two fixed placements come before the two catalogue rules. The
// test then checks that this choice survives the rebuild of the combo box after the add.
TEST_F(RuleTest, AddingWritesTheRuleAndCatalogueAndRefreshesBothLists) {
  Load(Warriors(3));
  Control<QComboBox>(1013)->setCurrentIndex(3);  // Raid2
  test::EditorView view;
  // WithEditor queues the action before it clicks, so the action runs while the dialog is open.
  // This means `view` is filled before WithEditor returns, and the visibility check confirms that
  // OK closed the dialog.
  WithEditor(1001, [&](QDialog& editor) {
    view = test::Inspect(editor);
    test::SetSlot(editor, 1, 1, "WAR");
    test::SetSlot(editor, 1, 6, "CLR");
    test::SetSlot(editor, 3, 2, "BRD");
    test::PressOk(editor);
    EXPECT_FALSE(editor.isVisible());
  });
  EXPECT_EQ(view.caption, "TARVO - Rule");
  EXPECT_EQ(view.prompt, "追加するルールを作成してください");
  EXPECT_TRUE(view.namesEditable);
  // A new rule opens with all 60 slots (10 groups of 6) empty.
  EXPECT_EQ(view.slots, std::vector<QString>(60));
  EXPECT_TRUE(script.messages.empty());

  // Group 2 has no class but stands before the last filled group, so it is written empty.
  EXPECT_EQ(dir.Read("eqrule1.txt"), "G1\tWAR\t\t\t\t\tCLR\t\r\nG2\t\t\t\t\t\t\t\r\nG3\t\tBRD\t\t\t\t\t\r\n");
  // The new entry is appended after the two shell entries and numbered from 1, giving UserRule1
  // with eqrule1.txt.
  EXPECT_EQ(dir.Read("eqrule.txt"), std::string(kShellCatalogue) + "UserRule1\teqrule1.txt\r\n");
  ASSERT_EQ(state.rules.size(), 3u);
  EXPECT_EQ(state.rules[2].name.View(), "UserRule1");
  EXPECT_EQ(state.rules[2].fileName.View(), "eqrule1.txt");
  EXPECT_EQ(ListedRules(), (std::vector<QString>{"Raid", "Raid2", "UserRule1"}));
  // The list is rebuilt without a selection, so edit and delete turn off again.
  EXPECT_FALSE(EditButtonsEnabled());
  EXPECT_EQ(RuleChoices(),
            (std::vector<QString>{"ランダム配置", "マニュアル配置", "Raid", "Raid2", "UserRule1"}));
  EXPECT_EQ(Control<QComboBox>(1013)->currentText(), "Raid2");

  // The new rule is read back as it was chosen.
  test::RecordingReporter reporter;
  // Indices are zero-based: lastGroup 2 is G3, and slots[2][1] is its second slot, where BRD was
  // set.
  ASSERT_TRUE(ReadRuleFile(state, 2, reporter));
  EXPECT_EQ(state.loadedRule.lastGroup, 2);
  EXPECT_EQ(state.loadedRule.slots[2][1].View(), "BRD");
}

// In code page 932, the second case's name and file name and the third case's name each come to 39
// bytes. For the third case, 19 two-byte characters give 38 bytes, and one byte more makes 39.
TEST_F(RuleTest, NamesAreStoredAsCodePage932UpToTheirLimit) {
  struct Case {
    QString name;
    QString fileName;
  } cases[] = {
      {"レイド用", "レイド.txt"},
      {QString(39, 'n'), QString(35, 'f') + ".txt"},
      {QString(19, QChar(0x3042)) + "x", "b.txt"},  // 19 two-byte characters and one byte
  };
  Load(Warriors(3));
  std::string catalogue = kShellCatalogue;
  // The cases run on one panel, so the expected catalogue grows by one line per case, in the order
  // the cases were added.
  for (const Case& c : cases) {
    WithEditor(1001, [&](QDialog& editor) {
      test::TypeNames(editor, c.name, c.fileName);
      test::SetSlot(editor, 2, 3, "ENC");
      test::PressOk(editor);
    });
    EXPECT_TRUE(script.messages.empty()) << script.MessageTexts().front();
    std::string name = *Utf8ToCp932(c.name.toStdString());
    std::string fileName = *Utf8ToCp932(c.fileName.toStdString());
    catalogue += name + "\t" + fileName + "\r\n";
    EXPECT_EQ(dir.Read("eqrule.txt"), catalogue);
    // The rule file is written under the typed file name. G1 is still written, empty, because it
    // stands before G2, the group that was filled.
    EXPECT_EQ(test::TempDir::ReadFile(dir.Path() / platform::ToPath(c.fileName)),
              "G1\t\t\t\t\t\t\t\r\nG2\t\t\tENC\t\t\t\t\r\n");
    EXPECT_EQ(ListedRules().back(), c.name);
    EXPECT_EQ(RuleChoices().back(), c.name);
  }
}

// Rl_max = 2 caps the catalogue at the shell's two entries, so the warning comes before any dialog
// opens. The queued action is then cleared so that it cannot fire on a later dialog.
TEST_F(RuleTest, AFullCatalogueRefusesAddingBeforeTheEditorOpens) {
  Load(Warriors(3), "Rl_max = 2\r\n");
  std::set<std::string> before = FilesOnDisk();
  WithEditor(1001, [](QDialog&) { ADD_FAILURE() << "the editor opened"; });
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{FormatMessage(msg::kRuleCatalogueFull, {2LL})});
  EXPECT_EQ(script.messages[0].kind, MessageKind::kWarning);
  script.dialogActions.clear();
  EXPECT_EQ(FilesOnDisk(), before);
  EXPECT_EQ(dir.Read("eqrule.txt"), kShellCatalogue);
  EXPECT_EQ(state.rules.size(), 2u);
}

// Button 2 is the editor's cancel. Four choices remain: the two fixed placements and the two shell
// rules.
TEST_F(RuleTest, CancellingTheEditorChangesNothing) {
  Load(Warriors(3));
  std::set<std::string> before = FilesOnDisk();
  WithEditor(1001, [](QDialog& editor) {
    test::SetSlot(editor, 1, 1, "WAR");
    platform::FindControl<QPushButton>(&editor, 2)->click();
  });
  EXPECT_EQ(FilesOnDisk(), before);
  EXPECT_EQ(state.rules.size(), 2u);
  EXPECT_EQ(RuleChoices().size(), 4u);
}

// `answers` are the queued replies to the question, and an empty queue stands for no answer.
// `asked` says whether the question is expected, and `deleted` says whether raid.txt should be
// gone afterwards.
struct DeleteCase {
  const char* what;
  const char* options;
  std::deque<bool> answers;
  bool asked;
  bool deleted;
};

// Lets the test framework print a case by its `what` alone.
void PrintTo(const DeleteCase& c, std::ostream* out) {
  *out << c.what;
}

class RuleDeleteTest : public RuleTest, public testing::WithParamInterface<DeleteCase> {};

// Raid2 is chosen at index 3 and Raid is deleted. After the deletion, Raid2 moves to index 2, so
// the selected index must follow it to 2.
TEST_P(RuleDeleteTest, DeletesAfterTheConfirmationThatDelfAsksFor) {
  const DeleteCase& c = GetParam();
  Load(Warriors(3), c.options);
  Control<QComboBox>(1013)->setCurrentIndex(3);  // Raid2
  script.answers = c.answers;
  Select(0);
  Page<QPushButton>(1002)->click();

  std::vector<std::string> asked;
  if (c.asked) asked.push_back("ユーザルール 'Raid'（raid.txt）を削除してもよろしいですか？");
  EXPECT_EQ(script.MessageTexts(), asked);
  if (c.asked) {
    EXPECT_EQ(script.messages[0].kind, MessageKind::kQuestion);
  }
  EXPECT_EQ(dir.Exists("raid.txt"), !c.deleted);
  // A refused deletion keeps row 0 selected, so the buttons stay on.
  if (!c.deleted) {
    EXPECT_EQ(dir.Read("eqrule.txt"), kShellCatalogue);
    EXPECT_EQ(ListedRules(), (std::vector<QString>{"Raid", "Raid2"}));
    EXPECT_TRUE(EditButtonsEnabled());
    return;
  }
  EXPECT_EQ(dir.Read("eqrule.txt"), "Raid2\traid2.txt\r\n");
  EXPECT_EQ(ListedRules(), std::vector<QString>{"Raid2"});
  EXPECT_FALSE(EditButtonsEnabled());
  EXPECT_EQ(RuleChoices(), (std::vector<QString>{"ランダム配置", "マニュアル配置", "Raid2"}));
  // The choice follows its rule to its new place.
  EXPECT_EQ(state.selectedRuleIndex, 2);
  EXPECT_EQ(Control<QComboBox>(1013)->currentText(), "Raid2");
}

// With delf = 0 nothing is asked and the rule is deleted at once. An empty answer queue counts as
// a refusal.
INSTANTIATE_TEST_SUITE_P(
    Confirmation, RuleDeleteTest,
    testing::Values(DeleteCase{"AskedAndYes", "", {true}, true, true},
                    DeleteCase{"AskedAndNo", "", {false}, true, false},
                    DeleteCase{"AskedNoAnswer", "", {}, true, false},
                    DeleteCase{"NotAskedWhenDelfIsClear", "delf = 0\r\n", {}, false, true}),
    [](const testing::TestParamInfo<DeleteCase>& named) { return std::string(named.param.what); });

// The fault fails the creation of eqrule.txt, so the catalogue file keeps both entries. Even so,
// raid2.txt is removed, and memory, the list and the choices all drop Raid2.
TEST_F(RuleTest, AFailedCatalogueRewriteStillShowsWhatIsInMemory) {
  Load(Warriors(3), "delf = 0\r\n");
  InjectedWriteFault fault({WriteStep::kCreate, "eqrule.txt"});
  Select(1);
  Page<QPushButton>(1002)->click();
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::string>{test::Formatted(msg::kCatalogueWriteFailed, "eqrule.txt")});
  EXPECT_FALSE(dir.Exists("raid2.txt"));
  EXPECT_EQ(dir.Read("eqrule.txt"), kShellCatalogue);
  ASSERT_EQ(state.rules.size(), 1u);
  EXPECT_EQ(ListedRules(), std::vector<QString>{"Raid"});
  EXPECT_EQ(RuleChoices(), (std::vector<QString>{"ランダム配置", "マニュアル配置", "Raid"}));
}

// Removing raid.txt first makes the file deletion fail. The failure is reported, but the catalogue
// is still rewritten without Raid.
TEST_F(RuleTest, ARuleFileThatCannotBeDeletedStillLeavesTheCatalogue) {
  Load(Warriors(3), "delf = 0\r\n");
  std::filesystem::remove(dir / "raid.txt");
  Select(0);
  Page<QPushButton>(1002)->click();
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::string>{test::Formatted(msg::kRuleFileDeleteFailed, "raid.txt")});
  EXPECT_EQ(dir.Read("eqrule.txt"), "Raid2\traid2.txt\r\n");
  EXPECT_EQ(ListedRules(), std::vector<QString>{"Raid2"});
}

// Adding and deleting change what the main panel lists (so does a rename); changing a rule's classes does
// not.
TEST_F(RuleTest, TheRuleChoicesAreRefreshedAfterAddAndDeleteOnly) {
  Load(Warriors(3), "delf = 0\r\n");
  int refreshes = 0;
  // The page is built on its own with a counting callback in place of the panel's refresh, so
  // `refreshes` counts exactly the refresh requests the page makes.
  RulePage page(
      state, [&](RuleChoiceRefresh) { ++refreshes; }, nullptr);
  auto press = [&](int id) { platform::FindControl<QPushButton>(&page, id)->click(); };
  auto* list = platform::FindControl<QListWidget>(&page, 1008);

  script.dialogActions.push_back([](QDialog& editor) {
    test::SetSlot(editor, 1, 1, "WAR");
    test::PressOk(editor);
  });
  press(1001);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(list->count(), 3);

  script.dialogActions.push_back([](QDialog& editor) {
    test::SetSlot(editor, 1, 2, "CLR");
    test::PressOk(editor);
  });
  // Row 2 is the rule just added; editing it rewrites eqrule1.txt but asks for no refresh.
  list->setCurrentRow(2);
  press(1003);
  EXPECT_EQ(dir.Read("eqrule1.txt"), "G1\tWAR\tCLR\t\t\t\t\t\r\n");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(list->count(), 3);

  // With delf = 0, deleting row 0 asks nothing, so no message appears and the refresh count
  // reaches 2.
  list->setCurrentRow(0);
  press(1002);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(list->count(), 2);
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(RuleTest, ADoubleClickOnARuleEditsIt) {
  Load(Warriors(3));
  panel->show();
  Control<QTabWidget>(1000)->setCurrentIndex(1);
  QListWidget* list = List();
  QListWidgetItem* raid2 = list->item(1);
  test::EditorView view;
  script.dialogActions.push_back([&](QDialog& editor) { view = test::Inspect(editor); });
  // A person's double click: the first press and release select, the second press opens.
  QPoint at = list->visualItemRect(raid2).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  // The editor opens on Raid2 with its stored classes, and G1's first slot holds BRD from
  // raid2.txt.
  EXPECT_EQ(view.name, "Raid2");
  ASSERT_EQ(view.slots.size(), 60u);
  EXPECT_EQ(view.slots[0], "BRD");
  EXPECT_EQ(dir.Read("raid2.txt"), "G1\tBRD\t\t\t\t\t\t\r\n");  // cancelled
}

}  // namespace
}  // namespace tarvo
