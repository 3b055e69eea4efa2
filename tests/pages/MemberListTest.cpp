// The member list as a person sees it: columns wide enough for their texts and titles, widened by
// dragging, and a sort that keeps the selected rows marked, in view and under the focus.
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "MemberFixture.h"
#include "support/Screenshots.h"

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

}  // namespace
}  // namespace tarvo
