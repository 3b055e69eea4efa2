// The grid as an officer reads and handles it: whole names on screen and in the picture, a carried
// member reaching every party, a highlight that keeps the text readable and goes with the mouse, a
// word on what a copy did, and the meaning of the row colours.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWheelEvent>

#include <filesystem>

#include "data/DataStore.h"
#include "platform/Clipboard.h"
#include "result/ResultWindowFixture.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

constexpr QRgb kPink = 0xFFFFB6C1;
constexpr QRgb kCyan = 0xFFAFEEEE;

// Of the raid of the complaint: at 720 pixels its cell cuts "Thorvald[RNG](60". (Its "Morwenna[DRU](60)"
// needs a window wider than the test's screen of 800 pixels.)
std::vector<Member> Raid() {
  return {test::MakeMember("RNG", "Thorvald"), test::MakeMember("CLR", "Brynja"),
          test::MakeMember("WAR", "Al")};
}

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

class ResultWindowGridTest : public test::ResultWindowFixture {
 protected:
  void Reopen(std::vector<Member> members, int width, int height) {
    if (window && state.resultWindowOpen) window->close();
    state = test::StateWithShippedClasses();
    state.settings.lszw = width;
    state.settings.lszh = height;
    OpenRoster(std::move(members));
  }

  // The cell as the window shows it, away from the mouse.
  QImage CellPicture(Cell cell) const {
    Point at = HighlightPosition(window->Layout(), window->Scroll(), state.groupCapacity, cell);
    return window->GridArea().Image().copy(QRect(at.x, at.y, window->Layout().cellWidth, kCellHeight));
  }
  QRgb CellColour(Cell cell) const {
    const ResultSlot& slot =
        state.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
    return state.classes[static_cast<std::size_t>(slot.classIndex)].cellColour.Opaque();
  }
  QRgb TextColour(Cell cell) const {
    const ResultSlot& slot =
        state.result.groups[static_cast<std::size_t>(cell.group)].slots[static_cast<std::size_t>(cell.slot)];
    return state.classes[static_cast<std::size_t>(slot.classIndex)].textColour.Opaque();
  }

  // The members' cells in a window so wide that nothing is cut: the pictures every narrower cell is
  // held to.
  std::vector<QImage> UncutSoloCells(const std::vector<Member>& members) {
    Reopen(members, 1600, 560);
    std::vector<QImage> cells;
    for (int slot = 0; slot < static_cast<int>(members.size()); ++slot)
      cells.push_back(CellPicture({Solo(), slot}));
    background_.clear();
    for (int slot = 0; slot < static_cast<int>(members.size()); ++slot) {
      background_.push_back(CellColour({Solo(), slot}));
    }
    window->close();
    return cells;
  }

  // The label in `cell` is the uncut one, whole: its ink ends left of the cell's right border and every
  // pixel up to there is the uncut cell's.
  void ExpectWhole(const QImage& cell, const QImage& uncut, QRgb background, const std::string& what) {
    int ink = 0;
    for (int y = 1; y < kCellHeight - 1; ++y) {
      for (int x = 1; x < uncut.width() - 1; ++x) {
        if (uncut.pixel(x, y) != background) ink = std::max(ink, x);
      }
    }
    ASSERT_GT(ink, 10) << what << ": the uncut label shows";
    ASSERT_LT(ink, cell.width() - 1) << what << ": the label runs under the cell's right border";
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x <= ink; ++x) {
        ASSERT_EQ(cell.pixel(x, y), uncut.pixel(x, y)) << what << " at " << x << "," << y;
      }
    }
  }

  QImage CopiedPicture() {
    ChooseFromContextMenu("画像としてコピー");
    return platform::ClipboardImage().convertToFormat(QImage::Format_ARGB32);
  }

  void Wheel(QPoint at, int angle) {
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::LeftButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window->windowHandle(), &wheel);
  }

  std::vector<QRgb> background_;
};

// Until the officer chooses a size, the window opens wide enough for the roster's longest label; a
// size of the officer's own is kept, and the opening width is never stored as if it were chosen.
TEST_F(ResultWindowGridTest, OpensWideEnoughForTheLongestLabelUnlessASizeWasChosen) {
  const std::vector<QImage> uncut = UncutSoloCells(Raid());
  const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();

  Reopen(Raid(), 720, 560);  // the shipped size: none chosen
  EXPECT_GT(window->width(), 720);
  EXPECT_LE(window->width(), screenWidth);
  for (int slot = 0; slot < 3; ++slot) {
    ExpectWhole(CellPicture({Solo(), slot}), uncut[static_cast<std::size_t>(slot)],
                background_[static_cast<std::size_t>(slot)], "slot " + std::to_string(slot));
  }
  test::SaveScreenshot(*window, "result-window-fitted");
  window->close();
  EXPECT_EQ(state.settings.lszw, 720) << "the fitted width is not the officer's";
  EXPECT_FALSE(state.settingsChanged);

  Reopen(Raid(), 650, 500);  // chosen by the officer
  EXPECT_EQ(window->size(), QSize(650, 500));
  window->close();
  EXPECT_EQ(state.settings.lszw, 650);

  // Longer labels than the screen can hold: as wide as the screen.
  Reopen({test::MakeMember("DRU", "Morwenna"), test::MakeMember("SHD", "Abcdefghijklmnopqrs", 105)}, 720,
         560);
  EXPECT_EQ(window->width(), screenWidth);
}

// The picture's cells hold every label whole, and the picture is the same whatever the window's width.
TEST_F(ResultWindowGridTest, ThePicturesCellsHoldEveryLabelWhateverTheWindowsWidth) {
  const std::vector<QImage> uncut = UncutSoloCells(Raid());
  QImage first;
  for (int width : {480, 1000}) {
    Reopen(Raid(), width, 500);
    QImage picture = CopiedPicture();
    ASSERT_FALSE(picture.isNull());
    if (first.isNull()) {
      first = picture;
      picture.save(QString(TARVO_SCREENSHOT_DIR) + "/result-picture-whole-labels.png");
    } else {
      EXPECT_EQ(picture, first) << "window " << width << " wide";
    }
    // One empty group (a frame 28 high, then 12 pixels) above the Solo frame; each grid stands 4
    // pixels inside its frame, 2 + 44 + 6 cell pitches wide.
    const int cellWidth = (picture.width() - 8 - 44) / 6 - 2;
    for (int slot = 0; slot < 3; ++slot) {
      QImage cell = picture.copy(4 + 42 + slot * (cellWidth + 2), 40 + 4 + 2, cellWidth, kCellHeight);
      ExpectWhole(cell, uncut[static_cast<std::size_t>(slot)], background_[static_cast<std::size_t>(slot)],
                  "window " + std::to_string(width) + ", slot " + std::to_string(slot));
    }
  }
}

// A carried member reaches a party scrolled out of sight: resting near the pane's bottom edge scrolls
// it row by row, and the wheel scrolls it too.
TEST_F(ResultWindowGridTest, ACarriedMemberReachesPartiesOutOfSight) {
  OpenSolo(150);  // 25 groups, far more than the pane shows
  ASSERT_GT(window->MainBar()->maximum(), 6);
  QWindow* handle = window->windowHandle();
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, CellPoint({Solo(), 0}));
  const int paneBottom = kGridTop + window->Layout().mainPaneHeight;
  QTest::mouseMove(handle, window->GridArea().mapTo(window, QPoint(200, paneBottom - 3)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Scroll().mainTop >= 3; }, 5000));
  QTest::mouseMove(handle, CellPoint({window->Scroll().mainTop + 2, 0}));
  const int top = window->Scroll().mainTop;
  EXPECT_EQ(window->MainBar()->value(), top);
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, CellPoint({top + 2, 0}));
  EXPECT_EQ(Name({top + 2, 0}), "Memaa");

  // The wheel, turned one notch towards the user during a drag, scrolls three rows down.
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, CellPoint({Solo(), 1}));
  const QPoint over = CellPoint({top + 1, 0});
  QTest::mouseMove(handle, over);
  Wheel(over, -120);
  EXPECT_EQ(window->Scroll().mainTop, top + 3);
  EXPECT_EQ(window->MainBar()->value(), top + 3);
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, over);
  EXPECT_EQ(Name({top + 4, 0}), "Memab");
  EXPECT_FALSE(window->Dragging());
}

// The highlight tints the cell but not its text, and goes when the mouse leaves the grid: out of the
// window, or onto a button.
TEST_F(ResultWindowGridTest, TheHighlightKeepsTheTextAndGoesWithTheMouse) {
  OpenSolo(3);
  const Cell cell{Solo(), 0};
  QTest::mouseMove(window->windowHandle(), QPoint(5, 5));
  const QImage plain = CellPicture(cell);
  QPushButton* close = platform::FindControl<QPushButton>(window, 2);
  struct Leaving {
    const char* how;
    std::function<void()> leave;
  } ways[] = {
      {"out of the window",
       [&] {
         QEvent leave(QEvent::Leave);
         QCoreApplication::sendEvent(window->windowHandle(), &leave);
       }},
      {"onto a button",
       [&] { QTest::mouseMove(window->windowHandle(), close->mapTo(window, close->rect().center())); }},
  };
  for (const Leaving& way : ways) {
    QTest::mouseMove(window->windowHandle(), QPoint(5, 5));
    QTest::mouseMove(window->windowHandle(), CellPoint(cell));
    const QImage lit = CellPicture(cell);
    int text = 0;
    int tinted = 0;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        if (Distance(plain.pixel(x, y), TextColour(cell)) <= 40) {  // the text's core
          EXPECT_LE(Distance(lit.pixel(x, y), plain.pixel(x, y)), 40)
              << way.how << ": text at " << x << "," << y;
          ++text;
        } else if (plain.pixel(x, y) == CellColour(cell) && lit.pixel(x, y) != CellColour(cell)) {
          ++tinted;
        }
      }
    }
    EXPECT_GT(text, 10) << way.how;
    EXPECT_GT(tinted, plain.width() * 8) << way.how << ": the cell is highlighted";
    if (std::string(way.how) == "out of the window") test::SaveScreenshot(*window, "result-window-hover");
    way.leave();
    EXPECT_EQ(CellPicture(cell), plain) << way.how;
  }
}

// Copies and saves say so in a line of the window that fades away; no message box.
TEST_F(ResultWindowGridTest, CopiesAndSavesSaySoBrieflyInTheWindow) {
  test::TempDir dir;
  OpenSolo(9);
  state.dataDirectory = dir.Path();
  QLabel* status = window->StatusLine();
  ASSERT_NE(status, nullptr);
  script.files.push_back(dir.Path() / "raid.png");
  struct Command {
    std::function<void()> run;
    const char* said;
  } commands[] = {
      {[&] { Press(1012); }, "テキストをクリップボードにコピーしました。"},
      {[&] { ChooseFromContextMenu("画像としてコピー"); }, "画像をクリップボードにコピーしました。"},
      {[&] { ChooseFromContextMenu("画像として保存"); }, "画像を保存しました（raid.png）。"},
  };
  for (const Command& command : commands) {
    command.run();
    EXPECT_TRUE(status->isVisible()) << command.said;
    EXPECT_EQ(status->text().toStdString(), command.said);
    // Whole, right-aligned under the buttons and above the grid's frame.
    const QRect line = status->geometry();
    EXPECT_GE(line.width(), status->sizeHint().width()) << command.said;
    EXPECT_GE(line.top(), platform::FindControl<QPushButton>(window, 2)->geometry().bottom()) << command.said;
    EXPECT_LE(line.bottom(), kFrameTop - 1) << command.said;
    EXPECT_TRUE(window->Legend()->isVisible()) << command.said;
    EXPECT_FALSE(line.intersects(window->Legend()->geometry())) << command.said;
  }
  test::SaveScreenshot(*window, "result-window-status");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !status->isVisible(); }, 6000)) << "the status stays";
  EXPECT_TRUE(script.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "raid.png"));

  // In the narrowest window the status stands alone, whole, and the legend comes back after it.
  window->resize(480, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Layout().clientWidth == 480; }));
  Press(1012);
  EXPECT_EQ(status->text().toStdString(), "テキストをクリップボードにコピーしました。");
  EXPECT_GE(status->width(), status->sizeHint().width());
  EXPECT_GE(status->x(), 0);
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    EXPECT_FALSE(status->geometry().intersects(button->geometry())) << button->text().toStdString();
  }
  EXPECT_FALSE(window->Legend()->isVisible() && window->Legend()->geometry().intersects(status->geometry()));
  test::SaveScreenshot(*window, "result-window-status-narrow");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !status->isVisible(); }, 6000));
  EXPECT_TRUE(window->Legend()->isVisible());
}

// The example guild's raid rule describes the first groups and some of them have a level gap: a row
// that is both is pink above and cyan below, on screen and in the picture, and the legend says what the
// colours mean without covering the buttons or the grid.
TEST_F(ResultWindowGridTest, ARowThatIsBothShowsBothAndTheLegendExplains) {
  test::RecordingReporter reporter;
  ASSERT_TRUE(LoadAll(state, std::filesystem::path(TARVO_EXAMPLES_DIR) / "guild", reporter));
  state.settings.lvlf = 1;
  state.selectedRuleIndex = 2;
  ASSERT_TRUE(RunGrouping(state, reporter, seeds, fatal));
  state.resultWindowOpen = true;
  window = new ResultWindow(state, seeds, fatal, [] { std::abort(); });
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));

  int both = -1;
  for (int g = 0; g <= state.loadedRule.lastGroup && both < 0; ++g) {
    if (state.result.groups[static_cast<std::size_t>(g)].levelGap) both = g;
  }
  ASSERT_GE(both, 0) << "the example guild's raid should have a level gap in a group of its rule";
  // In the row's label column, left of "G1": the upper half, then the lower half.
  auto column = [&](const QImage& image, int gridLeft, int gridTop, int dy) {
    return image.pixel(gridLeft + 3, gridTop + kMainRowPitch * both + dy);
  };
  const QImage& screen = window->GridArea().Image();
  EXPECT_EQ(column(screen, kGridLeft, kGridTop, 4), kPink);
  EXPECT_EQ(column(screen, kGridLeft, kGridTop, 15), kCyan);
  QImage picture = CopiedPicture();
  EXPECT_EQ(column(picture, 4, 4, 4), kPink);
  EXPECT_EQ(column(picture, 4, 4, 15), kCyan);
  picture.save(QString(TARVO_SCREENSHOT_DIR) + "/result-picture-marks.png");

  QWidget* legend = window->Legend();
  ASSERT_NE(legend, nullptr);
  EXPECT_TRUE(legend->isVisible());
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    EXPECT_FALSE(legend->geometry().intersects(button->geometry())) << button->text().toStdString();
  }
  EXPECT_LE(legend->geometry().bottom(), kFrameTop - 1);
  QImage drawn = legend->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int pink = 0;
  int cyan = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      pink += drawn.pixel(x, y) == kPink;
      cyan += drawn.pixel(x, y) == kCyan;
    }
  }
  EXPECT_GT(pink, 20);
  EXPECT_GT(cyan, 20);
  test::SaveScreenshot(*window, "result-window-legend");
}

}  // namespace
}  // namespace tarvo
