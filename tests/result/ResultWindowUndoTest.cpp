// Undo and redo in the result window with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, pressed in the window.
#include "result/ResultWindowFixture.h"

namespace tarvo {
namespace {

// The pixel an empty cell shows inside is opaque white.
constexpr QRgb kEmptyInside = 0xFFFFFFFF;

class ResultWindowUndoTest : public test::ResultWindowFixture {};

TEST_F(ResultWindowUndoTest, DropsAndExchangesGoBackAndForth) {
  OpenSolo(9);
  const QRgb warrior = state.classes[1].cellColour.Opaque();
  Drag({Solo(), 1}, CellPoint({0, 3}));  // Memab joins group 1
  Drag({0, 0}, CellPoint({Solo(), 0}));  // and changes places with Memaa
  ASSERT_EQ(Name({0, 0}), "Memaa");
  ASSERT_EQ(Name({Solo(), 0}), "Memab");
  // A drop on neither grid records no step, so the first Ctrl+Z below undoes the exchange and not
  // this drag.
  Drag({Solo(), 2}, QPoint(5, 5));  // outside both grids: no step

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name({0, 0}), "Memab");
  EXPECT_EQ(Name({Solo(), 0}), "Memaa");
  // The second undo takes Memab back out of group 1 to Solo slot 1, and the grid is repainted to
  // match.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name({0, 0}), "");
  EXPECT_EQ(Name({Solo(), 1}), "Memab");
  EXPECT_EQ(PixelAt({0, 0}), kEmptyInside) << "the grid shows the undone result";
  EXPECT_EQ(PixelAt({Solo(), 1}), warrior);
  // With the history used up, undo leaves the grid as it is.
  Key(Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
  EXPECT_EQ(Name({Solo(), 1}), "Memab");

  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Name({0, 0}), "Memab");
  EXPECT_EQ(PixelAt({0, 0}), warrior);
  // Ctrl+Shift+Z redoes as well, replaying the exchange after the drop that Ctrl+Y brought back.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Name({0, 0}), "Memaa");
  EXPECT_EQ(Name({Solo(), 0}), "Memab");
}

TEST_F(ResultWindowUndoTest, EveryoneToSoloAndRegroupAreStepsToo) {
  OpenSolo(12);
  Drag({Solo(), 0}, CellPoint({0, 0}));
  Drag({Solo(), 1}, CellPoint({1, 0}));
  ASSERT_EQ(Name({1, 0}), "Memab");
  // Sending everyone to Solo is one step: a single undo brings back both seated members.
  Press(1014);  // 全員Soloへ
  ASSERT_EQ(Name({1, 0}), "");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name({0, 0}), "Memaa");
  EXPECT_EQ(Name({1, 0}), "Memab");

  state.selectedRuleIndex = 0;  // random placement fills the main groups
  // The regroup fills group 1 with six members; one undo then restores the single seat it had
  // before.
  Press(1013);
  ASSERT_EQ(state.result.groups[0].memberCount, 6);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name({0, 0}), "Memaa");
  EXPECT_EQ(Name({1, 0}), "Memab");
  EXPECT_EQ(state.result.groups[0].memberCount, 1);
  // Neither step nor its undo shows a message.
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(ResultWindowUndoTest, ARosterChangeLeavesNothingToUndo) {
  OpenSolo(9);
  Drag({Solo(), 0}, CellPoint({0, 0}));
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Name({0, 0}), "");
  Key(Qt::Key_Y, Qt::ControlModifier);
  ASSERT_EQ(Name({0, 0}), "Memaa");
  Drag({Solo(), 1}, CellPoint({0, 1}));
  // Forgetting the history clears both undo and redo, so the Ctrl+Z after it changes nothing.
  window->ForgetHistory();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Name({0, 1}), "Memab");
  EXPECT_EQ(Name({0, 0}), "Memaa");
}

}  // namespace
}  // namespace tarvo
