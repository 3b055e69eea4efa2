// A run in English shows no Japanese: the panel around its pages, the member and options pages, the
// dialogs the member page opens and the result window with its menu. A text left in one language only
// shows up here as Japanese among the English.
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

void ExpectEnglish(const std::string& area, const QStringList& texts) {
  EXPECT_GE(texts.size(), 3) << area << " shows too little to judge";
  for (const QString& text : texts) EXPECT_FALSE(HasJapanese(text)) << area << ": " << text.toStdString();
}

class EnglishTextsTest : public test::MemberTest {
 protected:
  void SetUp() override { SetLanguage(Language::kEnglish); }
  void TearDown() override {
    MemberTest::TearDown();
    SetLanguage(Language::kJapanese);
  }

  // Opens a dialog with a member page button and takes its texts and its picture; the dialog is
  // cancelled.
  QStringList DialogTexts(int button, const std::string& picture) {
    QStringList texts;
    script.dialogActions.push_back([&texts, picture](QDialog& dialog) {
      texts = ShownTexts(&dialog);
      test::SaveScreenshot(dialog, picture);
    });
    Click(button);
    return texts;
  }
};

TEST_F(EnglishTextsTest, NoJapaneseOnThePanelItsMemberSideAndTheResultWindow) {
  Load(Warriors(8));
  panel->show();
  test::SaveScreenshot(*panel, "english-main-panel");
  auto* tabs = platform::FindControl<QTabWidget>(panel.get(), 1000);
  ASSERT_NE(tabs, nullptr);
  std::vector<QWidget*> pages;
  for (int i = 0; i < tabs->count(); ++i) pages.push_back(tabs->widget(i));

  ExpectEnglish("main panel", ShownTexts(panel.get(), pages));
  ExpectEnglish("member page", ShownTexts(platform::FindControl(panel.get(), test::kMemberPage)));
  ExpectEnglish("options page", ShownTexts(platform::FindControl(panel.get(), 131)));
  ExpectEnglish("add member dialog", DialogTexts(1001, "english-add-member"));
  Select({"Ab"});
  ExpectEnglish("change member dialog", DialogTexts(1003, "english-change-member"));
  ExpectEnglish("import options dialog", DialogTexts(1026, "english-import-options"));
  ExpectEnglish("guild roster dialog", DialogTexts(1044, "english-guild-roster"));
  ExpectEnglish("raid roster dialog", DialogTexts(1045, "english-raid-roster"));
  ResultWindow* result = OpenResult(0);
  ASSERT_NE(result, nullptr);
  ExpectEnglish("result window", ShownTexts(result));
  test::SaveScreenshot(*result, "english-result-window");
  tabs->setCurrentIndex(2);
  test::SaveScreenshot(*panel, "english-options-page");
  // The same controls read in Japanese in a Japanese run (the other tests); here they are English.
  EXPECT_EQ(platform::FindControl<QPushButton>(panel.get(), 1)->text(), "Create groups");
  EXPECT_EQ(HeaderText(0), "Join");
}

// The rest: the rule and attendance pages, the rule editor, the limit dialogs and the attendance window.
TEST_F(EnglishTextsTest, NoJapaneseOnTheRuleAndAttendanceSidesAndTheLimitDialogs) {
  dir.Write("attendance.txt", "2026-12-12 20:00:07\twho\t2\tAa Zulu\r\n");
  Load(Warriors(8));
  panel->show();
  auto* tabs = platform::FindControl<QTabWidget>(panel.get(), 1000);
  ASSERT_NE(tabs, nullptr);
  auto dialogOf = [this](int page, int button, const std::string& picture) {
    QStringList texts;
    script.dialogActions.push_back([&texts, picture](QDialog& dialog) {
      texts = ShownTexts(&dialog);
      test::SaveScreenshot(dialog, picture);
    });
    PageControl<QPushButton>(page, button)->click();
    return texts;
  };
  tabs->setCurrentIndex(1);
  ExpectEnglish("rule page", ShownTexts(platform::FindControl(panel.get(), 130)));
  ExpectEnglish("rule editor", dialogOf(130, 1001, "english-rule-editor"));
  ExpectEnglish("limit dialog", dialogOf(131, 1013, "english-limit-dialog"));
  ExpectEnglish("level limit dialog", dialogOf(131, 1014, "english-level-limit-dialog"));
  tabs->setCurrentIndex(3);
  QWidget* attendance = platform::FindControl(panel.get(), 132);
  ExpectEnglish("attendance page", ShownTexts(attendance));
  test::SaveScreenshot(*panel, "english-attendance-page");
  PageControl<QPushButton>(132, 1056)->click();
  QWidget* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowTitle() == "TARVO - Attendance") window = top;
  }
  ASSERT_NE(window, nullptr);
  ExpectEnglish("attendance window", ShownTexts(window));
  test::SaveScreenshot(*window, "english-attendance-window");
  window->close();
}

}  // namespace
}  // namespace tarvo
