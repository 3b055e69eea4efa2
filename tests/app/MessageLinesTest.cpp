// Message boxes keep the lines their texts bring: the import summary lists ten names a line, and a
// line of names broken again by the box reads as a ragged list. Ctrl+C copies a box's text.
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/Clipboard.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

class MessageLinesTest : public test::UnscriptedShellTest {};

TEST_F(MessageLinesTest, TheImportSummaryShowsEachOfItsLinesWhole) {
  Load(test::Warriors(3));
  panel->Start();
  const QStringList lines = {
      "●以下のメンバーを参加OK状態に変更しました。",
      "",
      "　　Aldric, Quillon, Brynja, Rowena, Hilde, Caelum, Seraphel, Perrin, Dagny, Ivor,",
      "　　Thorvald, Kestrel, Osric, Elowen, Ulric, Ingrid, Faelar, Valka, Zephyra, Wulfric,",
      // Measured in whole pixels this line is as wide as the box made its label, yet it is 486.23.
      "　　Lirael, Beatrix, Maelis, Corvin, Gwendolyn, Norrin, Delphine, Jasper, Tamsin, Emrys,",
      "　　Maelis, Zoltan",
  };
  std::vector<std::pair<QString, qreal>> shown;  // each line and the room the box gives it
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // The label breaks a line that is wider by any fraction of a pixel.
    const QFontMetricsF metrics(label->font());
    for (const QString& line : lines)
      shown.push_back({line, label->width() - metrics.horizontalAdvance(line)});
    test::SaveScreenshot(*box, "import-summary");
    test::ClickThroughWindow(box->button(QMessageBox::Ok));
  });
  platform::ShowMessage(panel.get(), MessageKind::kNotice, lines.join('\n').toStdString());
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(lines.size()));
  for (const auto& [line, room] : shown) EXPECT_GE(room, 0) << line.toStdString();
}

TEST_F(MessageLinesTest, CtrlCCopiesTheTextOfTheBox) {
  Load(test::Warriors(3));
  panel->Start();
  platform::SetClipboardText("before");
  const std::string text = "●以下のメンバーを参加OK状態に変更しました。\n\n　　Aldric, Quillon";
  std::string copied;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    test::PressKeyInWindow(box, Qt::Key_C, Qt::ControlModifier);
    copied = platform::ClipboardText();
    test::ClickThroughWindow(box->button(QMessageBox::Ok));
  });
  platform::ShowMessage(panel.get(), MessageKind::kNotice, text);
  EXPECT_EQ(copied, text);
}

}  // namespace
}  // namespace tarvo
