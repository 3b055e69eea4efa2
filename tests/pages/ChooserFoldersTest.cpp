// Every file chooser opens in the folder a file of its kind was last chosen in: logs, the game's
// files, pictures, layouts and CSV files each keep their own, in tarvo-options.txt, so that the next
// start opens there too. Lines of that file that are not ours stay as they were.
#include <QApplication>
#include <QMenu>
#include <QTabWidget>

#include <functional>

#include "MemberFixture.h"
#include "data/DataStore.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

constexpr int kAttendanceTab = 3;
constexpr int kAttendancePage = 132;

class ChooserFoldersTest : public test::MemberTest {
 protected:
  void Start() {
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  // The program started again on the same data directory.
  void Restart() {
    if (ResultWindow* window = panel->Result()) window->close();
    panel.reset();
    state = State();
    test::RecordingReporter reporter;
    ASSERT_TRUE(LoadAll(state, dir.Path(), reporter));
    panel = std::make_unique<MainPanel>(state, seeds, fatal);
    Start();
  }

  void ClickMemberButton(int id) {
    script.dialogActions.push_back([](QDialog& dialog) { test::PressOk(dialog); });
    test::ClickThroughWindow(Page<QPushButton>(id));
  }

  void ChooseFromResultMenu(const QString& entry) {
    ResultWindow* window = panel->Result();
    if (window == nullptr) window = OpenResult(1);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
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

  // The button wants a table to export: one night of two warriors.
  void ExportCsv() {
    dir.Write("attendance.txt", "2026-12-01 20:03:00\twho\t2\tAa Ab\r\n");
    QTabBar* bar = Control<QTabWidget>(1000)->tabBar();
    QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(panel.get(), bar->tabRect(kAttendanceTab).center()));
    test::ClickThroughWindow(PageControl<QPushButton>(kAttendancePage, 1053));
  }

  // The lines of tarvo-options.txt that name a chooser's folder.
  std::vector<std::string> FolderLines() const {
    std::vector<std::string> lines;
    std::string text = dir.Read("tarvo-options.txt");
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find("\r\n", start);
      std::string line = text.substr(start, end - start);
      if (line.rfind("folder_", 0) == 0) lines.push_back(line);
      start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
  }
};

TEST_F(ChooserFoldersTest, EachKindOpensWhereItsLastFileWasChosenAlsoAfterARestart) {
  const struct Case {
    const char* what;
    const char* line;  // the line of tarvo-options.txt, before the folder
    const char* file;
    std::function<void()> open;
  } cases[] = {
      {"ログ入力", "folder_logs = ", "eqlog.txt", [this] { ClickMemberButton(1026); }},
      {"ギルド名簿読込", "folder_game_files = ", "guild.txt", [this] { ClickMemberButton(1044); }},
      {"画像として保存", "folder_pictures = ", "raid.png",
       [this] { ChooseFromResultMenu("画像として保存"); }},
      {"レイアウト保存", "folder_layouts = ", "layout.txt",
       [this] { ChooseFromResultMenu("レイアウト保存"); }},
      {"CSV出力", "folder_csv = ", "attendance.csv", [this] { ExportCsv(); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel.reset();
    state = State();
    dir.Write("tarvo-options.txt", "# kept by another tool\r\n");
    Load(test::Warriors(6));
    Start();
    const std::filesystem::path folder = dir / ("chosen folder " + std::to_string(++n));
    std::filesystem::create_directories(folder);

    script.fileChooserFolders.clear();
    script.files.push_back(folder / c.file);
    c.open();
    ASSERT_EQ(script.fileChooserFolders.size(), 1u);
    EXPECT_NE(script.fileChooserFolders.front(), folder) << "the first chooser had no folder of its kind yet";

    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveChangesNow(state, reporter));
    EXPECT_EQ(dir.Read("tarvo-options.txt").rfind("# kept by another tool\r\n", 0), 0u);
    EXPECT_EQ(FolderLines(), std::vector<std::string>{std::string(c.line) + folder.string()});

    Restart();
    c.open();  // nothing chosen this time
    ASSERT_EQ(script.fileChooserFolders.size(), 2u);
    EXPECT_EQ(script.fileChooserFolders.back(), folder);
    if (ResultWindow* window = panel->Result()) window->close();
  }
}

// The two log choosers share their folder; a folder that is gone is passed over for the usual one.
TEST_F(ChooserFoldersTest, BothLogChoosersShareTheirFolderAndAFolderThatIsGoneIsPassedOver) {
  Load(test::Warriors(6));
  Start();
  const std::filesystem::path folder = dir / "logs of the raid";
  std::filesystem::create_directories(folder);
  dir.Write("logs of the raid/eqlog.txt", "");
  script.files.push_back(folder / "eqlog.txt");
  ClickMemberButton(1026);
  test::ClickThroughWindow(Page<QPushButton>(1040));  // ログ追従: cancelled
  ASSERT_EQ(script.fileChooserFolders.size(), 2u);
  EXPECT_EQ(script.fileChooserFolders[1], folder);

  std::filesystem::remove_all(folder);
  test::ClickThroughWindow(Page<QPushButton>(1040));
  ASSERT_EQ(script.fileChooserFolders.size(), 3u);
  EXPECT_NE(script.fileChooserFolders[2], folder);
  EXPECT_FALSE(script.fileChooserFolders[2].empty());
}

}  // namespace
}  // namespace tarvo
