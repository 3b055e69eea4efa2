// Sharing the result from the window: the grid as a picture on the clipboard or in a PNG file, and
// the text in the format the options page chose.
#include <QImage>

#include <filesystem>

#include "platform/Clipboard.h"
#include "result/ResultEdits.h"
#include "result/ResultHistory.h"
#include "result/ResultWindowFixture.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

class ResultWindowSharingTest : public test::ResultWindowFixture {
 protected:
  // Every pixel of the cells on screen, main and Solo, is the picture's: each grid stands 4 pixels
  // inside its frame in the picture, and the Solo frame 12 pixels below the main one.
  void ExpectCellsOfTheScreen(const QImage& picture, int soloFrameTop) {
    const ResultLayout& l = window->Layout();
    const QImage& screen = window->GridArea().Image();
    auto expectCells = [&](int rows, int pitch, int screenTop, int pictureTop, const char* grid) {
      for (int row = 0; row < rows; ++row) {
        for (int slot = 0; slot < kSlotsPerGroup; ++slot) {
          for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < l.cellWidth; ++x) {
              int gx = 42 + slot * l.cellPitch + x;
              int gy = pitch * row + 2 + y;
              ASSERT_EQ(picture.pixel(4 + gx, pictureTop + 4 + gy), screen.pixel(16 + gx, screenTop + gy))
                  << grid << " row " << row << " slot " << slot << " at " << x << "," << y;
            }
          }
        }
      }
    };
    expectCells(l.mainRows, kMainRowPitch, 58, 0, "main");
    expectCells(2, kSoloRowPitch, l.soloFrameTop + 58, soloFrameTop, "Solo");
  }
};

// Nine warriors, two of them dragged into groups 1 and 2: two main groups and two Solo rows. At 720
// pixels the cells are 102 wide at a pitch of 104, the grids 668 wide and the picture 676; its main
// frame is 2 x 26 - 6 + 8 = 54 high, then 12 pixels, then a Solo frame of 2 x 18 + 2 + 8 = 46.
// The picture's cells hold its widest label: on Windows the labels come out 2 pixels wider, and so
// each of the six cells.
#ifdef _WIN32
constexpr QSize kPictureSize(676 + 6 * 2, 112);
#else
constexpr QSize kPictureSize(676, 112);
#endif

TEST_F(ResultWindowSharingTest, CopiesTheWholeGridAsAPicture) {
  OpenSolo(9);
  Drag({Solo(), 0}, CellPoint({0, 0}));
  Drag({Solo(), 1}, CellPoint({1, 0}));
  QTest::mouseMove(window->windowHandle(), QPoint(5, 5));  // the hover highlight is no part of the grid
  platform::SetClipboardText("before");
  ChooseFromContextMenu("画像としてコピー");
  QImage picture = platform::ClipboardImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), kPictureSize);
  ExpectCellsOfTheScreen(picture, 66);
  EXPECT_EQ(picture.pixel(0, 0), 0xFF000000) << "the main frame";
  EXPECT_EQ(picture.pixel(10, 60), 0xFFD3D3D3) << "between the frames";
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(ResultWindowSharingTest, SavesThePictureAsAPngFileTheUserChooses) {
  test::TempDir dir;
  OpenSolo(9);
  state.dataDirectory = dir.Path();
  ChooseFromContextMenu("画像としてコピー");
  QImage copied = platform::ClipboardImage();
  script.files.push_back(dir.Path() / "raid.png");
  ChooseFromContextMenu("画像として保存");
  ASSERT_EQ(script.fileChooserTitles, std::vector<QString>{"画像として保存"});
  QImage saved(QString::fromStdString((dir.Path() / "raid.png").string()), "PNG");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), copied.convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(saved.size(), kPictureSize);

  ChooseFromContextMenu("画像として保存");  // cancelled: nothing more is written
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  script.files.push_back(dir.Path() / "no such folder" / "raid.png");
  ChooseFromContextMenu("画像として保存");
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::string>{std::string("画像ファイル（'") +
                                     (dir.Path() / "no such folder" / "raid.png").string() +
                                     "'）の書き込みに失敗しました。"});
}

TEST_F(ResultWindowSharingTest, CopiesMarkdownWhenOurSettingsSaySo) {
  OpenSolo(2);
  state.ownSettings.markdownResult = true;
  Press(1012);
  EXPECT_EQ(platform::ClipboardText(),
            "### G1\n```text\n G1 : \n```\n### Solo\n```text\nSolo: Memaa[WAR](60)           "
            "Memab[WAR](60)\n```\n");
  state.ownSettings.markdownResult = false;
  state.settings.csvf = 1;
  Press(1012);
  EXPECT_EQ(platform::ClipboardText(), "G1\nSolo,Memaa[WAR](60),Memab[WAR](60)\n");
}

// Saved with Memaa dragged into group 1, put back after everyone went to Solo and Memac stopped
// taking part; the load is a step that Ctrl+Z undoes.
TEST_F(ResultWindowSharingTest, SavesALayoutAndPutsItBack) {
  test::TempDir dir;
  OpenSolo(9);
  state.dataDirectory = dir.Path();
  Drag({Solo(), 0}, CellPoint({0, 0}));
  const std::filesystem::path file = dir.Path() / "layouts" / "raid.txt";
  script.files.push_back(file);
  ChooseFromContextMenu("レイアウト保存");
  EXPECT_EQ(script.fileChooserTitles, std::vector<QString>{"レイアウト保存"});
  EXPECT_EQ(
      dir.Read("layouts/raid.txt"),
      "TARVO layout 1\r\nG1\t1\tMemaa\r\nS1\t2\tMemab\r\nS1\t3\tMemac\r\nS1\t4\tMemad\r\nS1\t5\tMemae\r\n"
      "S1\t6\tMemaf\r\nS2\t1\tMemag\r\nS2\t2\tMemah\r\nS2\t3\tMemai\r\n");

  Press(1014);  // 全員Soloへ
  SyncParticipation(state, 2, false);
  state.members[2].participating = 0;
  state.participatingCount = 8;
  window->ForgetHistory();
  window->RefreshResultView();
  GroupingResult beforeLoad = state.result;
  script.files.push_back(file);
  ChooseFromContextMenu("レイアウト読込");
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::string>{
                "以下のメンバーは登録されていないか参加していないため、配置しませんでした。\n\n　　Memac"});
  EXPECT_EQ(Name({0, 0}), "Memaa");
  EXPECT_EQ(Name({Solo(), 0}), "");
  EXPECT_EQ(Name({Solo(), 1}), "Memab");
  EXPECT_EQ(Name({Solo(), 2}), "") << "Memac's cell stays free";
  QTest::mouseMove(window->windowHandle(), QPoint(5, 5));  // the hover highlight leaves the cell
  EXPECT_EQ(PixelAt({0, 0}), state.classes[1].cellColour.Opaque());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameResult(state.result, beforeLoad));
}

TEST_F(ResultWindowSharingTest, ADamagedOrUnreadableLayoutChangesNothing) {
  test::TempDir dir;
  OpenSolo(9);
  state.dataDirectory = dir.Path();
  dir.Write("bad.txt", "TARVO layout 1\r\nG1\t1\tMemaa\r\nG1\t1\tMemab\r\n");
  GroupingResult before = state.result;
  script.files.push_back(dir.Path() / "bad.txt");
  script.files.push_back(dir.Path() / "missing.txt");
  ChooseFromContextMenu("レイアウト読込");
  ChooseFromContextMenu("レイアウト読込");
  EXPECT_EQ(
      script.MessageTexts(),
      (std::vector<std::string>{std::string("レイアウトファイル（'") + (dir.Path() / "bad.txt").string() +
                                    "'）の内容が不正です。（3行目）\n配置は変更していません。",
                                std::string("レイアウトファイル（'") + (dir.Path() / "missing.txt").string() +
                                    "'）が読み込めません。"}));
  EXPECT_TRUE(SameResult(state.result, before));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameResult(state.result, before)) << "nothing was done, so nothing is undone";
}

TEST_F(ResultWindowSharingTest, PictureOfTheWindowWithItsMenu) {
  OpenSolo(20);
  test::SaveScreenshot(*window, "result-window-menu-button");
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 120));
  QWidget* menu = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = QApplication::activePopupWidget()) != nullptr; }));
  test::SaveScreenshot(*menu, "result-window-context-menu");
  menu->close();
}

}  // namespace
}  // namespace tarvo
