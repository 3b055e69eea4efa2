// The result window, offscreen: what it draws, its buttons, scrolling and dragging with the mouse.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>

#include "data/DataStore.h"
#include "grouping/GroupingEngine.h"
#include "grouping/ResultPlacement.h"
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/QtWindowPort.h"
#include "result/ResultText.h"
#include "result/ResultWindow.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/Screenshots.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

class AbortingFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { std::abort(); }
};

class ResultWindowTest : public testing::Test {
 protected:
  // The example guild grouped by its raid rule, with level gaps shown.
  void OpenExampleGuild(int rule = 2) {
    test::RecordingReporter reporter;
    ASSERT_TRUE(LoadAll(state, std::filesystem::path(TARVO_EXAMPLES_DIR) / "guild", reporter));
    state.settings.lvlf = 1;
    state.selectedRuleIndex = rule;
    ASSERT_TRUE(RunGrouping(state, reporter, seeds, fatal));
    Open();
  }

  // A roster of `count` participants of one class and level, all in the Solo area.
  void OpenSolo(int count) {
    state = test::StateWithShippedClasses();
    for (int i = 0; i < count; ++i) {
      std::string name =
          std::string("Mem") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
      state.members.push_back(test::MakeMember("WAR", name));
    }
    state.participatingCount = count;
    state.selectedRuleIndex = 1;
    test::RecordingReporter reporter;
    ASSERT_TRUE(PlaceAllInSolo(state, reporter));
    Open();
  }

  void Open() {
    state.resultWindowOpen = true;
    window = new ResultWindow(state, seeds, fatal, [] { std::abort(); });
    window->onClosed = [this] { ++closings; };
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  void TearDown() override {
    if (window) window->close();
  }

  platform::QtWindowPort& Grid() const { return window->GridArea(); }
  QRgb Pixel(int x, int y) const { return Grid().Image().pixel(x, y); }

  // A client point inside a cell, away from its text: the upper right of its inside, above the glyphs
  // (their bottoms reach lower where the system rasterizes a little wider).
  QPoint CellPoint(Cell cell, int dx = -3, int dy = 2) const {
    Point at = HighlightPosition(window->Layout(), window->Scroll(), state.groupCapacity, cell);
    return {at.x + (dx < 0 ? window->Layout().cellWidth + dx : dx), at.y + dy};
  }
  // A client point in a main row's coloured band, right of its last cell.
  QPoint RowBandPoint(int group) const {
    int pitch = window->Layout().cellPitch;
    return {kGridLeft + 6 * pitch + 41, kGridTop + kMainRowPitch * (group - window->Scroll().mainTop) + 10};
  }

  void Drag(Cell from, QPoint to) {
    QTest::mousePress(&Grid(), Qt::LeftButton, Qt::NoModifier, CellPoint(from, 10, 8));
    QTest::mouseMove(&Grid(), to);
    QTest::mouseRelease(&Grid(), Qt::LeftButton, Qt::NoModifier, to);
  }

  QPoint HighlightOf(Cell cell) const {
    Point at = HighlightPosition(window->Layout(), window->Scroll(), state.groupCapacity, cell);
    return {at.x, at.y};
  }
  // The cell as the window shows it.
  QImage CellPicture(Cell cell) const {
    return Grid().Image().copy(QRect(HighlightOf(cell), QSize(window->Layout().cellWidth, kCellHeight)));
  }
  std::optional<Cell> FirstVacantCellShown() const {
    const int capacity = state.groupCapacity;
    std::vector<int> rows;
    for (int g = 0; g < window->Layout().mainRows; ++g) rows.push_back(window->Scroll().mainTop + g);
    for (int g = 0; g < window->Layout().soloRows; ++g) {
      rows.push_back(capacity + window->Scroll().soloTop + g);
    }
    for (int g : rows) {
      for (int s = 0; s < kSlotsPerGroup; ++s) {
        if (Name({g, s}).empty()) return Cell{g, s};
      }
    }
    return std::nullopt;
  }

  std::string Name(Cell cell) const {
    const ResultSlot& slot =
        state.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
    return slot.label.Empty() ? "" : state.members[static_cast<std::size_t>(slot.memberIndex)].name.Str();
  }

  State state;
  FixedSeed seeds{1};
  AbortingFatalStop fatal;
  platform::ModalScript script;
  ResultWindow* window = nullptr;
  int closings = 0;
};

TEST_F(ResultWindowTest, ShowsTheGroupsInTheirClassColours) {
  OpenExampleGuild();
  EXPECT_EQ(window->windowTitle(), "TARVO - Grouping Result");
  struct Button {
    int id;
    const char* text;
  } buttons[] = {
      {1013, "グループ再作成"}, {1014, "全員Soloへ"}, {1012, "クリップボードへコピー"}, {2, "閉じる"}};
  for (const Button& b : buttons) EXPECT_EQ(platform::FindControl<QPushButton>(window, b.id)->text(), b.text);
  EXPECT_TRUE(platform::FindControl<QPushButton>(window, 1013)->isDefault());

  const ResultSlot& first = state.result.groups[0].slots[0];
  ASSERT_GE(first.classIndex, 0);
  EXPECT_EQ(Pixel(CellPoint({0, 0}).x(), CellPoint({0, 0}).y()),
            state.classes[static_cast<std::size_t>(first.classIndex)].cellColour.Opaque());

  // A group with a level gap that the rule describes too is pink above and cyan below.
  bool sawGap = false;
  for (int g = 0; g < window->Layout().mainRows; ++g) {
    QRgb band = Pixel(RowBandPoint(g).x(), RowBandPoint(g).y());
    QRgb upper = Pixel(RowBandPoint(g).x(), RowBandPoint(g).y() - 6);
    const bool ruleRow = g <= state.loadedRule.lastGroup;
    if (state.result.groups[static_cast<std::size_t>(g)].levelGap) {
      sawGap = true;
      EXPECT_EQ(upper, 0xFFFFB6C1) << "group " << g;
      EXPECT_EQ(band, ruleRow ? 0xFFAFEEEE : 0xFFFFB6C1) << "group " << g;
    } else if (ruleRow) {
      EXPECT_EQ(band, 0xFFAFEEEE) << "group " << g;
    } else {
      EXPECT_EQ(band, 0xFFFFFFFF) << "group " << g;
    }
  }
  EXPECT_TRUE(sawGap) << "the example guild's raid should show a level gap";
  test::SaveScreenshot(*window, "result-window");
}

TEST_F(ResultWindowTest, LevelGapRowsArePinkOnlyWithTheSetting) {
  OpenExampleGuild(0);
  int gapGroup = -1;
  for (int g = 0; g < window->Layout().mainRows && gapGroup < 0; ++g) {
    if (state.result.groups[static_cast<std::size_t>(g)].levelGap) gapGroup = g;
  }
  ASSERT_GE(gapGroup, 0);
  EXPECT_EQ(Pixel(RowBandPoint(gapGroup).x(), RowBandPoint(gapGroup).y()), 0xFFFFB6C1);
  state.settings.lvlf = 0;
  window->RefreshResultView();
  EXPECT_EQ(Pixel(RowBandPoint(gapGroup).x(), RowBandPoint(gapGroup).y()), 0xFFFFFFFF);
}

TEST_F(ResultWindowTest, DraggingMovesExchangesAndRestores) {
  OpenSolo(9);  // one full Solo row and three in the next
  ASSERT_EQ(Name({25, 0}), "Memaa");
  // Onto an empty main cell: the member joins group 1 at its first slot.
  Drag({25, 1}, CellPoint({0, 3}, 10, 8));
  EXPECT_EQ(Name({0, 0}), "Memab");
  EXPECT_EQ(Name({25, 1}), "");
  EXPECT_EQ(state.result.groups[0].memberCount, 1);
  EXPECT_EQ(Pixel(CellPoint({0, 0}).x(), CellPoint({0, 0}).y()), state.classes[1].cellColour.Opaque());
  EXPECT_EQ(Pixel(CellPoint({25, 1}).x(), CellPoint({25, 1}).y()), 0xFFFFFFFF);
  // Onto an occupied cell: the two change places.
  Drag({0, 0}, CellPoint({25, 0}, 10, 8));
  EXPECT_EQ(Name({0, 0}), "Memaa");
  EXPECT_EQ(Name({25, 0}), "Memab");
  // Outside both grids: nothing changes and the cell is drawn again.
  Drag({25, 2}, QPoint(5, 5));
  EXPECT_EQ(Name({25, 2}), "Memac");
  EXPECT_EQ(Pixel(CellPoint({25, 2}).x(), CellPoint({25, 2}).y()), state.classes[1].cellColour.Opaque());
  EXPECT_FALSE(window->Dragging());
}

TEST_F(ResultWindowTest, PictureOfADragInProgress) {
  OpenExampleGuild();
  const Cell source{0, 1};
  const Cell over{1, 2};
  std::optional<Cell> vacant = FirstVacantCellShown();
  ASSERT_TRUE(vacant) << "the example guild's result should show a vacant cell";
  const QImage picked = CellPicture(source);
  const QImage empty = CellPicture(*vacant);
  const QImage under = CellPicture(over);
  ASSERT_NE(picked, empty);

  QPoint target = CellPoint(over, 20, 8);
  QTest::mousePress(&Grid(), Qt::LeftButton, Qt::NoModifier, CellPoint(source, 10, 8));
  QTest::mouseMove(&Grid(), target);
  EXPECT_TRUE(window->Dragging());
  // The cell's whole picture rides just above the mouse, and an empty cell is left where it was.
  EXPECT_EQ(Grid().Image().copy(QRect(target + QPoint(0, -kCellHeight), picked.size())), picked);
  EXPECT_EQ(CellPicture(source), empty);
  // The cell under the mouse is tinted pink at half strength: redder than its colour, every pixel of
  // its inside and border; its text keeps its own colour.
  QImage tinted = CellPicture(over);
  QRgb pink = 0xFFFFC0CB;
  const ClassEntry& overClass =
      state.classes[static_cast<std::size_t>(state.result.groups[1].slots[2].classIndex)];
  QRect dragged(target + QPoint(0, -kCellHeight), picked.size());
  auto distance = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  int inked = 0;
  for (int y = 0; y < tinted.height(); ++y) {
    for (int x = 0; x < tinted.width(); ++x) {
      if (dragged.contains(HighlightOf(over) + QPoint(x, y))) continue;
      if (distance(under.pixel(x, y), overClass.textColour.Opaque()) > 20) continue;  // not the text's core
      EXPECT_LE(distance(tinted.pixel(x, y), under.pixel(x, y)), 24) << "text at " << x << "," << y;
      ++inked;
    }
  }
  for (int y = 0; y < tinted.height(); y += 5) {
    for (int x = 0; x < tinted.width(); x += 7) {
      if (dragged.contains(HighlightOf(over) + QPoint(x, y))) continue;
      QRgb before = under.pixel(x, y);
      if (before != overClass.cellColour.Opaque() && before != 0xFF000000) continue;  // the text's edges
      QRgb expected = qRgb((qRed(before) + qRed(pink) + 1) / 2, (qGreen(before) + qGreen(pink) + 1) / 2,
                           (qBlue(before) + qBlue(pink) + 1) / 2);
      QRgb seen = tinted.pixel(x, y);
      EXPECT_LE(std::abs(qRed(seen) - qRed(expected)) + std::abs(qGreen(seen) - qGreen(expected)) +
                    std::abs(qBlue(seen) - qBlue(expected)),
                6)
          << x << "," << y;
    }
  }
  EXPECT_GT(inked, 0) << "no sample fell on the text";
  test::SaveScreenshot(*window, "result-window-dragging");
  QTest::mouseRelease(&Grid(), Qt::LeftButton, Qt::NoModifier, target);
  EXPECT_FALSE(window->Dragging());
}

TEST_F(ResultWindowTest, ScrollBarsFollowTheRowsThatDoNotFit) {
  OpenSolo(150);  // everyone in Solo: 25 empty main groups and 25 full Solo rows
  EXPECT_TRUE(window->MainBar()->isEnabled());
  EXPECT_EQ(window->MainBar()->maximum(), 25 - window->Layout().mainRows);
  EXPECT_TRUE(window->SoloBar()->isEnabled());
  EXPECT_EQ(window->SoloBar()->maximum(), 25 - window->Layout().soloRows);
  window->SoloBar()->setValue(3);
  EXPECT_EQ(window->Scroll().soloTop, 3);
  // The first Solo row shown is now the fourth: its first member is the nineteenth.
  std::optional<Cell> hit = HitTest(window->Layout(), window->Scroll(), state, false, CellPoint({28, 0}).x(),
                                    CellPoint({28, 0}).y());
  ASSERT_TRUE(hit);
  EXPECT_EQ(Name(*hit), "Memas");
}

TEST_F(ResultWindowTest, CopyPutsTheTextOnTheClipboardInTheChosenFormat) {
  // Two groups' worth, all in the Solo area; then Memab into G1, leaving a hole in the Solo row.
  OpenSolo(7);
  Drag({25, 1}, CellPoint({0, 3}, 10, 8));
  struct Case {
    std::uint8_t csvf;
    const char* text;
  } cases[] = {
      {0,
       " G1 : Memab[WAR](60)\n"
       " G2 : \n"
       "Solo: Memaa[WAR](60)           Memac[WAR](60)           Memad[WAR](60)           Memae[WAR](60)  "
       "         Memaf[WAR](60)           Memag[WAR](60)\n"},
      {1,
       "G1,Memab[WAR](60)\n"
       "G2\n"
       "Solo,Memaa[WAR](60),Memac[WAR](60),Memad[WAR](60),Memae[WAR](60),Memaf[WAR](60),Memag[WAR](60)\n"},
  };
  for (const Case& c : cases) {
    state.settings.csvf = c.csvf;
    platform::FindControl<QPushButton>(window, 1012)->click();
    EXPECT_EQ(platform::ClipboardText(), c.text) << "csvf " << int{c.csvf};
  }
}

TEST_F(ResultWindowTest, EveryoneToSoloThenRegroupAndClose) {
  OpenExampleGuild();
  platform::FindControl<QPushButton>(window, 1014)->click();
  EXPECT_EQ(state.result.groups[0].memberCount, 0);
  EXPECT_GT(state.result.groups[static_cast<std::size_t>(state.groupCapacity)].memberCount, 0);
  platform::FindControl<QPushButton>(window, 1013)->click();
  EXPECT_GT(state.result.groups[0].memberCount, 0);
  EXPECT_TRUE(script.messages.empty());
  platform::FindControl<QPushButton>(window, 2)->click();
  EXPECT_FALSE(state.resultWindowOpen);
  EXPECT_EQ(closings, 1);
  window = nullptr;
}

TEST_F(ResultWindowTest, RegroupWithNobodyLeftClosesWithItsMessage) {
  OpenSolo(3);
  for (Member& m : state.members) m.participating = 0;
  state.participatingCount = 0;
  state.selectedRuleIndex = 0;
  window->Regroup();
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{"参加可能なメンバーが存在していません。"});
  EXPECT_FALSE(state.resultWindowOpen);
  window = nullptr;
}

TEST_F(ResultWindowTest, ResizingLaysOutAgainAndIsRemembered) {
  OpenSolo(12);
  window->resize(900, 700);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Layout().clientWidth == 900; }));
  EXPECT_EQ(state.settings.lszw, 900);
  EXPECT_TRUE(state.settingsChanged);
  EXPECT_EQ(Pixel(CellPoint({25, 0}).x(), CellPoint({25, 0}).y()), state.classes[1].cellColour.Opaque());
}

}  // namespace
}  // namespace tarvo
