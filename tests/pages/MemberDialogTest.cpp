// The member dialog on its own: what it offers, the checks of OK in their order, and what it stores.
#include <QAbstractItemView>

#include "MemberFixture.h"
#include "pages/MemberDialog.h"
#include "support/Screenshots.h"

namespace tarvo {
namespace {

using test::MemberTest;

class MemberDialogTest : public MemberTest {
 protected:
  // The base fixture is built before this member, so `state` already exists when the roster is
  // made over it, and every dialog in a test shares this one roster.
  Roster roster{state};

  // Shows a dialog on the page, fills it and presses OK. Returns whether the dialog closed accepted.
  bool Submit(int member, const QString& name, const QString& account, const QString& classText = "",
              const QString& level = "") {
    // The dialog lives only for this call and is parented to the panel; it is shown so that its
    // visibility after OK can be checked.
    MemberDialog dialog(state, roster, member, panel.get());
    dialog.show();
    test::FillMember(dialog, classText, name, level, account);
    test::PressOk(dialog);
    // An accepted dialog closes, and a refused one stays open for another try, so visibility must
    // be the opposite of acceptance.
    bool accepted = dialog.result() == QDialog::Accepted;
    EXPECT_EQ(dialog.isVisible(), !accepted);
    return accepted;
  }
};

TEST_F(MemberDialogTest, OffersTheClassesLevelsAndAccountsInOrder) {
  // Each tab-separated entry reads as the name, an optional account after the dash, then the level
  // and the flag; the expected lists below follow from this data.
  Load("WAR\tAa-abc:60,1\tAb-ABC:60,1\tAc-Xyz1:60,1\tAd:60,1\r\nCLR\tCa-xyz1:60,1\tCb-Abd:60,1\r\n",
       "Lvl_max = 3\r\n");
  MemberDialog dialog(state, roster, kAddingMember, panel.get());
  EXPECT_EQ(dialog.windowTitle(), "TARVO - Member");
  QStringList classes;
  // Entry 0 of the class table is not offered; the rest follow in table order, with 不明 last.
  for (std::size_t i = 1; i < state.classes.size(); ++i)
    classes.push_back(QString::fromStdString(state.classes[i].code.Str()));
  classes.push_back("不明");
  EXPECT_EQ(test::Entries(dialog, 1013), classes);
  EXPECT_EQ(classes.front(), "WAR");
  // Levels run from Lvl_max down to 1, so 3 gives 3, 2, 1, then 不明.
  EXPECT_EQ(test::Entries(dialog, 1014), (QStringList{"3", "2", "1", "不明"}));
  // Accounts differing only in letter case are offered once, as first met.
  EXPECT_EQ(test::Entries(dialog, 1015), (QStringList{"", "abc", "Xyz1", "Abd"}));
  // In the accounts above, Ab's ABC and Ca's xyz1 repeat abc and Xyz1 in another case and drop
  // out, and Ad has no account. An add dialog preselects the first class and the highest level and
  // leaves the name and account empty.
  test::MemberView view = test::InspectMemberDialog(dialog);
  EXPECT_EQ(view.prompt, "追加するメンバー情報を設定してください");
  EXPECT_EQ(view.classText, "WAR");
  EXPECT_EQ(view.levelText, "3");
  EXPECT_EQ(view.account, "");
  EXPECT_EQ(view.name, "");
  // Only the account list takes typed text; FillMember relies on this when it sets the account's
  // edit text.
  EXPECT_TRUE(platform::FindControl<QComboBox>(&dialog, 1015)->isEditable());
  EXPECT_FALSE(platform::FindControl<QComboBox>(&dialog, 1013)->isEditable());
  // Control 2 is the cancel button, while PressOk clicks control 1.
  EXPECT_EQ(platform::FindControl<QPushButton>(&dialog, 2)->text(), "ｷｬﾝｾﾙ");
  dialog.show();
  test::SaveScreenshot(dialog, "member-dialog-add");
}

// The cases show the order of the checks: an empty name wins over a bad account, and the name's
// letters and its existence win over any account fault. Names and accounts of 16 letters pass,
// while 17 are refused, and full-width letters are refused in both.
TEST_F(MemberDialogTest, ChecksOfOkInTheirOrder) {
  Load("WAR\tAa:60,1\tAb:60,1\r\n");
  struct Case {
    QString name;
    QString account;
    std::string_view refusal;  // empty: accepted
  } cases[] = {
      {"", "", msg::kMemberNameNotEntered},
      {"", "ab-c", msg::kMemberNameNotEntered},
      {"Abcdefghijklmnopq", "", msg::kMemberNameTooLongInput},
      {"Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq", "", msg::kMemberNameTooLongInput},
      {"Ab1", "abcdefghijklmnopq", msg::kMemberNameNotLetters},
      {"Ａｂ", "", msg::kMemberNameNotLetters},
      {"A b", "", msg::kMemberNameNotLetters},
      {"Aa", "ab-c", msg::kMemberNameExists},
      {"Zz", "abcdefghijklmnopq", msg::kAccountNameTooLong},
      {"Zz", "ab-c", msg::kAccountNameNotAlnum},
      {"Zz", "ａｂ", msg::kAccountNameNotAlnum},
      {"aa", "", msg::kMemberNameExists},  // the game's names are one whatever their letter case
      {"AA", "", msg::kMemberNameExists},
      {"Abcdefghijklmnop", "abcdefghijklmnop", {}},
      {"Zy", "Ab12", {}},
  };
  for (const Case& c : cases) {
    // Messages pile up across Submit calls, so each case starts with none and must raise exactly
    // its own.
    script.messages.clear();
    std::size_t before = state.members.size();
    bool accepted = Submit(kAddingMember, c.name, c.account);
    EXPECT_EQ(accepted, c.refusal.empty()) << c.name.toStdString() << " / " << c.account.toStdString();
    if (c.refusal.empty()) {
      EXPECT_TRUE(script.messages.empty());
      EXPECT_EQ(state.members.size(), before + 1);
    } else {
      // A refusal is exactly one warning and leaves the member count as it was.
      EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(c.refusal)});
      EXPECT_EQ(script.messages[0].kind, MessageKind::kWarning);
      EXPECT_EQ(state.members.size(), before);
    }
  }
}

TEST_F(MemberDialogTest, AddingStoresAParticipatingMemberAtTheEnd) {
  // Aa is loaded with flag 0, so the participating count of 1 after the add comes from Zz alone.
  Load("WAR\tAa:60,0\r\n");
  ASSERT_TRUE(Submit(kAddingMember, "Zz", "", "不明", "不明"));
  ASSERT_EQ(state.members.size(), 2u);
  const Member& added = state.members.back();
  EXPECT_EQ(added.name.View(), "Zz");
  EXPECT_EQ(added.classCode.View(), "???");
  EXPECT_EQ(added.level, 0);
  EXPECT_EQ(added.account.View(), "");
  EXPECT_EQ(added.participating, 1);
  EXPECT_EQ(state.participatingCount, 1);

  // The class and level are chosen by their shown text, so this pass needs ENC among the classes
  // and 12 among the levels the dialog offers.
  ASSERT_TRUE(Submit(kAddingMember, "Yy", "acc9", "ENC", "12"));
  EXPECT_EQ(state.members.back().classCode.View(), "ENC");
  EXPECT_EQ(state.members.back().level, 12);
  EXPECT_EQ(state.members.back().account.View(), "acc9");
}

// The officer types the name first: an add dialog opens with the cursor there (and each one after an OK
// is a new dialog, so again).
TEST_F(MemberDialogTest, AddingStartsWithTheCursorInTheName) {
  Load("WAR\tAa:60,1\r\n");
  MemberDialog dialog(state, roster, kAddingMember, panel.get());
  dialog.show();
  // Focus settles only on an active window, so the check waits for activation first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(QApplication::focusWidget(), platform::FindControl<QLineEdit>(&dialog, 1016));
}

TEST_F(MemberDialogTest, ChangingKeepsTheOwnNameFlagAndAccountSpelling) {
  // Ab's account is spelt ABC, while the account list offers only abc; an unedited OK must still
  // store ABC.
  Load("WAR\tAa-abc:60,0\tAb-ABC:55,1\r\n");
  MemberDialog dialog(state, roster, 1, panel.get());
  test::MemberView view = test::InspectMemberDialog(dialog);
  EXPECT_EQ(view.prompt, "メンバー情報を変更してください");
  EXPECT_EQ(view.name, "Ab");
  EXPECT_EQ(view.levelText, "55");
  EXPECT_EQ(view.account, "ABC");
  dialog.show();
  test::SaveScreenshot(dialog, "member-dialog-change");
  test::PressOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(state.members[1].account.View(), "ABC");
  EXPECT_EQ(state.members[1].name.View(), "Ab");
  EXPECT_EQ(state.members[1].level, 55);
  EXPECT_EQ(state.members.size(), 2u);

  // Another member's name is still refused, in any letter case, and the flag of a changed member stays.
  EXPECT_FALSE(Submit(0, "Ab", "abc"));
  // Each refusal keeps the dialog open and adds one message, and the next check counts both.
  EXPECT_FALSE(Submit(0, "aB", "abc"));
  EXPECT_EQ(script.MessageTexts(), (std::vector<std::string>{std::string(msg::kMemberNameExists),
                                                             std::string(msg::kMemberNameExists)}));
  // Renaming member 0 to a free name passes. Its flag stays 0 although its class and level change,
  // and the count stays at the 1 from member 1.
  ASSERT_TRUE(Submit(0, "Renamed", "abc", "CLR", "1"));
  EXPECT_EQ(state.members[0].name.View(), "Renamed");
  EXPECT_EQ(state.members[0].classCode.View(), "CLR");
  EXPECT_EQ(state.members[0].participating, 0);
  EXPECT_EQ(state.participatingCount, 1);
}

TEST_F(MemberDialogTest, TheLevelListOpensNoTallerThanTwentyRows) {
  // Lvl_max 100 gives 101 entries, 100 down to 1 plus 不明; the open popup may show only 19 to 20
  // rows of them.
  Load(test::Warriors(2), "Lvl_max = 100\r\n");
  MemberDialog dialog(state, roster, 0, panel.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* levels = platform::FindControl<QComboBox>(&dialog, 1014);
  ASSERT_EQ(levels->count(), 101);
  levels->showPopup();
  QWidget* popup = levels->view()->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  int row = levels->view()->sizeHintForRow(0);
  EXPECT_LE(levels->view()->viewport()->height(), 20 * row);
  EXPECT_GE(levels->view()->viewport()->height(), 19 * row);
  test::SaveScreenshot(*popup, "member-dialog-levels");
  levels->hidePopup();
}

TEST_F(MemberDialogTest, AFullRosterAddsNothing) {
  // Two members with Mem_max 2 fill the roster, and the refusal's text carries the limit.
  Load(test::Warriors(2), "Mem_max = 2\r\n");
  EXPECT_FALSE(Submit(kAddingMember, "Zz", ""));
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{FormatMessage(msg::kMemberRosterFull, {2})});
  EXPECT_EQ(state.members.size(), 2u);
  // Changing a member of a full roster is fine.
  EXPECT_TRUE(Submit(0, "Zz", ""));
}

}  // namespace
}  // namespace tarvo
