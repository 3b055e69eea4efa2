// Tab walks every window in the order its controls are seen, keys pressed through the window system.
// Each chain goes once round the window and back to where it started.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "result/ResultWindow.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::FocusChain;
using Chain = std::vector<std::string>;

// The panel's own controls after the page: the right-hand column from top to bottom.
const Chain kPanelColumn = {"1", "1013", "1026", "1022", "1027", "1028", "1029", "2"};

Chain Joined(Chain first, const Chain& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Round a window once from `first`: the chain of `expected.size() - 1` presses.
Chain RoundFrom(QWidget* first, const Chain& expected) {
  return FocusChain(first, static_cast<int>(expected.size()) - 1);
}

class TabOrderTest : public test::ShellTest {
 protected:
  void StartPanel(int tab) {
    Load(test::Warriors(30), "lop2 = 1\r\nlop2c = 1\r\n");
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    Tabs()->setCurrentIndex(tab);
  }
  QTabWidget* Tabs() const { return Control<QTabWidget>(1000); }
  QWidget* TabBar() const { return Tabs()->tabBar(); }

  // Opens the page's dialog with its button and rounds it from `first`.
  Chain RoundDialog(int page, int button, int first, const Chain& expected) {
    Chain seen;
    script.dialogActions.push_back(
        [&](QDialog& dialog) { seen = RoundFrom(platform::FindControl(&dialog, first), expected); });
    PageControl<QPushButton>(page, button)->click();
    EXPECT_TRUE(script.dialogActions.empty()) << "no dialog opened";
    return seen;
  }
};

TEST_F(TabOrderTest, MemberPageLeavesTheListForTheButtonsUnderIt) {
  StartPanel(0);
  auto* list = PageControl<QTableView>(101, 1006);
  list->selectRow(6);
  // The buttons row by row, as they stand under the list (the game files' imports beside the follow
  // toggle); the follow status line is no stop while it is empty.
  const Chain page = {"QTabBar", "1006", "1001", "1003", "1002", "1011", "1027",
                      "1013",    "1028", "1015", "1026", "1044", "1045", "1040"};
  Chain expected = Joined(page, kPanelColumn);
  expected.push_back("QTabBar");
  EXPECT_EQ(RoundFrom(TabBar(), expected), expected);

  // Once it says something (here that following started), it is the stop after the toggle: a click on
  // it shows the last import's summary.
  dir.Write("eqlog.txt", "");
  script.files.push_back(dir / "eqlog.txt");
  PageControl<QPushButton>(101, 1040)->click();
  Chain withStatus = page;
  withStatus.push_back("1043");
  withStatus = Joined(withStatus, kPanelColumn);
  withStatus.push_back("QTabBar");
  EXPECT_EQ(RoundFrom(TabBar(), withStatus), withStatus);
}

TEST_F(TabOrderTest, RuleAndOptionsPages) {
  StartPanel(1);
  PageControl<QListWidget>(130, 1008)->setCurrentRow(0);
  Chain rules = Joined({"QTabBar", "1008", "1001", "1003", "1002"}, kPanelColumn);
  rules.push_back("QTabBar");
  EXPECT_EQ(RoundFrom(TabBar(), rules), rules);

  Tabs()->setCurrentIndex(2);
  // The two format radio buttons are one stop; the arrow keys move between them.
  Chain options = Joined({"QTabBar", "1022", "1027", "1028", "1032", "1013", "1014"}, kPanelColumn);
  options.push_back("QTabBar");
  EXPECT_EQ(RoundFrom(TabBar(), options), options);
}

// The choices above the table, the table, then under it the hiding of names outside the roster, the
// window button and the export button.
TEST_F(TabOrderTest, AttendancePage) {
  dir.Write("attendance.txt", "2026-12-12 21:00:00\twho\t2\tAa Ab\r\n");
  StartPanel(3);
  Chain expected = Joined({"QTabBar", "1051", "1052", "1050", "1055", "1056", "1053"}, kPanelColumn);
  expected.push_back("QTabBar");
  EXPECT_EQ(RoundFrom(TabBar(), expected), expected);
}

TEST_F(TabOrderTest, TheDialogsOfThePages) {
  StartPanel(0);
  PageControl<QTableView>(101, 1006)->selectRow(0);
  Chain member = {"1013", "1016", "1014", "1015", "1", "2", "1013"};
  EXPECT_EQ(RoundDialog(101, 1003, 1013, member), member);
  Chain import = {"1026", "1027", "1030", "1016", "1028", "1041", "1042", "1", "2", "1026"};
  EXPECT_EQ(RoundDialog(101, 1026, 1026, import), import);

  Tabs()->setCurrentIndex(1);
  Chain rule = {"1016", "1017"};
  for (int id = 1131; id <= 1190; ++id) rule.push_back(std::to_string(id));  // group by group
  rule.insert(rule.end(), {"1", "2", "1016"});
  EXPECT_EQ(RoundDialog(130, 1001, 1016, rule), rule);

  Tabs()->setCurrentIndex(2);
  Chain limits = {"1016", "1017", "1", "2", "1016"};
  EXPECT_EQ(RoundDialog(131, 1013, 1016, limits), limits);
  Chain level = {"1016", "1", "2", "1016"};
  EXPECT_EQ(RoundDialog(131, 1014, 1016, level), level);
}

TEST_F(TabOrderTest, ResultWindowButtonsLeftToRight) {
  StartPanel(0);
  panel->CreateGroups();
  ResultWindow* result = panel->Result();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(result));
  Chain buttons = {"1013", "1014", "1012", "2", "1013"};
  EXPECT_EQ(RoundFrom(platform::FindControl(result, 1013), buttons), buttons);
  result->close();
}

}  // namespace
}  // namespace tarvo
