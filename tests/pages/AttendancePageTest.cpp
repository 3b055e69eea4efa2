// The attendance tab as an officer meets it on the main panel: the table of a hand-written
// attendance.txt, sorting by a title, the shown nights and the night's length, hiding the names outside
// the roster, the CSV file, the warning about damaged records, and the table in a window of its own.
// Clicks and keys go through the windows.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "data/DataStore.h"
#include "logimport/LogImport.h"
#include "pages/AttendancePage.h"
#include "pages/AttendanceWindow.h"
#include "pages/MemberPage.h"
#include "support/RecordingReporter.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using Texts = std::vector<std::string>;

constexpr int kAttendancePage = 132;
constexpr int kAttendanceTab = 3;

// Delta is a member who takes no part and was never present; Zulu was present but is no member.
constexpr const char* kRoster = "WAR\tAlpha:60,1\tBravo:60,1\r\nCLR\tCharlie:60,1\tDelta:60,0\r\n";
// Five nights (the two records of 12/1 lie 2.5 hours apart) and, on line 5, a record that counts
// three names but holds two.
constexpr const char* kRecords =
    "2026-09-20 20:00:00\twho\t2\tAlpha Bravo\r\n"
    "2026-11-01 20:05:00\twho\t2\tAlpha Charlie\r\n"
    "2026-12-01 20:03:00\twho\t2\tAlpha Bravo\r\n"
    "2026-12-01 22:30:00\traid\t1\tCharlie\r\n"
    "2026-12-05 20:00:00\twho\t3\tAlpha Bravo\r\n"
    "2026-12-08 20:00:00\tchannel\t2\tAlpha Charlie\r\n"
    "2026-12-12 21:00:00\twho\t2\tAlpha Zulu\r\n";
constexpr const char* kDamagedLine5 = "出席記録ファイルの壊れた記録 1件を読み飛ばしました（5行目）。";

class AttendancePageTest : public test::ShellTest {
 protected:
  // The panel on its first tab; the shares' windows end at 2026-12-13 23:00.
  void Open(const char* records) {
    if (records != nullptr) dir.Write("attendance.txt", records);
    Load(kRoster);
    panel->Attendance()->SetClock([] { return ToLocalSeconds(CivilDate{2026, 12, 13}, 23, 0, 0); });
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
  }

  void ClickTab(int index) const {
    QTabBar* bar = Control<QTabWidget>(1000)->tabBar();
    QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(panel.get(), bar->tabRect(index).center()));
    EXPECT_EQ(Control<QTabWidget>(1000)->currentIndex(), index);
  }

  template <typename W = QWidget>
  W* Page(int id) const {
    W* widget = PageControl<W>(kAttendancePage, id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }
  QTableView* Table() const { return Page<QTableView>(1050); }
  QModelIndex Cell(int row, int column) const { return Table()->model()->index(row, column); }

  Texts Headers(const QTableView* table = nullptr) const {
    const QAbstractItemModel* model = (table ? table : Table())->model();
    Texts texts;
    for (int c = 0; c < model->columnCount(); ++c)
      texts.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
    return texts;
  }
  Texts Row(int row) const {
    Texts texts;
    for (int c = 0; c < Table()->model()->columnCount(); ++c)
      texts.push_back(Cell(row, c).data().toString().toStdString());
    return texts;
  }
  Texts Names(const QTableView* table = nullptr) const {
    const QAbstractItemModel* model = (table ? table : Table())->model();
    Texts names;
    for (int r = 0; r < model->rowCount(); ++r)
      names.push_back(model->index(r, 0).data().toString().toStdString());
    return names;
  }

  // A click on a column's title, through the window the table stands in.
  void ClickHeader(int column, QTableView* table = nullptr) const {
    QHeaderView* header = (table ? table : Table())->horizontalHeader();
    QWidget* top = header->window();
    QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      header->viewport()->mapTo(top, middle));
  }

  // The columns of `table` that its viewport shows whole.
  static int WholeColumnsInView(const QTableView* table) {
    int whole = 0;
    for (int c = 0; c < table->model()->columnCount(); ++c) {
      const int left = table->columnViewportPosition(c);
      if (left >= 0 && left + table->columnWidth(c) <= table->viewport()->width()) ++whole;
    }
    return whole;
  }

  // The attendance window, opened with its button on the tab.
  AttendanceWindow* OpenWindow() {
    test::ClickThroughWindow(Page<QPushButton>(1056));
    AttendanceWindow* window = panel->Attendance()->Window();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }
  static QTableView* WindowTable(AttendanceWindow* window) {
    return platform::FindControl<QTableView>(window, 1050);
  }

  // The program started again on the same data directory.
  void Restart() {
    panel.reset();
    state = State();
    Open(kRecords);
  }

  std::string SavedOwnSettings() {
    test::RecordingReporter reporter;
    EXPECT_TRUE(SaveChangesNow(state, reporter));
    return dir.Read("tarvo-options.txt");
  }
};

TEST_F(AttendancePageTest, ShowsEachNightNewestFirstWithTheSharesAsNumbersAndBars) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(Headers(), (Texts{"Name", "30日", "60日", "90日", "12/12\n21:00", "12/8\n20:00", "12/1\n20:03",
                              "11/1\n20:05", "9/20\n20:00"}));
  ASSERT_EQ(Table()->model()->rowCount(), 5);
  EXPECT_EQ(Row(0), (Texts{"Alpha", "100%", "100%", "100%", "○", "○", "○", "○", "○"}));
  EXPECT_EQ(Row(1), (Texts{"Bravo", "33%", "25%", "40%", "", "", "○", "", "○"}));
  EXPECT_EQ(Row(2), (Texts{"Charlie", "67%", "75%", "60%", "", "○", "○", "○", ""}));
  EXPECT_EQ(Row(3), (Texts{"Delta", "0%", "0%", "0%", "", "", "", "", ""}));
  EXPECT_EQ(Row(4), (Texts{"Zulu", "33%", "25%", "20%", "○", "", "", "", ""}));
  EXPECT_EQ(Cell(1, 3).data(Qt::ToolTipRole).toString(), "2/5");
  // Zulu is no member and shows greyed; Delta, a member taking no part, does not.
  EXPECT_EQ(Cell(4, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(160, 160, 160));
  EXPECT_FALSE(Cell(3, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(Page<QLabel>(1054)->isVisible());
  EXPECT_TRUE(Page<QPushButton>(1053)->isEnabled());
  // The nights scroll sideways inside the panel.
  EXPECT_TRUE(Table()->horizontalScrollBar()->isVisible());
  test::SaveScreenshot(*panel, "attendance-tab");
}

// The names stay where they are while the keyboard takes the table to its last night and back.
TEST_F(AttendancePageTest, NamesStayInSightWhileTheNightsScroll) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  QTableView* table = Table();
  const QRect names(0, 0, table->frameWidth() + table->columnWidth(0),
                    table->horizontalHeader()->height() + 5 * table->rowHeight(0));
  const QRect shares(names.right() + 1, 0, table->columnWidth(1), names.height());
  QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    table->viewport()->mapTo(panel.get(), table->visualRect(Cell(1, 1)).center()));
  const QImage namesBefore = table->grab(names).toImage();
  const QImage sharesBefore = table->grab(shares).toImage();
  test::PressKeyInWindow(panel.get(), Qt::Key_End);
  EXPECT_EQ(table->currentIndex(), Cell(1, 8));
  EXPECT_EQ(table->horizontalScrollBar()->value(), table->horizontalScrollBar()->maximum());
  EXPECT_NE(table->grab(shares).toImage(), sharesBefore) << "the nights scrolled";
  EXPECT_EQ(table->grab(names).toImage(), namesBefore) << "the names did not";
  test::SaveScreenshot(*panel, "attendance-tab-scrolled");
  // Back to the first night: it comes out from under the names.
  for (int press = 0; press < 4; ++press) test::PressKeyInWindow(panel.get(), Qt::Key_Left);
  EXPECT_EQ(table->currentIndex(), Cell(1, 4));
  EXPECT_GE(table->visualRect(Cell(1, 4)).left(), table->columnWidth(0));
}

// The table is built again each time the tab comes to the front: a column the officer widened stays so.
TEST_F(AttendancePageTest, AShareColumnWidenedByDraggingStaysWideWhenTheTabComesBack) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  QHeaderView* header = Table()->horizontalHeader();
  const int fitted = Table()->columnWidth(1);
  const int fitted60 = Table()->columnWidth(2);
  const QPoint edge = header->mapTo(
      panel.get(),
      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2));
  QWindow* window = panel->windowHandle();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, edge);
  for (int step = 5; step <= 40; step += 5) QTest::mouseMove(window, edge + QPoint(step, 0));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, edge + QPoint(40, 0));
  ASSERT_EQ(Table()->columnWidth(1), fitted + 40);
  ClickTab(0);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(Table()->columnWidth(1), fitted + 40);
  EXPECT_EQ(Table()->columnWidth(2), fitted60) << "the columns left alone keep their fit";
}

TEST_F(AttendancePageTest, ATitleSortsByItsColumnAndTheNextClickTurnsTheOrderRound) {
  struct Click {
    int column;
    Texts names;
    int arrowColumn;
    Qt::SortOrder arrow;
  };
  const Click clicks[] = {
      {1,
       {"Alpha", "Charlie", "Bravo", "Zulu", "Delta"},
       1,
       Qt::DescendingOrder},  // 30日: 100, 67, 33, 33, 0
      {1, {"Delta", "Bravo", "Zulu", "Charlie", "Alpha"}, 1, Qt::AscendingOrder},
      {5, {"Delta", "Bravo", "Zulu", "Charlie", "Alpha"}, 1, Qt::AscendingOrder},  // a night: no sort
      {0, {"Alpha", "Bravo", "Charlie", "Delta", "Zulu"}, 0, Qt::AscendingOrder},
      {0, {"Zulu", "Delta", "Charlie", "Bravo", "Alpha"}, 0, Qt::DescendingOrder},
  };
  Open(kRecords);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), -1);
  Table()->selectRow(1);
  for (const Click& click : clicks) {
    ClickHeader(click.column);
    EXPECT_EQ(Names(), click.names) << "column " << click.column;
    // The selected row moves with Bravo.
    ASSERT_EQ(Table()->selectionModel()->selectedRows(0).size(), 1);
    EXPECT_EQ(Table()->selectionModel()->selectedRows(0).front().data().toString(), "Bravo");
    EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), click.arrowColumn);
    EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorOrder(), click.arrow);
  }
}

TEST_F(AttendancePageTest, AShorterNightSplitsTheEveningAndIsKeptInTheSettings) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  state.ownSettingsChanged = false;
  auto* hours = Page<QSpinBox>(1052);
  EXPECT_EQ(hours->value(), 6);
  test::ClickThroughWindow(hours);
  for (int press = 0; press < 4; ++press) test::PressKeyInWindow(panel.get(), Qt::Key_Down);
  EXPECT_EQ(hours->value(), 2);
  EXPECT_EQ(state.ownSettings.nightHours, 2);
  EXPECT_TRUE(state.ownSettingsChanged);
  // 20:03 and 22:30 of 12/1 are two nights now; Alpha was at the first only.
  EXPECT_EQ(Headers(), (Texts{"Name", "30日", "60日", "90日", "12/12\n21:00", "12/8\n20:00", "12/1\n22:30",
                              "12/1\n20:03", "11/1\n20:05", "9/20\n20:00"}));
  EXPECT_EQ(Row(0), (Texts{"Alpha", "75%", "80%", "83%", "○", "○", "", "○", "○", "○"}));
}

TEST_F(AttendancePageTest, CsvOfTheTableAsShownSortedAndCutToTheLast30Days) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  auto* shown = Page<QComboBox>(1051);
  ASSERT_EQ(shown->count(), 4);
  EXPECT_EQ(shown->currentText(), "全期間");
  shown->setFocus();  // a click would open the list in a window of its own
  test::PressKeyInWindow(panel.get(), Qt::Key_Down);
  EXPECT_EQ(shown->currentText(), "30日");
  EXPECT_EQ(Headers(), (Texts{"Name", "30日", "60日", "90日", "12/12\n21:00", "12/8\n20:00", "12/1\n20:03"}));
  ClickHeader(1);

  script.files.push_back(dir / "attendance.csv");
  test::ClickThroughWindow(Page<QPushButton>(1053));
  EXPECT_EQ(script.fileChooserTitles, std::vector<QString>{"CSV出力"});
  // The columns as the table has them: the shares, then the nights newest first.
  EXPECT_EQ(dir.Read("attendance.csv"),
            "Name,30d,60d,90d,2026-12-12 21:00,2026-12-08 20:00,2026-12-01 20:03\r\n"
            "Alpha,100,100,100,1,1,1\r\n"
            "Charlie,67,75,60,0,1,1\r\n"
            "Bravo,33,25,40,0,0,1\r\n"
            "Zulu,33,25,20,1,0,0\r\n"
            "Delta,0,0,0,0,0,0\r\n");
  EXPECT_EQ(script.MessageTexts(), Texts{kDamagedLine5});
}

// Zulu, present once but no member, goes from the table and the CSV; the choice outlives a restart.
TEST_F(AttendancePageTest, NamesOutsideTheRosterCanBeHiddenFromTheTableAndTheCsvAlsoAfterARestart) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  state.ownSettingsChanged = false;
  auto* hide = Page<QCheckBox>(1055);
  EXPECT_EQ(hide->text(), "名簿にない名前を隠す");
  EXPECT_FALSE(hide->isChecked());
  ClickHeader(1);
  EXPECT_EQ(Names(), (Texts{"Alpha", "Charlie", "Bravo", "Zulu", "Delta"}));
  EXPECT_EQ(SavedOwnSettings().find("attendance_hide_others"), std::string::npos) << "not written unchanged";

  test::ClickThroughWindow(hide);
  EXPECT_TRUE(hide->isChecked());
  EXPECT_EQ(Names(), (Texts{"Alpha", "Charlie", "Bravo", "Delta"})) << "the sort stays";
  EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), 1);
  EXPECT_TRUE(state.ownSettings.attendanceHidesOthers);
  EXPECT_TRUE(state.ownSettingsChanged);
  script.files.push_back(dir / "attendance.csv");
  test::ClickThroughWindow(Page<QPushButton>(1053));
  EXPECT_EQ(dir.Read("attendance.csv"),
            "Name,30d,60d,90d,2026-12-12 21:00,2026-12-08 20:00,2026-12-01 20:03,2026-11-01 20:05,2026-09-20 "
            "20:00\r\n"
            "Alpha,100,100,100,1,1,1,1,1\r\n"
            "Charlie,67,75,60,0,1,1,1,0\r\n"
            "Bravo,33,25,40,0,0,1,0,1\r\n"
            "Delta,0,0,0,0,0,0,0,0\r\n");
  EXPECT_NE(SavedOwnSettings().find("attendance_hide_others = 1\r\n"), std::string::npos);

  Restart();
  ClickTab(kAttendanceTab);
  EXPECT_TRUE(Page<QCheckBox>(1055)->isChecked());
  EXPECT_EQ(Names(), (Texts{"Alpha", "Bravo", "Charlie", "Delta"}));
  test::ClickThroughWindow(Page<QCheckBox>(1055));
  EXPECT_EQ(Names(), (Texts{"Alpha", "Bravo", "Charlie", "Delta", "Zulu"}));
  EXPECT_NE(SavedOwnSettings().find("attendance_hide_others = 0\r\n"), std::string::npos);
}

// The fixed panel shows a night or two; the window shows them all and is one view over the tab's table:
// its sort, its hidden names, its shown nights and a new record of an import.
TEST_F(AttendancePageTest, TheTableOpensInAWindowOfItsOwnThatFollowsTheTab) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(Page<QPushButton>(1056)->text(), "別ウィンドウで開く");
  EXPECT_LT(WholeColumnsInView(Table()), 9) << "the tab is too narrow for every night";
  AttendanceWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "TARVO - Attendance");
  EXPECT_EQ(window->parentWidget(), nullptr) << "a window of its own, without owner";
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  QTableView* table = WindowTable(window);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Headers(table), (Texts{"Name", "30日", "60日", "90日", "12/12\n21:00", "12/8\n20:00",
                                   "12/1\n20:03", "11/1\n20:05", "9/20\n20:00"}));
  EXPECT_EQ(Names(table), (Texts{"Alpha", "Bravo", "Charlie", "Delta", "Zulu"}));
  EXPECT_EQ(WholeColumnsInView(table), 9) << "every night in sight";
  EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
  test::SaveScreenshot(*window, "attendance-window");

  // A title clicked in the window sorts both; one clicked on the tab too.
  ClickHeader(1, table);
  EXPECT_EQ(Names(table), (Texts{"Alpha", "Charlie", "Bravo", "Zulu", "Delta"}));
  EXPECT_EQ(Names(), (Texts{"Alpha", "Charlie", "Bravo", "Zulu", "Delta"}));
  EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), 1);
  EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), 1);
  ClickHeader(0);
  EXPECT_EQ(Names(table), (Texts{"Alpha", "Bravo", "Charlie", "Delta", "Zulu"}));
  EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), 0);

  // The tab's choices reach the window.
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
  test::ClickThroughWindow(Page<QCheckBox>(1055));
  EXPECT_EQ(Names(table), (Texts{"Alpha", "Bravo", "Charlie", "Delta"}));
  auto* shown = Page<QComboBox>(1051);
  shown->setFocus();
  test::PressKeyInWindow(panel.get(), Qt::Key_Down);
  EXPECT_EQ(Headers(table),
            (Texts{"Name", "30日", "60日", "90日", "12/12\n21:00", "12/8\n20:00", "12/1\n20:03"}));

  // A followed log's record shows in the window while another tab is in front.
  ClickTab(0);
  panel->Members()->RunImportStep([](const ImportHooks& hooks) {
    hooks.onPresent(AttendanceRecord{ToLocalSeconds(CivilDate{2026, 12, 13}, 20, 0, 0), "who", {"Delta"}});
  });
  EXPECT_EQ(Headers(table), (Texts{"Name", "30日", "60日", "90日", "12/13\n20:00", "12/12\n21:00",
                                   "12/8\n20:00", "12/1\n20:03"}));

  test::ClickThroughWindow(platform::FindControl<QPushButton>(window, 2));  // 閉じる
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->Attendance()->Window() == nullptr; }));
}

// The size the officer gives the window and whether it was maximised are kept in tarvo-options.txt;
// opening and closing it unchanged writes nothing.
TEST_F(AttendancePageTest, TheWindowKeepsItsSizeAndWhetherItWasMaximisedAlsoAfterARestart) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  state.ownSettingsChanged = false;
  AttendanceWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  const QSize first = window->size();
  test::PressKeyInWindow(window, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Attendance()->Window() == nullptr; }));
  EXPECT_FALSE(state.ownSettingsChanged) << "a window left as it opened changes no setting";

  window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), first);
  // The officer drags the frame, then maximises the window.
  window->windowHandle()->resize(700, 430);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(700, 430); }));
  EXPECT_EQ(state.ownSettings.attendanceWindowWidth, 700);
  EXPECT_EQ(state.ownSettings.attendanceWindowHeight, 430);
  EXPECT_TRUE(state.ownSettingsChanged);
  window->windowHandle()->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }));
  EXPECT_TRUE(state.ownSettings.attendanceWindowMaximized);
  EXPECT_EQ(state.ownSettings.attendanceWindowWidth, 700) << "the normal size stays";
  test::SaveScreenshot(*window, "attendance-window-maximised");
  test::PressKeyInWindow(window, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Attendance()->Window() == nullptr; }));
  const std::string saved = SavedOwnSettings();
  EXPECT_NE(saved.find("attendance_window_width = 700\r\nattendance_window_height = 430\r\n"
                       "attendance_window_max = 1\r\n"),
            std::string::npos)
      << saved;

  Restart();
  ClickTab(kAttendanceTab);
  window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isMaximized());
  window->windowHandle()->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(700, 430); }))
      << window->width() << "x" << window->height();
  EXPECT_FALSE(state.ownSettings.attendanceWindowMaximized);
}

TEST_F(AttendancePageTest, ACancelledChooserWritesNothingAndAFailedWriteSaysWhere) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  script.messages.clear();
  test::ClickThroughWindow(Page<QPushButton>(1053));  // no answer: cancelled
  EXPECT_EQ(script.fileChooserTitles.size(), 1u);
  EXPECT_TRUE(script.messages.empty());
  EXPECT_FALSE(dir.Exists("attendance.csv"));

  const std::filesystem::path nowhere = dir / "no such folder" / "attendance.csv";
  script.files.push_back(nowhere);
  test::ClickThroughWindow(Page<QPushButton>(1053));
  EXPECT_EQ(script.MessageTexts(), Texts{std::string("出席表CSVファイル（'")
                                             .append(nowhere.string())
                                             .append("'）の書き込みに失敗しました。")});
  EXPECT_EQ(script.messages.front().kind, MessageKind::kWarning);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(AttendancePageTest, TheSameDamageIsSaidOnceAndNewDamageAgain) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(script.MessageTexts(), Texts{kDamagedLine5});
  ClickTab(0);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(script.MessageTexts(), Texts{kDamagedLine5});

  dir.Write("attendance.txt", std::string(kRecords).append("2026-12-13 20:00:00\twho\r\n"));
  ClickTab(0);
  ClickTab(kAttendanceTab);
  EXPECT_EQ(script.MessageTexts(),
            (Texts{kDamagedLine5, "出席記録ファイルの壊れた記録 2件を読み飛ばしました（5, 8行目）。"}));
}

// A followed log imports while the officer watches the attendance tab: its record shows at once.
TEST_F(AttendancePageTest, AnImportWhileTheTabIsInFrontShowsItsRecord) {
  Open(kRecords);
  ClickTab(kAttendanceTab);
  panel->Members()->RunImportStep([](const ImportHooks& hooks) {
    hooks.onPresent(AttendanceRecord{ToLocalSeconds(CivilDate{2026, 12, 13}, 20, 0, 0), "who", {"Delta"}});
  });
  EXPECT_EQ(Headers(), (Texts{"Name", "30日", "60日", "90日", "12/13\n20:00", "12/12\n21:00", "12/8\n20:00",
                              "12/1\n20:03", "11/1\n20:05", "9/20\n20:00"}));
  EXPECT_EQ(Row(3), (Texts{"Delta", "25%", "20%", "17%", "○", "", "", "", "", ""}));
  EXPECT_EQ(script.MessageTexts(), Texts{kDamagedLine5}) << "the same damage is not said again";
}

TEST_F(AttendancePageTest, WithoutRecordsAHintTakesTheTablesPlace) {
  Open(nullptr);
  ClickTab(kAttendanceTab);
  auto* hint = Page<QLabel>(1054);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), "出席記録はまだありません。ログ入力・ログ追従・レイド名簿読込で記録されます。");
  EXPECT_FALSE(Table()->isVisible());
  EXPECT_FALSE(Page<QPushButton>(1053)->isEnabled());
  EXPECT_TRUE(script.messages.empty());
}

}  // namespace
}  // namespace tarvo
