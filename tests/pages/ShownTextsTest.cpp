// Every window shows its texts whole in both languages: the panel around its pages, every page, the
// dialogs the pages open, the result window with its menu and the attendance window, each checked for
// cut or covered texts. A run in English shows no Japanese in any of them: a text left in one language
// only shows up here as Japanese among the English.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/MemberFixture.h"
#include "support/Screenshots.h"
#include "support/TextFit.h"
#include "text/Language.h"

namespace tarvo {
namespace {

using test::Warriors;

bool HasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef);
  });
}

bool Within(const QWidget* widget, const std::vector<QWidget*>& subtrees) {
  return std::any_of(subtrees.begin(), subtrees.end(),
                     [widget](QWidget* top) { return top == widget || top->isAncestorOf(widget); });
}

// Every text the window or page shows of itself: titles, labels, buttons, tabs, list entries, headings,
// suffixes and the texts of its actions (the menus'), leaving out the subtrees named.
QStringList ShownTexts(QWidget* root, const std::vector<QWidget*>& leftOut = {}) {
  QStringList texts{root->windowTitle()};
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    if (Within(widget, leftOut)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) texts << spin->prefix() << spin->suffix();
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
      for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    for (const QAction* action : widget->actions()) texts << action->text();
  }
  texts.removeAll(QString());
  return texts;
}

class ShownTextsTest : public test::MemberTest, public testing::WithParamInterface<Language> {
 protected:
  void SetUp() override { SetLanguage(GetParam()); }
  void TearDown() override {
    MemberTest::TearDown();
    SetLanguage(Language::kJapanese);
  }

  // Checks a shown window, or a part of one (leaving out the subtrees named), and saves its picture.
  void Check(const std::string& area, QWidget& root, const std::vector<QWidget*>& leftOut = {}) {
    for (const std::string& fault : test::CutOrCovered(root)) ADD_FAILURE() << area << ": " << fault;
    if (root.isWindow()) test::SaveScreenshot(root, Picture(area));
    if (GetParam() != Language::kEnglish) return;
    const QStringList texts = ShownTexts(&root, leftOut);
    EXPECT_GE(texts.size(), 3) << area << " shows too little to judge";
    for (const QString& text : texts) EXPECT_FALSE(HasJapanese(text)) << area << ": " << text.toStdString();
  }

  // Opens a dialog with a page's button and checks it; the dialog is cancelled.
  void CheckDialog(const std::string& area, int page, int button) {
    bool opened = false;
    script.dialogActions.push_back([this, &opened, area](QDialog& dialog) {
      opened = true;
      Check(area, dialog);
    });
    PageControl<QPushButton>(page, button)->click();
    EXPECT_TRUE(opened) << area;
  }

  // Pictures named after the language, e.g. english-rule-editor.png.
  static std::string Picture(std::string_view area) {
    std::string name(GetParam() == Language::kEnglish ? "english" : "japanese");
    name.append("-").append(area);
    return name;
  }

  QTabWidget* Tabs() const { return platform::FindControl<QTabWidget>(panel.get(), 1000); }
};

TEST_P(ShownTextsTest, ThePanelItsMemberSideAndTheResultWindow) {
  Load(Warriors(8));
  panel->show();
  QTabWidget* tabs = Tabs();
  ASSERT_NE(tabs, nullptr);
  std::vector<QWidget*> pages;
  for (int i = 0; i < tabs->count(); ++i) pages.push_back(tabs->widget(i));

  Check("main-panel", *panel, pages);
  Check("member-page", *platform::FindControl(panel.get(), test::kMemberPage));
  CheckDialog("add-member", test::kMemberPage, 1001);
  Select({"Ab"});
  CheckDialog("change-member", test::kMemberPage, 1003);
  CheckDialog("import-options", test::kMemberPage, 1026);
  CheckDialog("guild-roster", test::kMemberPage, 1044);
  CheckDialog("raid-roster", test::kMemberPage, 1045);
  ResultWindow* result = OpenResult(0);
  ASSERT_NE(result, nullptr);
  Check("result-window", *result);
  tabs->setCurrentIndex(2);
  // The language chooser names Japanese in Japanese too, the way back for one who reads no English.
  QWidget* options = platform::FindControl(panel.get(), 131);
  Check("options-page", *options, {platform::FindControl(options, 1032)});
  test::SaveScreenshot(*panel, Picture("options-tab"));
}

// The rest: the rule and attendance pages, the rule editor, the limit dialogs and the attendance window.
TEST_P(ShownTextsTest, TheRuleAndAttendanceSidesAndTheLimitDialogs) {
  dir.Write("attendance.txt", "2026-12-12 20:00:07\twho\t2\tAa Zulu\r\n");
  Load(Warriors(8));
  panel->show();
  QTabWidget* tabs = Tabs();
  ASSERT_NE(tabs, nullptr);
  tabs->setCurrentIndex(1);
  Check("rule-page", *platform::FindControl(panel.get(), 130));
  CheckDialog("rule-editor", 130, 1001);
  tabs->setCurrentIndex(2);
  CheckDialog("limit-dialog", 131, 1013);
  CheckDialog("level-limit-dialog", 131, 1014);
  tabs->setCurrentIndex(3);
  Check("attendance-page", *platform::FindControl(panel.get(), 132));
  test::SaveScreenshot(*panel, Picture("attendance-tab"));
  PageControl<QPushButton>(132, 1056)->click();
  QWidget* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowTitle() == "TARVO - Attendance") window = top;
  }
  ASSERT_NE(window, nullptr);
  Check("attendance-window", *window);
  window->close();
}

// The same controls read in each language.
TEST_P(ShownTextsTest, AControlReadsInTheRunsLanguage) {
  Load(Warriors(8));
  const bool english = GetParam() == Language::kEnglish;
  EXPECT_EQ(platform::FindControl<QPushButton>(panel.get(), 1)->text(),
            english ? "Create groups" : "グループ作成");
  EXPECT_EQ(HeaderText(0), english ? "Join" : "参加");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShownTextsTest,
                         testing::Values(Language::kJapanese, Language::kEnglish),
                         [](const testing::TestParamInfo<Language>& param) {
                           return param.param == Language::kEnglish ? "English" : "Japanese";
                         });

}  // namespace
}  // namespace tarvo
