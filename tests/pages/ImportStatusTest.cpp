// Every import says on the status line under the member list when it ran and what it did, whether the
// followed log brought it or a button: "ログ入力", "ギルド名簿読込" and "レイド名簿読込" as well. A click on
// the line shows the import's summary again.
#include <QRegularExpression>

#include "GameTexts.h"
#include "MemberFixture.h"
#include "pages/LogFollowControls.h"
#include "pages/MemberPage.h"
#include "support/WindowInput.h"

namespace tarvo {
namespace {

using test::DumpLine;
using test::WhoLog;

class ImportStatusTest : public test::MemberTest {
 protected:
  MiddleElidedButton* Status() const { return Page<MiddleElidedButton>(1043); }
};

TEST_F(ImportStatusTest, EveryImportPutsItsTimeAndCountsOnTheStatusLine) {
  const struct Case {
    const char* what;
    int button;
    const char* file;
    std::string content;
    const char* status;  // after the time
  } cases[] = {
      // Aa turns OK, Newbie joins, Ab and Ac are not listed and turn NG.
      {"ログ入力", 1026, "eqlog.txt",
       WhoLog({"[60 Warlord] Aa (Human) <Dawn>", "[50 Warlord] Newbie (Human) <Dawn>"}),
       "/who：参加OK 1人、追加 1人、参加NG 2人"},
      // Aa is now 65, Newbie joins.
      {"ギルド名簿読込", 1044, "guild.txt", DumpLine("Aa", 65) + DumpLine("Newbie", 50),
       "ギルド名簿：追加 1人、更新 1人、参加NG 0人"},
      // Aa turns OK, Zed joins, Ab and Ac are not in the raid and turn NG.
      {"レイド名簿読込", 1045, "raid.txt", "1\tAa\t60\tWarrior\tGroup Leader\r\n1\tZed\t60\tWarrior\t\r\n",
       "レイド名簿：参加OK 1人、追加 1人、参加NG 2人"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel.reset();
    state = State();
    script.messages.clear();
    Load("WAR\tAa:60,0\r\nWAR\tAb:60,1\r\nWAR\tAc:60,1\r\n",
         "lop1 = 1\r\nlop2 = 1\r\nlop2c = 0\r\nLvl_max = 70\r\n");
    panel->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    ASSERT_TRUE(Status()->FullText().isEmpty());

    dir.Write(c.file, c.content);
    script.dialogActions.push_back([](QDialog& dialog) { test::PressOk(dialog); });
    script.files.push_back(dir / c.file);
    test::ClickThroughWindow(Page<QPushButton>(c.button));
    ASSERT_FALSE(script.messages.empty());
    const std::string summary = script.messages.front().text;

    const QString status = Status()->FullText();
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d " + QRegularExpression::escape(c.status) + "$")
                    .match(status)
                    .hasMatch())
        << status.toStdString();
    if (ResultWindow* window = panel->Result()) window->close();
    script.messages.clear();
    test::ClickThroughWindow(Status());
    EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{summary}) << "a click shows the summary again";
  }
}

}  // namespace
}  // namespace tarvo
