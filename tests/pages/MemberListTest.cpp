// The member list as a person sees it: columns wide enough for their texts and titles, widened by
// dragging, and a sort that keeps the selected rows marked, in view and under the focus.
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "MemberFixture.h"
#include "support/Screenshots.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

class MemberListTest : public test::MemberTest {
 protected:
  void ShowExampleGuild() {
    LoadExampleGuild();
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  QHeaderView* Header() const { return List()->horizontalHeader(); }

  // The room the style leaves for a column's title beside a sort arrow.
  int TitleRoom(int column) const {
    QStyleOptionHeader option;
    option.initFrom(Header());
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, Header()->sectionSize(column), Header()->height());
    option.sortIndicator = QStyleOptionHeader::SortDown;
    return Header()->style()->subElementRect(QStyle::SE_HeaderLabel, &option, Header()).width();
  }

  // The widest text of the column and the margins the style puts around a cell's text.
  int WidestCell(int column) const {
    int widest = 0;
    for (int row = 0; row < RowCount(); ++row) {
      widest = std::max(widest, List()->fontMetrics().horizontalAdvance(Item(row, column).text()));
    }
    int margin = List()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List()) + 1;
    return widest + 2 * margin;
  }

  // A press on the title's border and a drag of `by` pixels to the right, through the window.
  void DragColumnEdge(int column, int by) const {
    QWindow* window = panel->windowHandle();
    QPoint edge = Header()->mapTo(
        panel.get(), QPoint(Header()->sectionViewportPosition(column) + Header()->sectionSize(column) - 1,
                            Header()->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, edge);
    for (int step = 1; step <= by; step += 5) QTest::mouseMove(window, edge + QPoint(step, 0));
    QTest::mouseMove(window, edge + QPoint(by, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, edge + QPoint(by, 0));
  }

  void ClickRow(int row) const {
    QRect cell = List()->visualRect(List()->model()->index(row, 2));
    QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      List()->viewport()->mapTo(panel.get(), cell.center()));
  }

  bool RowInView(int row) const {
    QRect cell = List()->visualRect(List()->model()->index(row, 0));
    return List()->viewport()->rect().contains(cell);
  }
};

TEST_F(MemberListTest, ColumnsShowTheirWholeTextsAndTitlesWithoutScrollingSideways) {
  ShowExampleGuild();
  for (int column = 0; column < 5; ++column) {
    QString title = HeaderText(column);
    EXPECT_GE(List()->columnWidth(column), WidestCell(column)) << title.toStdString();
    EXPECT_GE(TitleRoom(column), Header()->fontMetrics().horizontalAdvance(title)) << title.toStdString();
  }
  EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());
}

TEST_F(MemberListTest, AColumnWidenedByDraggingStaysWide) {
  ShowExampleGuild();
  int before = List()->columnWidth(2);
  DragColumnEdge(2, 30);
  EXPECT_EQ(List()->columnWidth(2), before + 30);
  Select({"Aldric", "Quillon"});
  Click(1027);  // two rows: the list is filled anew
  EXPECT_EQ(List()->columnWidth(2), before + 30);
}

TEST_F(MemberListTest, ASortKeepsTheSelectedRowMarkedInViewAndUnderTheFocus) {
  ShowExampleGuild();
  ASSERT_TRUE(RowInView(1));
  ClickRow(1);
  std::vector<std::string> selected = SelectedNames();
  ASSERT_EQ(selected.size(), 1u);
  for (int column : {2, 2, 3, 3, 0}) {
    ClickHeader(column);
    int row = RowOf(selected.front());
    EXPECT_EQ(SelectedNames(), selected);
    EXPECT_EQ(List()->currentIndex().row(), row) << "the focus is on another row than the selected one";
    EXPECT_TRUE(RowInView(row)) << "column " << column;
    EXPECT_GE(TitleRoom(column), Header()->fontMetrics().horizontalAdvance(HeaderText(column)));
  }
  ClickHeader(3);
  test::SaveScreenshot(*panel, "member-list-sorted");
}

// The keys of the list, pressed through the window: Space switches the participation of the selected
// members as "参加OK/NG" does, and Enter stays in the list (it never starts a grouping).
TEST_F(MemberListTest, SpaceSwitchesTheSelectedMembersAndEnterStaysInTheList) {
  ShowExampleGuild();
  ClickRow(1);
  QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
                    List()->viewport()->mapTo(panel.get(), List()->visualRect(Item(3, 2).index).center()));
  const std::vector<std::string> selected = SelectedNames();
  ASSERT_EQ(selected.size(), 2u);
  std::vector<std::string> before;
  for (const std::string& name : selected) before.push_back(Item(RowOf(name), 0).text().toStdString());

  test::PressKeyInWindow(panel.get(), Qt::Key_Space);
  for (std::size_t i = 0; i < selected.size(); ++i) {
    EXPECT_NE(Item(RowOf(selected[i]), 0).text().toStdString(), before[i]) << selected[i];
    EXPECT_EQ(MemberNamed(selected[i])->participating != 0, before[i] != "●OK") << selected[i];
  }
  EXPECT_TRUE(state.membersChanged);
  // Both are selected again after the list was filled anew: a second Space takes the change back.
  Select(selected);
  test::PressKeyInWindow(panel.get(), Qt::Key_Space);
  for (std::size_t i = 0; i < selected.size(); ++i)
    EXPECT_EQ(Item(RowOf(selected[i]), 0).text().toStdString(), before[i]) << selected[i];

  ClickRow(2);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) test::PressKeyInWindow(panel.get(), key);
  EXPECT_FALSE(state.resultWindowOpen) << "Enter in the list created the groups";
  // Elsewhere on the page Enter still creates the groups.
  Page<QPushButton>(1001)->setFocus();
  test::PressKeyInWindow(panel.get(), Qt::Key_Return);
  EXPECT_TRUE(state.resultWindowOpen);
}

// While the list has the focus, its row is framed, also when a click gave the focus; the frame goes
// with the focus.
TEST_F(MemberListTest, TheFocusedRowIsFramedWhileTheListHasTheFocus) {
  ShowExampleGuild();
  ClickRow(2);
  ASSERT_TRUE(List()->hasFocus());
  ASSERT_EQ(List()->currentIndex().row(), 2);
  QImage focused = List()->viewport()->grab().toImage();
  test::SaveScreenshot(*panel, "member-list-focused-row");
  test::PressKeyInWindow(panel.get(), Qt::Key_Tab);
  ASSERT_FALSE(List()->hasFocus());
  QImage unfocused = List()->viewport()->grab().toImage();
  ASSERT_EQ(focused.size(), unfocused.size());

  auto pixelsDiffering = [&](int row, int column) {
    QRect cell = List()->visualRect(Item(row, column).index);
    const qreal ratio = focused.devicePixelRatio();
    int differing = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        QPoint p(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        if (focused.pixel(p) != unfocused.pixel(p)) ++differing;
      }
    }
    return differing;
  };
  EXPECT_GT(pixelsDiffering(2, 0), 0) << "the frame at the row's start";
  EXPECT_GT(pixelsDiffering(2, 4), 0) << "the frame at the row's end";
  EXPECT_EQ(pixelsDiffering(5, 0) + pixelsDiffering(5, 4), 0) << "another row";
}

// After "変更" the roster is back in class order: the changed member stays the one selected, under
// the focus and in sight, wherever the order put it.
TEST_F(MemberListTest, AChangedMemberStaysSelectedAndInView) {
  Load(test::Warriors(60));
  panel->Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  ClickRow(0);
  ASSERT_EQ(SelectedNames(), std::vector<std::string>{"Aa"});
  script.dialogActions.push_back([](QDialog& dialog) {
    test::FillMember(dialog, "BER", "Aa", "60", "");
    test::PressOk(dialog);
  });
  test::ClickThroughWindow(Page<QPushButton>(1003));
  ASSERT_TRUE(script.dialogActions.empty());
  const int row = RowOf("Aa");
  EXPECT_EQ(row, 59) << "berserkers come last";
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Aa"});
  EXPECT_EQ(List()->currentIndex().row(), row);
  EXPECT_TRUE(RowInView(row));
  EXPECT_TRUE(Page<QPushButton>(1003)->isEnabled());
}

}  // namespace
}  // namespace tarvo
