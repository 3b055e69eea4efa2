// An open result window on a roster of warriors, driven through the window system as a person
// drives it: the mouse and keys go to the window, never straight to a widget.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <vector>

#include "grouping/GroupingEngine.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/QtWindowPort.h"
#include "result/ResultWindow.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/Screenshots.h"
#include "support/WindowInput.h"

namespace tarvo::test {

class AbortingFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { std::abort(); }
};

class ResultWindowFixture : public testing::Test {
 protected:
  // `count` warriors Memaa, Memab, ... all taking part and all in the Solo area; the window opens
  // at 720 x 560.
  void OpenSolo(int count) {
    state = StateWithShippedClasses();
    std::vector<Member> members;
    for (int i = 0; i < count; ++i) {
      std::string name =
          std::string("Mem") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
      members.push_back(MakeMember("WAR", name));
    }
    OpenRoster(std::move(members));
  }

  // `members`, all taking part and all in the Solo area, in a window of the size the state's settings
  // hold.
  void OpenRoster(std::vector<Member> members) {
    state.members = std::move(members);
    state.participatingCount = static_cast<int>(state.members.size());
    state.selectedRuleIndex = 1;
    RecordingReporter reporter;
    ASSERT_TRUE(PlaceAllInSolo(state, reporter));
    state.resultWindowOpen = true;
    window = new ResultWindow(state, seeds, fatal, [] { std::abort(); });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  void TearDown() override {
    if (window && state.resultWindowOpen) window->close();
  }

  int Solo() const { return state.groupCapacity; }
  // The name in a cell, empty for a vacant one.
  std::string Name(Cell cell) const {
    const ResultSlot& slot =
        state.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
    return slot.label.Empty() ? "" : state.members[static_cast<std::size_t>(slot.memberIndex)].name.Str();
  }
  // A window point inside a cell, clear of its text and border: the upper right of its inside, above
  // the glyphs (their bottoms reach lower where the system rasterizes a little wider).
  QPoint CellPoint(Cell cell) const {
    Point at = HighlightPosition(window->Layout(), window->Scroll(), state.groupCapacity, cell);
    return window->GridArea().mapTo(window, QPoint(at.x + window->Layout().cellWidth - 3, at.y + 2));
  }
  QRgb PixelAt(Cell cell) const {
    QPoint at = window->GridArea().mapFrom(window, CellPoint(cell));
    return window->GridArea().Image().pixel(at);
  }
  void Drag(Cell from, QPoint to) {
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, CellPoint(from));
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    PressKeyInWindow(window, key, modifiers);
  }
  void Press(int controlId) { ClickThroughWindow(platform::FindControl<QPushButton>(window, controlId)); }

  // Right-clicks the grid and clicks the entry of that text in the menu that pops up.
  void ChooseFromContextMenu(const QString& entry) {
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    QMenu* menu = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* action : menu->actions()) {
      if (action->text() != entry) continue;
      QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        menu->actionGeometry(action).center());
      return;
    }
    menu->close();
    FAIL() << "no entry " << entry.toStdString();
  }

  State state;
  FixedSeed seeds{1};
  AbortingFatalStop fatal;
  platform::ModalScript script;
  ResultWindow* window = nullptr;
};

}  // namespace tarvo::test
