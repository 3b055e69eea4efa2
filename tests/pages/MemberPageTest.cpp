// The member page: the list, its buttons, the roster commands and how they reach an open result window.
#include <QTest>

#include "MemberFixture.h"
#include "data/ClassTable.h"
#include "pages/MemberPage.h"
#include "support/Screenshots.h"

namespace tarvo {
namespace {

using test::MemberTest;
using test::Warriors;

// Text the participation column shows for a member whose participating flag is set; kNg below is
// the text for a cleared flag, and tests build expected columns from flags with these two.
const std::string kOk = "●OK";
const std::string kNg = "×NG";

// Adds Reload, for table-driven tests that need a fresh roster per case, and Flags, which reads
// participation straight from the state rather than from the list.
class MemberPageTest : public MemberTest {
 protected:
  // A fresh panel on another roster, within one test.
  void Reload(const std::string& roster, const std::string& options = "") {
    // Any open result window is closed before the panel is dropped, and the state and recorded
    // messages are then emptied, so each case starts as a first Load does and no message of an
    // earlier case is counted.
    if (ResultWindow* window = panel ? panel->Result() : nullptr) window->close();
    panel.reset();
    state = State();
    script.messages.clear();
    Load(roster, options);
  }

  // Flags come in roster order (state.members), which can differ from the order the list shows
  // after a header click.
  std::vector<int> Flags() const {
    std::vector<int> flags;
    for (const Member& m : state.members) flags.push_back(m.participating);
    return flags;
  }
};

// The example guild checks the list's layout, one row's cells, the colours of a participating and
// a non-participating row, and the count label.
TEST_F(MemberPageTest, ListsTheExampleGuildWithItsColumnsAndColours) {
  LoadExampleGuild();
  QTableView* list = List();
  const char* titles[] = {"参加", "Class", "Name", "Lv.", "Acc."};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(HeaderText(c), titles[c]);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(list->showGrid());
  // The list shows one row per member, with none added or hidden.
  ASSERT_EQ(RowCount(), static_cast<int>(state.members.size()));

  // Aldric's row reads, column by column: the OK mark, class, name, level and account.
  int row = RowOf("Aldric");
  std::vector<std::string> aldric;
  for (int c = 0; c < 5; ++c) aldric.push_back(Item(row, c).text().toStdString());
  EXPECT_EQ(aldric, (std::vector<std::string>{kOk, "WAR", "Aldric", "57", "stormhold"}));
  // Ysolde's level cell shows "?" in place of a number.
  EXPECT_EQ(Item(RowOf("Ysolde"), 3).text(), "?");

  struct Colours {
    const char* name;
    QColor text, background;
  } colours[] = {{"Aldric", QColor(0, 0, 128), QColor(255, 255, 208)},
                 {"Rhosyn", QColor(160, 160, 160), QColor(255, 255, 255)}};
  for (const Colours& c : colours) {
    for (int column = 0; column < 5; ++column) {
      test::ListCell item = Item(RowOf(c.name), column);
      EXPECT_EQ(item.foreground().color(), c.text) << c.name;
      EXPECT_EQ(item.background().color(), c.background) << c.name;
    }
  }
  // The count label reads "participating / total"; for example 5 of 6 participating reads "5 / 6".
  EXPECT_EQ(CountText(),
            std::to_string(CountParticipants(state.members)) + " / " + std::to_string(state.members.size()));

  // Two rows are selected before the screenshot so the picture also shows the selection colours.
  Select({"Aldric", "Quillon"});
  panel->show();
  test::SaveScreenshot(*panel, "member-page");
}

// Five participating warriors plus a cleric loaded with flag 0: the count comes out as 5 of 6 from
// the loaded flags.
TEST_F(MemberPageTest, ParticipatingCountIsRecountedWhenThePageOpens) {
  Load(Warriors(5) + "CLR\tCa:60,0\r\n");
  EXPECT_EQ(state.participatingCount, 5);
  EXPECT_EQ(CountText(), "5 / 6");
}

// Walks the selection from none, to one row, to two rows, and back to none, so the last case
// checks that clearing the selection turns the row buttons off again.
TEST_F(MemberPageTest, ButtonsFollowTheSelection) {
  Load(Warriors(3));
  struct Case {
    std::vector<std::string> selected;
    bool rowButtons;
    bool change;
  } cases[] = {{{}, false, false}, {{"Ab"}, true, true}, {{"Aa", "Ac"}, true, false}, {{}, false, false}};
  for (const Case& c : cases) {
    Select(c.selected);
    for (int id : {1011, 1027, 1013, 1002}) EXPECT_EQ(Page(id)->isEnabled(), c.rowButtons) << id;
    EXPECT_EQ(Page(1003)->isEnabled(), c.change);
    for (int id : {1001, 1028, 1015, 1026}) EXPECT_TRUE(Page(id)->isEnabled()) << id;
  }
}

// One click on 1001 opens the member dialog again after each OK, until a dialog is rejected.
TEST_F(MemberPageTest, AddingRepeatsUntilCancelledAndKeepsTheMembersAdded) {
  Load(Warriors(2));
  std::vector<test::MemberView> views;
  // Each call queues one dialog action that records what the dialog showed on opening, then fills
  // it and presses OK; the strings are captured by value because the action runs later, inside
  // Click.
  auto add = [&](QString classText, QString name, QString level, QString account) {
    script.dialogActions.push_back([&views, classText, name, level, account](QDialog& dialog) {
      views.push_back(test::InspectMemberDialog(dialog));
      test::FillMember(dialog, classText, name, level, account);
      test::PressOk(dialog);
    });
  };
  add("CLR", "Cleric", "60", "");
  add("BRD", "Bard", "不明", "bardacc");
  // The third dialog is only inspected and then rejected, which ends the series without adding
  // anyone.
  script.dialogActions.push_back([&views](QDialog& dialog) {
    views.push_back(test::InspectMemberDialog(dialog));
    dialog.reject();
  });
  Click(1001);

  // Three views mean three dialogs: two accepted and the one rejected.
  ASSERT_EQ(views.size(), 3u);
  // Every dialog opens with the same defaults, class WAR and level 65 with empty name and account,
  // even after the Bard entry was made with BRD, so nothing typed is carried to the next dialog.
  for (const test::MemberView& view : views) {
    EXPECT_EQ(view.prompt, "追加するメンバー情報を設定してください");
    EXPECT_EQ(view.classText, "WAR");
    EXPECT_EQ(view.levelText, "65");
    EXPECT_EQ(view.account, "");
    EXPECT_EQ(view.name, "");
  }
  // Back in class order, the new members participating.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa", "Ab", "Cleric", "Bard"}));
  // Both added members are participating, so the count goes from 2 of 2 to 4 of 4.
  EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(state.participatingCount, 4);
  EXPECT_EQ(CountText(), "4 / 4");
  // A level given as "不明" is stored as 0.
  EXPECT_EQ(MemberNamed("Bard")->level, 0);
  EXPECT_EQ(MemberNamed("Bard")->account.View(), "bardacc");
  EXPECT_TRUE(state.membersChanged);
  EXPECT_TRUE(script.messages.empty());
}

// With Mem_max at 3 and three members loaded, the click shows the roster-full message with 3 and
// opens no dialog.
TEST_F(MemberPageTest, AFullRosterRefusesToAdd) {
  Load(Warriors(3), "Mem_max = 3\r\n");
  script.dialogActions.push_back([](QDialog&) { ADD_FAILURE() << "the member dialog opened"; });
  Click(1001);
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{FormatMessage(msg::kMemberRosterFull, {3})});
  // The queued action is still there, showing the dialog never ran; it is cleared once that has
  // been checked.
  EXPECT_EQ(script.dialogActions.size(), 1u);
  script.dialogActions.clear();
  EXPECT_EQ(state.members.size(), 3u);
}

// Two members under a limit of 3: the one dialog adds a third, and instead of opening another the
// series ends with the roster-full message.
TEST_F(MemberPageTest, TheSeriesStopsWhenTheRosterFillsUp) {
  Load(Warriors(2), "Mem_max = 3\r\n");
  script.dialogActions.push_back([](QDialog& dialog) {
    // Only the name is filled; class, level and account are left empty.
    test::FillMember(dialog, "", "Last", "", "");
    test::PressOk(dialog);
  });
  Click(1001);
  EXPECT_EQ(state.members.size(), 3u);
  EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{FormatMessage(msg::kMemberRosterFull, {3})});
}

// Three participating clerics fill the first three Solo cells of the result opened with
// OpenResult(1).
TEST_F(MemberPageTest, ANewMemberTakesTheFirstFreeSoloCellOfAnOpenResult) {
  Load("CLR\tCa:60,1\tCb:60,1\tCc:60,1\r\n");
  OpenResult(1);
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Ca", "Cb", "Cc", "", "", ""}));
  Select({"Cb"});
  // Turning Cb NG with 1013 empties its cell, cell 1, and leaves Ca and Cc where they were.
  Click(1013);
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Ca", "", "Cc", "", "", ""}));

  script.dialogActions.push_back([](QDialog& dialog) {
    test::FillMember(dialog, "WAR", "Wz", "50", "");
    test::PressOk(dialog);
  });
  // The added member is placed in the first empty Solo cell, cell 1, rather than after Cc.
  Click(1001);
  // The warrior goes to the front of the roster; every cell still finds its member.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wz", "Ca", "Cb", "Cc"}));
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Ca", "Wz", "Cc", "", "", ""}));
  // A cell's label reads name[class](level).
  EXPECT_EQ(SlotAt(Solo(), 1).label.View(), "Wz[WAR](50)");
  EXPECT_TRUE(state.resultWindowOpen);
}

// Cases: by default one selected row is asked about by name and class, several rows share one
// general question, a "no" deletes nothing, and with delf = 0 there is no question at all.
TEST_F(MemberPageTest, DeleteAsksFirstOnlyWhenSetTo) {
  const std::string roster = "WAR\tAa:60,1\tAb:60,0\tAc:60,1\r\n";
  const std::string one = "'Ab' [WAR] をメンバーから削除してもよろしいですか？";
  const std::string many(msg::kConfirmSelectedMembersDelete);
  struct Case {
    const char* options;
    std::vector<std::string> selected;
    bool answer;
    std::vector<std::string> questions;
    std::vector<std::string> remaining;
  } cases[] = {
      {"", {"Ab"}, false, {one}, {"Aa", "Ab", "Ac"}},
      {"", {"Ab"}, true, {one}, {"Aa", "Ac"}},
      {"", {"Aa", "Ac"}, true, {many}, {"Ab"}},
      {"delf = 0\r\n", {"Aa", "Ac"}, false, {}, {"Ab"}},
  };
  for (const Case& c : cases) {
    // Each case reloads the same three warriors, so the deletions of one case do not carry into
    // the next.
    Reload(roster, c.options);
    Select(c.selected);
    // The one queued answer replies to the confirmation, if one is asked.
    script.answers = {c.answer};
    Click(1002);
    EXPECT_EQ(script.MessageTexts(), c.questions);
    // Every message shown is of the question kind.
    for (const auto& message : script.messages) EXPECT_EQ(message.kind, MessageKind::kQuestion);
    EXPECT_EQ(Names(), c.remaining);
    // The roster itself, not only the list, keeps just the remaining members, in the same order.
    std::vector<std::string> kept;
    for (const Member& m : state.members) kept.push_back(m.name.Str());
    EXPECT_EQ(kept, c.remaining);
    EXPECT_EQ(state.participatingCount, CountParticipants(state.members));
    // membersChanged is set only when a member was deleted; the refused case leaves all 3 and the
    // flag clear.
    EXPECT_EQ(state.membersChanged, c.remaining.size() < 3);
    EXPECT_EQ(CountText(),
              std::to_string(state.participatingCount) + " / " + std::to_string(c.remaining.size()));
  }
}

// The member file does not refuse a name twice; each selected row then takes one of them.
TEST_F(MemberPageTest, RowsOfTheSameNameDeleteOneMemberEach) {
  // Two members are both named Aa; with delf = 0 nothing asks before deleting.
  Load("WAR\tAa:60,1\tAa:50,0\tAb:60,1\r\n", "delf = 0\r\n");
  Select({"Ab"});
  // Select picks rows by name and cannot tell the two Aa rows apart, so rows 0 and 1 are added to
  // the selection by index, which at load are the two Aa in roster order.
  List()->selectionModel()->select(List()->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  List()->selectionModel()->select(List()->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Click(1002);
  // Three selected rows delete three members, one each, leaving none.
  EXPECT_TRUE(state.members.empty());
  EXPECT_EQ(state.participatingCount, 0);
  EXPECT_EQ(CountText(), "0 / 0");
}

// Three clerics in Solo cells 0 to 2; delf = 0 deletes Ca without a question.
TEST_F(MemberPageTest, DeletingFromAnOpenResultEmptiesTheCellAndTheOthersFollow) {
  Load("CLR\tCa:60,1\tCb:60,1\tCc:60,1\r\n", "delf = 0\r\n");
  OpenResult(1);
  Select({"Ca"});
  Click(1002);
  // Only Ca's cell empties; Cb and Cc keep their cells and the window stays open with two
  // participants.
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"", "Cb", "Cc", "", "", ""}));
  EXPECT_EQ(state.participatingCount, 2);
  EXPECT_TRUE(state.resultWindowOpen);
}

// Aa is the only participant; deleting it leaves none, and the result window is closed with a
// notice.
TEST_F(MemberPageTest, TheResultWindowClosesWhenNobodyIsLeft) {
  Load("WAR\tAa:60,1\tAb:60,0\r\n", "delf = 0\r\n");
  ResultWindow* window = OpenResult(1);
  Select({"Aa"});
  Click(1002);
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0].text, msg::kClosingResultNoParticipantsRemain);
  EXPECT_EQ(script.messages[0].kind, MessageKind::kNotice);
  // The notice is owned by the result window being closed.
  EXPECT_EQ(script.messages[0].owner, window);
  EXPECT_FALSE(state.resultWindowOpen);

  // All NG speaks of what is about to happen.
  Reload("WAR\tAa:60,1\tAb:60,0\r\n");
  // Same roster again, this time emptied of participants by 1015, the All NG button.
  window = OpenResult(1);
  Click(1015);
  ASSERT_EQ(script.messages.size(), 1u);
  // All NG uses the wording for participants that will not remain, where deletion used the one for
  // participants that do not remain.
  EXPECT_EQ(script.messages[0].text, msg::kClosingResultNoParticipantsWillRemain);
  EXPECT_EQ(script.messages[0].owner, window);
  EXPECT_FALSE(state.resultWindowOpen);
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0}));
  EXPECT_EQ(CountText(), "0 / 2");

  // Turning the last participant NG closes it too.
  Reload("WAR\tAa:60,1\tAb:60,0\r\n");
  // The third way is 1013 on the sole participant, which closes the window with the same notice as
  // deletion.
  OpenResult(1);
  Select({"Aa"});
  Click(1013);
  EXPECT_EQ(script.MessageTexts(),
            std::vector<std::string>{std::string(msg::kClosingResultNoParticipantsRemain)});
  EXPECT_FALSE(state.resultWindowOpen);
}

// With no result window open, All NG sets every flag to NG and shows no message.
TEST_F(MemberPageTest, AllNgWithoutAResultWindowSaysNothing) {
  Load(Warriors(3));
  Click(1015);
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(state.participatingCount, 0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{kNg, kNg, kNg}));
  EXPECT_TRUE(state.membersChanged);
}

// Aa already participates and sits in Solo cell 0; 1028 turns Ab and Ac OK and puts them in the
// next empty cells, in roster order.
TEST_F(MemberPageTest, AllOkPlacesEveryNewParticipantInTheSoloArea) {
  Load("WAR\tAa:60,1\tAb:60,0\tAc:60,0\r\n");
  OpenResult(1);
  Click(1028);
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Aa", "Ab", "Ac", "", "", ""}));
  EXPECT_EQ(state.participatingCount, 3);
  EXPECT_EQ(Column(0), (std::vector<std::string>{kOk, kOk, kOk}));
  EXPECT_EQ(CountText(), "3 / 3");
  EXPECT_TRUE(state.membersChanged);
}

// From flags 1,0,1,0: 1011 flips each selected row (Aa 1 to 0, Ab 0 to 1), 1027 turns them OK,
// 1013 turns them NG.
TEST_F(MemberPageTest, ParticipationButtonsOnTheSelectedRows) {
  const std::string roster = "WAR\tAa:60,1\tAb:60,0\tAc:60,1\tAd:60,0\r\n";
  struct Case {
    int button;
    std::vector<std::string> selected;
    std::vector<int> flags;
  } cases[] = {
      {1011, {"Aa", "Ab"}, {0, 1, 1, 0}}, {1027, {"Aa", "Ab"}, {1, 1, 1, 0}},
      {1013, {"Aa", "Ab"}, {0, 0, 1, 0}}, {1011, {"Ad"}, {1, 0, 1, 1}},
      {1013, {"Ab"}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    // Each case starts from the same four members and flags.
    Reload(roster);
    Select(c.selected);
    Click(c.button);
    EXPECT_EQ(Flags(), c.flags) << c.button;
    int participating = CountParticipants(state.members);
    EXPECT_EQ(state.participatingCount, participating);
    EXPECT_EQ(CountText(), std::to_string(participating) + " / 4");
    std::vector<std::string> texts;
    // The expected participation column is built from the expected flags with kOk and kNg.
    for (int flag : c.flags) texts.push_back(flag ? kOk : kNg);
    EXPECT_EQ(Column(0), texts);
    EXPECT_TRUE(state.membersChanged);
    // One row stays selected; after several the list is built anew with nothing selected.
    EXPECT_EQ(SelectedNames(), c.selected.size() == 1 ? c.selected : std::vector<std::string>{});
  }
}

// Three participating warriors; the double click lands on Ab's name cell.
TEST_F(MemberPageTest, DoubleClickTogglesTheRow) {
  Load(Warriors(3));
  panel->show();
  // The panel must be on screen before mouse events can hit the cell at its real position.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  QRect cell = List()->visualRect(Item(RowOf("Ab"), 2).index);
  // A person's double click: the first click selects the row, the second toggles it.
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  // Only Ab is flipped, from 1 to 0; its mark and its grey text change with it.
  EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Item(RowOf("Ab"), 0).text().toStdString(), kNg);
  EXPECT_EQ(Item(RowOf("Ab"), 0).foreground().color(), QColor(160, 160, 160));
}

// Twelve warriors fill main group 0 of the result opened with OpenResult(0) with six members.
TEST_F(MemberPageTest, TurningNgInsideAMainGroupMovesTheLaterMembersUp) {
  Load(Warriors(12));
  OpenResult(0);
  std::vector<std::string> before = GroupMembers(0);
  ASSERT_EQ(state.result.groups[0].memberCount, 6);
  Select({before[1]});
  // 1011 turns the second member NG; the four after it move up a cell and the last cell empties,
  // so memberCount drops from 6 to 5 and full is 0.
  Click(1011);
  EXPECT_EQ(GroupMembers(0),
            (std::vector<std::string>{before[0], before[2], before[3], before[4], before[5], ""}));
  EXPECT_EQ(state.result.groups[0].memberCount, 5);
  EXPECT_EQ(state.result.groups[0].full, 0);
  // Back to OK, the member enters the Solo area.
  Click(1011);
  // Turned OK again, the member goes to Solo cell 0, and the cell freed at the end of group 0
  // stays empty.
  EXPECT_EQ(CellMember(Solo(), 0), before[1]);
  EXPECT_EQ(GroupMembers(0)[5], "");
}

TEST_F(MemberPageTest, SortingByAColumn) {
  // The roster order is class then entry order, Bob and carl (WAR) before alice and Dave (CLR).
  Load("WAR\tBob:9,1\tcarl:60,0\r\nCLR\talice:65,1\tDave:7,0\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "carl", "alice", "Dave"}));
  // Bob is selected before sorting so each step can check that the selection follows his row.
  Select({"Bob"});
  // Ties may come out in any order, so each step looks at a column whose texts decide the order.
  struct Step {
    int column;
    int shown;
    std::vector<std::string> texts;
  } steps[] = {
      {0, 0, {kOk, kOk, kNg, kNg}},              // the first click on "参加" is descending: OK first
      {2, 2, {"alice", "Bob", "carl", "Dave"}},  // letter case does not count
      {2, 2, {"Dave", "carl", "Bob", "alice"}},
      {3, 3, {"60", "65", "7", "9"}},  // levels sort as text
      {3, 3, {"9", "7", "65", "60"}},
      {1, 1, {"CLR", "CLR", "WAR", "WAR"}},
  };
  for (const Step& step : steps) {
    // A second click on the same header reverses the order, as the repeated steps for columns 2
    // and 3 show.
    ClickHeader(step.column);
    EXPECT_EQ(Column(step.shown), step.texts) << "column " << step.column;
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Bob"});
    // Every row keeps its cells and its colours.
    for (int row = 0; row < RowCount(); ++row) {
      // Each row's member is found by the name in column 2, and every other cell of the row must
      // match that member, so a sort moves whole rows.
      const Member* member = MemberNamed(Item(row, 2).text().toStdString());
      ASSERT_NE(member, nullptr);
      EXPECT_EQ(Item(row, 0).text().toStdString(), member->participating ? kOk : kNg);
      EXPECT_EQ(Item(row, 1).text().toStdString(), member->classCode.Str());
      EXPECT_EQ(Item(row, 3).text(), QString::number(member->level));
      // The background also follows the row's own member, pale yellow for participating, white
      // otherwise.
      EXPECT_EQ(Item(row, 1).background().color(),
                member->participating ? QColor(255, 255, 208) : QColor(255, 255, 255));
    }
  }
  // The roster itself keeps its order; a rebuild shows it again, and the directions stay.
  std::vector<std::string> roster;
  // Sorting changes only the list; the roster in the state keeps its load order.
  for (const Member& m : state.members) roster.push_back(m.name.Str());
  EXPECT_EQ(roster, (std::vector<std::string>{"Bob", "carl", "alice", "Dave"}));
  // A change on two rows rebuilds the list, which comes back in roster order.
  Select({"Bob", "carl"});
  Click(1027);
  EXPECT_EQ(Names(), roster);
  // Column 2 was last sorted descending; one more click after the rebuild gives ascending, so the
  // direction outlived the rebuild.
  ClickHeader(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"alice", "Bob", "carl", "Dave"}));
}

// A level above the highest one offered, left by a lowered limit, is offered at the head of the list,
// so that changing only the account does not lose it.
TEST_F(MemberPageTest, ChangingAMemberAboveTheLevelMaximumKeepsItsLevel) {
  // Lvl_max is 50 while Aa is level 60; Aa-acc loads as name Aa with account acc, and Ca's level
  // is unknown.
  Load("WAR\tAa-acc:60,0\tAb:30,1\r\nCLR\tCa:?,1\r\n", "Lvl_max = 50\r\n");
  struct Case {
    const char* name;
    test::MemberView view;
    int storedLevel;
  } cases[] = {
      {"Aa", {"メンバー情報を変更してください", "WAR", "Aa", 0, "60", "acc"}, 60},
      {"Ab", {"メンバー情報を変更してください", "WAR", "Ab", 20, "30", ""}, 30},
      {"Ca", {"メンバー情報を変更してください", "CLR", "Ca", 50, "不明", ""}, 0},
  };
  for (const Case& c : cases) {
    test::MemberView seen;
    // The dialog is accepted with whatever it first showed, so any change to a stored level could
    // only come from what it offered.
    script.dialogActions.push_back([&seen](QDialog& dialog) {
      seen = test::InspectMemberDialog(dialog);
      test::PressOk(dialog);
    });
    Select({c.name});
    Click(1003);
    EXPECT_EQ(seen.prompt, c.view.prompt);
    EXPECT_EQ(seen.classText, c.view.classText) << c.name;
    EXPECT_EQ(seen.name, c.view.name);
    EXPECT_EQ(seen.levelIndex, c.view.levelIndex) << c.name;
    EXPECT_EQ(seen.levelText, c.view.levelText) << c.name;
    EXPECT_EQ(seen.account, c.view.account);
    // The stored level is the one loaded: Aa keeps 60 above the maximum, and Ca's unknown level
    // stays 0.
    EXPECT_EQ(MemberNamed(c.name)->level, c.storedLevel) << c.name;
  }
  EXPECT_EQ(Item(RowOf("Aa"), 3).text(), "60");
  EXPECT_EQ(MemberNamed("Aa")->participating, 0);  // a change keeps the participation
  EXPECT_EQ(MemberNamed("Aa")->account.View(), "acc");
  EXPECT_TRUE(state.membersChanged);
  EXPECT_TRUE(script.messages.empty());
}

// Three clerics in Solo cells 0 to 2; Cb is changed into the warrior Wb, level 40.
TEST_F(MemberPageTest, AChangedMemberIsRelabelledInAnOpenResult) {
  Load("CLR\tCa:60,1\tCb:60,1\tCc:60,1\r\n");
  OpenResult(1);
  script.dialogActions.push_back([](QDialog& dialog) {
    test::FillMember(dialog, "WAR", "Wb", "40", "");
    test::PressOk(dialog);
  });
  Select({"Cb"});
  Click(1003);
  // The changed member moves to the front of the roster with its new class, but keeps its result
  // cell.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wb", "Ca", "Cc"}));
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Ca", "Wb", "Cc", "", "", ""}));
  EXPECT_EQ(SlotAt(Solo(), 1).label.View(), "Wb[WAR](40)");
  // The cell also takes the class index of WAR in the class table, not only the new label.
  EXPECT_EQ(SlotAt(Solo(), 1).classIndex, FindClass(state.classes, "WAR", 0));

  // A cancelled change leaves everything as it was.
  state.membersChanged = false;
  // No dialog action is queued for this click; afterwards neither the flag nor the roster has
  // changed.
  Select({"Ca"});
  Click(1003);
  EXPECT_FALSE(state.membersChanged);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wb", "Ca", "Cc"}));
}

}  // namespace
}  // namespace tarvo
