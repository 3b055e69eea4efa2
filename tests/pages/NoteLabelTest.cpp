// The notes of the panel, the options page and the import options dialog: shown line by line where the
// fixed-width original broke them, with no gaps left where its padding was.
#include <QTest>

#include "MemberFixture.h"
#include "pages/ImportOptionsDialog.h"
#include "pages/NoteLabel.h"
#include "support/Screenshots.h"

namespace tarvo {
namespace {

using test::MemberTest;

struct ShownNote {
  QString text;
  int indent;
};

// Every label of the window that shows a note, by its first characters.
std::vector<ShownNote> NotesIn(QWidget& window) {
  std::vector<ShownNote> notes;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window)) continue;
    EXPECT_FALSE(label->text().contains(QChar(0x3000))) << label->text().toStdString();
    // The window gives every line its whole width.
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    if (label->text().startsWith("※") || label->indent() > 0)
      notes.push_back({label->text(), label->indent()});
  }
  return notes;
}

bool Shows(const std::vector<ShownNote>& notes, const QString& text, bool indented) {
  return std::any_of(notes.begin(), notes.end(), [&](const ShownNote& note) {
    return note.text == text && (note.indent > 0) == indented;
  });
}

class NoteTest : public MemberTest {};

TEST_F(NoteTest, ThePanelAndTheOptionsPageShowTheirNotesLineByLine) {
  Load(test::Warriors(3));
  panel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  std::vector<ShownNote> notes = NotesIn(*panel);
  EXPECT_TRUE(Shows(notes,
                    "※６人で成立できるグループ数\nよりもそのクラスのメンバー数\nが多いクラス、または６人で\n"
                    "成立できなかったグループに\n対しては無効になります",
                    false));
  EXPECT_TRUE(Shows(notes, "※ユーザルールの場合のみ", false));
  qobject_cast<QTabWidget*>(Control(1000))->setCurrentIndex(2);
  notes = NotesIn(*panel);
  EXPECT_TRUE(
      Shows(notes, "※グルーピング結果画面を表示している状態では、\n登録最大数の変更はできません。", false));
  test::SaveScreenshot(*panel, "main-panel-options");
}

TEST_F(NoteTest, TheImportOptionsShowTheirNotesLineByLine) {
  Load(test::Warriors(3));
  ImportOptionsDialog dialog(state, panel.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  std::vector<ShownNote> notes = NotesIn(dialog);
  EXPECT_EQ(notes.size(), 3u);
  EXPECT_TRUE(
      Shows(notes,
            "※下の「チャットチャンネルのプレイヤーも検索」をチェックしている\n"
            "と、最新部分がチャットチャンネルの/List表示部分だった場合、\nギルドの指定は無効になります。",
            false));
  // The second note goes on from the first, indented under its text.
  EXPECT_TRUE(Shows(notes,
                    "また、上の「メンバー未登録のプレイヤー検出時、メンバーとして\n"
                    "自動追加」をチェックしている場合、ANONYMOUSとして追加され\nます。",
                    true));
  EXPECT_TRUE(
      Shows(notes,
            "※ログ中の最新の/who表示部分か、チャットチャンネルの/List表示\n"
            "部分から入力します。このチェックを外した場合は、最新の/who\n表示部分からのみ入力します。",
            false));
  test::SaveScreenshot(dialog, "import-options-notes");
}

TEST(SplitNote, BreaksWherePaddingWasAndKeepsPlainSpaces) {
  struct Case {
    const char* text;
    const char* indent;
    QStringList lines;
  } cases[] = {
      {"※ab　 cd e　　 f", "", {"※ab", "cd e", "f"}},
      {"　 x　y", "　 ", {"x", "y"}},
      {"a b", "", {"a b"}},
      {"a　", "", {"a"}},
  };
  for (const Case& c : cases) {
    NoteText note = SplitNote(QString::fromUtf8(c.text));
    EXPECT_EQ(note.indent, QString::fromUtf8(c.indent)) << c.text;
    EXPECT_EQ(note.lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace tarvo
