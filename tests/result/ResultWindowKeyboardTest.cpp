// Editing the grid without a mouse: arrow keys, Enter and Delete pressed in the result window.
#include "result/ResultWindowFixture.h"

namespace tarvo {
namespace {

class ResultWindowKeyboardTest : public test::ResultWindowFixture {};

// Nine warriors in Solo: two main groups, then the Solo rows.
TEST_F(ResultWindowKeyboardTest, ArrowsEnterAndDeleteEditTheGrid) {
  OpenSolo(9);
  Key(Qt::Key_Down);  // the cursor appears on group 1's first cell
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);  // Solo row 1, Memaa
  Key(Qt::Key_Right);
  Key(Qt::Key_Left);
  Key(Qt::Key_Return);  // picked up
  EXPECT_TRUE(window->Dragging());
  Key(Qt::Key_Up);
  Key(Qt::Key_Right);   // group 2, second cell
  Key(Qt::Key_Return);  // dropped: Memaa joins group 2
  EXPECT_FALSE(window->Dragging());
  EXPECT_EQ(Name({1, 0}), "Memaa");
  EXPECT_EQ(Name({Solo(), 0}), "");
  EXPECT_EQ(PixelAt({1, 0}), state.classes[1].cellColour.Opaque());

  Key(Qt::Key_Left);
  Key(Qt::Key_Delete);  // back to the first free Solo cell
  EXPECT_EQ(Name({1, 0}), "");
  EXPECT_EQ(Name({Solo(), 0}), "Memaa");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name({1, 0}), "Memaa");
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(state.result.groups[0].memberCount, 0) << "Enter never reached the regroup button";
}

TEST_F(ResultWindowKeyboardTest, EnterOnAButtonStillPressesIt) {
  OpenSolo(9);
  state.selectedRuleIndex = 0;  // random placement fills the main groups
  platform::FindControl<QPushButton>(window, 1013)->setFocus();
  Key(Qt::Key_Return);
  EXPECT_GT(state.result.groups[0].memberCount, 0);
}

TEST_F(ResultWindowKeyboardTest, TheCursorScrollsTheSoloBar) {
  OpenSolo(150);  // 25 groups shown, 25 full Solo rows
  for (int i = 0; i < window->Layout().mainRows + 1; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(window->Scroll().mainTop, 1);
  EXPECT_EQ(window->MainBar()->value(), 1);
  for (int i = 0; i < 25 - window->Layout().mainRows + window->Layout().soloRows; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(window->Scroll().soloTop, 1);
  EXPECT_EQ(window->SoloBar()->value(), 1);
  test::SaveScreenshot(*window, "result-window-keyboard-cursor");
}

}  // namespace
}  // namespace tarvo
