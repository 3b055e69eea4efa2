// The result window shows a label that its cell cuts off whole, as a tooltip, when the cell is hovered.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <cstdlib>

#include "grouping/GroupingEngine.h"
#include "platform/QtWindowPort.h"
#include "result/ResultLayout.h"
#include "result/ResultWindow.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

// Handler for fatal stops in the window: because the override is declared noreturn it cannot come
// back, so any internal error aborts the whole test binary.
class NoFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { std::abort(); }
};

TEST(ResultWindowTooltip, OnlyACutLabelShowsWholeOnHover) {
  State state = test::StateWithShippedClasses();
  // "Al" fits its cell, while the nineteen-letter name is cut off at the window size set below,
  // which is why only slot 1 should get a tooltip.
  state.members.push_back(test::MakeMember("WAR", "Al"));
  state.members.push_back(test::MakeMember("WAR", "Abcdefghijklmnopqrs"));
  state.participatingCount = 2;
  state.selectedRuleIndex = 1;
  state.settings.lszw = 600;
  state.settings.lszh = 500;
  test::RecordingReporter reporter;
  ASSERT_TRUE(PlaceAllInSolo(state, reporter));
  state.resultWindowOpen = true;
  FixedSeed seeds{1};
  NoFatalStop fatal;
  auto* window = new ResultWindow(state, seeds, fatal, [] { std::abort(); });
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  auto hover = [&](int slot) {
    // Solo rows are addressed by group index groupCapacity, so this is slot `slot` of the first
    // Solo row.
    Cell cell{state.groupCapacity, slot};
    Point at = HighlightPosition(window->Layout(), window->Scroll(), state.groupCapacity, cell);
    // The offset of (5, 8) puts the pointer just inside the cell, past the highlight's corner.
    QPoint inGrid(at.x + 5, at.y + 8);
    // mouseMove on the window handle takes window coordinates, so the grid point is mapped up from
    // the grid area first.
    QTest::mouseMove(window->windowHandle(), window->GridArea().mapTo(window, inGrid));
    return window->GridArea().toolTip();
  };
  EXPECT_EQ(hover(1), "Abcdefghijklmnopqrs[WAR](60)");
  EXPECT_EQ(hover(0), "") << "a label that fits needs no tooltip";
  // Hovering the cut label again after a fitting one shows that the tooltip is set anew and not
  // left cleared.
  EXPECT_EQ(hover(1), "Abcdefghijklmnopqrs[WAR](60)");
  EXPECT_EQ(hover(5), "") << "an empty cell has no tooltip";
  window->close();
}

}  // namespace
}  // namespace tarvo
