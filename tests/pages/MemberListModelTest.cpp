// The member list's table model on its own: the rows and cells it shows for a roster, the colours of
// participation, its sort of the rows, and how the roster's changes reach it.
#include <gtest/gtest.h>

#include <QBrush>
#include <QColor>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/MemberListModel.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

using test::MakeMember;

// A roster of `members` with the model over it; the model goes before the roster it observes.
struct ListOver {
  // The state starts from the shipped class table. The members are swapped in and recounted before
  // the model exists, so the model sees the final roster from the start.
  explicit ListOver(std::vector<Member> members) : state(test::StateWithShippedClasses()), roster(state) {
    state.members = std::move(members);
    roster.Recount();
    model = std::make_unique<MemberListModel>(roster, nullptr);
  }

  std::string Text(int row, int column) const {
    // Reads a cell's display text, as the view would.
    return model->index(row, column).data().toString().toStdString();
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < model->rowCount(); ++row) texts.push_back(Text(row, column));
    return texts;
  }
  std::vector<int> Members() const {
    std::vector<int> members;
    for (int row = 0; row < model->rowCount(); ++row) {
      // kMemberRole holds the roster index that a row shows, which differs from the row once the
      // rows are sorted.
      members.push_back(model->index(row, 0).data(MemberListModel::kMemberRole).toInt());
    }
    return members;
  }

  // The state is declared before the roster that is built over it, and the model, declared last,
  // is destroyed first.
  State state;
  Roster roster;
  std::unique_ptr<MemberListModel> model;
};

TEST(MemberListModelTest, HasOneRowPerMemberAndFiveTitledColumns) {
  struct Case {
    int members;
  };
  // With 0 members the model must still have five columns. index(0, 0) is then invalid, and its
  // row count is 0 either way.
  for (Case c : {Case{0}, Case{1}, Case{3}}) {
    ListOver list(std::vector<Member>(static_cast<std::size_t>(c.members), MakeMember("WAR", "Aa")));
    EXPECT_EQ(list.model->rowCount(), c.members);
    EXPECT_EQ(list.model->columnCount(), 5);
    EXPECT_EQ(list.model->rowCount(list.model->index(0, 0)), 0) << "cells have no children";
  }
  ListOver list({});
  const std::vector<std::string> titles = {"参加", "Class", "Name", "Lv.", "Acc."};
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(list.model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              titles[static_cast<std::size_t>(column)]);
  }
}

TEST(MemberListModelTest, EachColumnShowsItsFieldOfTheMember) {
  struct Case {
    Member member;
    std::vector<std::string> cells;
  };
  // Participation shows as ●OK or ×NG and level 0 as ?. Other levels, even 125, and an empty
  // account show as they are.
  const std::vector<Case> cases = {
      {MakeMember("WAR", "Aldric", 60, true, "main"), {"●OK", "WAR", "Aldric", "60", "main"}},
      {MakeMember("CLR", "Bryn", 7, false, ""), {"×NG", "CLR", "Bryn", "7", ""}},
      {MakeMember("ENC", "Cass", 0, true, "alt"), {"●OK", "ENC", "Cass", "?", "alt"}},
      {MakeMember("???", "Dorn", 125, false, "x"), {"×NG", "???", "Dorn", "125", "x"}},
  };
  for (const Case& c : cases) {
    ListOver list({c.member});
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(list.Text(0, column), c.cells[static_cast<std::size_t>(column)])
          << c.member.name.Str() << " column " << column;
    }
  }
}

TEST(MemberListModelTest, ParticipationColoursTheWholeRow) {
  struct Case {
    bool participating;
    QColor text;
    QColor background;
  };
  // Both colours must hold in each of the five cells, not only in the name.
  for (const Case& c : {Case{true, QColor(0, 0, 128), QColor(255, 255, 208)},
                        Case{false, QColor(160, 160, 160), QColor(255, 255, 255)}}) {
    ListOver list({MakeMember("WAR", "Aa", 60, c.participating)});
    for (int column = 0; column < 5; ++column) {
      QModelIndex cell = list.model->index(0, column);
      EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), c.text) << column;
      EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), c.background) << column;
    }
  }
}

TEST(MemberListModelTest, EveryCellOfARowNamesItsMember) {
  ListOver list({MakeMember("WAR", "Cc"), MakeMember("WAR", "Aa"), MakeMember("WAR", "Bb")});
  // Sorting names ascending turns roster Cc, Aa, Bb (members 0, 1, 2) into rows Aa, Bb, Cc, which
  // show members 1, 2, 0.
  list.model->SortRows(2, true);
  const std::vector<int> memberOfRow = {1, 2, 0};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(list.model->index(row, column).data(MemberListModel::kMemberRole).toInt(),
                memberOfRow[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(list.model->MemberOfRow(row), memberOfRow[static_cast<std::size_t>(row)]);
  }
  // The model gives no icon.
  EXPECT_FALSE(list.model->index(0, 0).data(Qt::DecorationRole).isValid());
}

TEST(MemberListModelTest, SortsRowsByTheColumnsText) {
  struct Case {
    const char* what;
    std::vector<Member> members;
    int column;
    bool ascending;
    std::vector<std::string> names;
  };
  // Levels sort as their shown text, so ascending gives 100, 60, 9, and then level 0, shown as ?,
  // which comes after the digits. The underscore lies between upper and lower case letters, so it
  // sorts first only because letters compare as lower case. Ties keep their order when descending
  // too, so descending is not the ascending order reversed.
  const std::vector<Case> cases = {
      {"letters without regard to case",
       {MakeMember("WAR", "carol"), MakeMember("WAR", "Bob"), MakeMember("WAR", "alice")},
       2,
       true,
       {"alice", "Bob", "carol"}},
      {"descending",
       {MakeMember("WAR", "carol"), MakeMember("WAR", "Bob"), MakeMember("WAR", "alice")},
       2,
       false,
       {"carol", "Bob", "alice"}},
      {"letters compared as lower case, so after the underscore",
       {MakeMember("WAR", "Ann"), MakeMember("WAR", "_Zed")},
       2,
       true,
       {"_Zed", "Ann"}},
      {"a shorter text before the longer one it begins",
       {MakeMember("WAR", "Alice"), MakeMember("WAR", "Al")},
       2,
       true,
       {"Al", "Alice"}},
      {"equal texts keep their order",
       {MakeMember("WAR", "bob"), MakeMember("WAR", "Cy"), MakeMember("WAR", "Bob")},
       2,
       true,
       {"bob", "Bob", "Cy"}},
      {"equal texts keep their order also descending",
       {MakeMember("WAR", "bob"), MakeMember("WAR", "Al"), MakeMember("WAR", "Bob")},
       2,
       false,
       {"bob", "Bob", "Al"}},
      {"levels as the list shows them, text against text",
       {MakeMember("WAR", "L9", 9), MakeMember("WAR", "L60", 60), MakeMember("WAR", "L100", 100),
        MakeMember("WAR", "L0", 0)},
       3,
       true,
       {"L100", "L60", "L9", "L0"}},
      {"classes without regard to case",
       {MakeMember("WAR", "W"), MakeMember("clr", "c"), MakeMember("ENC", "E")},
       1,
       true,
       {"c", "E", "W"}},
      {"an empty account first",
       {MakeMember("WAR", "A", 60, true, "zed"), MakeMember("WAR", "B", 60, true, ""),
        MakeMember("WAR", "C", 60, true, "Main")},
       4,
       true,
       {"B", "C", "A"}},
      {"participation: NG before OK ascending, keeping order within each",
       {MakeMember("WAR", "ok1"), MakeMember("WAR", "ng1", 60, false), MakeMember("WAR", "ok2"),
        MakeMember("WAR", "ng2", 60, false)},
       0,
       true,
       {"ng1", "ng2", "ok1", "ok2"}},
      {"participation: OK before NG descending",
       {MakeMember("WAR", "ng1", 60, false), MakeMember("WAR", "ok1"), MakeMember("WAR", "ng2", 60, false)},
       0,
       false,
       {"ok1", "ng1", "ng2"}},
  };
  // Each case builds a fresh model, so every sort starts from roster order.
  for (const Case& c : cases) {
    ListOver list(c.members);
    list.model->SortRows(c.column, c.ascending);
    EXPECT_EQ(list.Column(2), c.names) << c.what;
  }
}

// A sort starts from the rows as shown, so a second sort keeps the first one's order among its ties.
TEST(MemberListModelTest, ASortKeepsThePreviousSortAmongTies) {
  ListOver list(
      {MakeMember("WAR", "Wb"), MakeMember("CLR", "Cb"), MakeMember("WAR", "Wa"), MakeMember("CLR", "Ca")});
  // After the name sort the rows are Ca, Cb, Wa, Wb. The class sort then ties each CLR and WAR
  // pair and keeps that name order within each. ShowRosterOrder drops both sorts and maps row n
  // back to member n.
  list.model->SortRows(2, true);
  ASSERT_EQ(list.Column(2), (std::vector<std::string>{"Ca", "Cb", "Wa", "Wb"}));
  list.model->SortRows(1, true);
  EXPECT_EQ(list.Column(2), (std::vector<std::string>{"Ca", "Cb", "Wa", "Wb"}));
  list.model->ShowRosterOrder();
  EXPECT_EQ(list.Column(2), (std::vector<std::string>{"Wb", "Cb", "Wa", "Ca"}));
  EXPECT_EQ(list.Members(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(MemberListModelTest, ASortMovesKeptIndexesWithTheirRowsAndResetsNothing) {
  ListOver list({MakeMember("WAR", "Cc"), MakeMember("WAR", "Aa"), MakeMember("WAR", "Bb")});
  // Persistent indexes on Cc's level cell and Bb's class cell must follow their members: rows 0
  // and 2 become rows 2 and 1, with their columns unchanged.
  QPersistentModelIndex cc(list.model->index(0, 3));
  QPersistentModelIndex bb(list.model->index(2, 1));
  // The sort must move rows through one layoutChanged and never reset the model, because a reset
  // would invalidate the persistent indexes.
  QSignalSpy resets(list.model.get(), &QAbstractItemModel::modelReset);
  QSignalSpy layouts(list.model.get(), &QAbstractItemModel::layoutChanged);
  list.model->SortRows(2, true);
  EXPECT_EQ(cc.row(), 2);
  EXPECT_EQ(cc.column(), 3);
  EXPECT_EQ(bb.row(), 1);
  EXPECT_EQ(bb.column(), 1);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(layouts.count(), 1);
}

// A roster change of one member redraws that member's row where the list shows it; a change that adds,
// removes or reorders members shows the roster order anew.
TEST(MemberListModelTest, TheRostersChangesReachTheList) {
  struct Case {
    const char* what;
    std::function<void(Roster&)> change;
    int changedRow;  // the row redrawn; -1: none
    bool reset;
    std::vector<std::string> names;  // the rows afterwards
  };
  const std::vector<Case> cases = {
      {"participation", [](Roster& r) { r.SetParticipation(0, false); }, 2, false, {"Aa", "Bb", "Cc"}},
      {"a toggle", [](Roster& r) { r.ToggleParticipation(1); }, 0, false, {"Aa", "Bb", "Cc"}},
      {"a change", [](Roster& r) { r.Change(2, MakeMember("WAR", "Bx")); }, 1, false, {"Aa", "Bx", "Cc"}},
      {"an unchanged flag", [](Roster& r) { r.SetParticipation(0, true); }, -1, false, {"Aa", "Bb", "Cc"}},
      {"an addition", [](Roster& r) { r.Add(MakeMember("WAR", "Dd")); }, -1, true, {"Cc", "Aa", "Bb", "Dd"}},
      {"a deletion", [](Roster& r) { r.Delete({1}); }, -1, true, {"Cc", "Bb"}},
      {"a sort by class", [](Roster& r) { r.SortByClass(); }, -1, true, {"Bb", "Cc", "Aa"}},
      {"all OK", [](Roster& r) { r.AllOk(); }, -1, true, {"Cc", "Aa", "Bb"}},
      {"all NG", [](Roster& r) { r.AllNg(); }, -1, true, {"Cc", "Aa", "Bb"}},
  };
  for (const Case& c : cases) {
    // Roster Cc, Aa, Bb (members 0, 1, 2) shows as rows Aa, Bb, Cc, so member 0 is row 2, member 1
    // is row 0 and member 2 is row 1; these give each case's changedRow.
    ListOver list({MakeMember("CLR", "Cc"), MakeMember("ENC", "Aa", 60, false), MakeMember("WAR", "Bb")});
    list.model->SortRows(2, true);  // shown: Aa, Bb, Cc
    // The spies start after the sort, so only the signals of the change itself are counted.
    QSignalSpy changed(list.model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(list.model.get(), &QAbstractItemModel::modelReset);
    // A one-member change redraws its row in place without sorting again, and setting a flag to
    // the value it already has emits nothing. AllOk and AllNg reset the list even when the order
    // comes out the same.
    c.change(list.roster);
    EXPECT_EQ(resets.count(), c.reset ? 1 : 0) << c.what;
    EXPECT_EQ(list.Column(2), c.names) << c.what;
    if (c.changedRow < 0) {
      EXPECT_EQ(changed.count(), 0) << c.what;
      continue;
    }
    ASSERT_EQ(changed.count(), 1) << c.what;
    // The signal's first two arguments are the corners of the changed range, which spans columns 0
    // to 4 of the one row.
    auto topLeft = changed.at(0).at(0).value<QModelIndex>();
    auto bottomRight = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(topLeft.row(), c.changedRow) << c.what;
    EXPECT_EQ(bottomRight.row(), c.changedRow) << c.what;
    EXPECT_EQ(topLeft.column(), 0) << c.what;
    EXPECT_EQ(bottomRight.column(), 4) << c.what;
  }
}

TEST(MemberListModelTest, AChangedRowShowsTheNewTextsAndColours) {
  ListOver list({MakeMember("WAR", "Aa", 60, true)});
  list.roster.SetParticipation(0, false);
  EXPECT_EQ(list.Text(0, 0), "×NG");
  EXPECT_EQ(list.model->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(160, 160, 160));
  // Change is given a participating member, yet the row stays ×NG: Change keeps the stored flag
  // and replaces the other fields, and level 0 shows as ?.
  list.roster.Change(0, MakeMember("CLR", "Zz", 0, true, "acc"));
  EXPECT_EQ(list.Column(1), std::vector<std::string>{"CLR"});
  EXPECT_EQ(list.Text(0, 3), "?");
  EXPECT_EQ(list.Text(0, 4), "acc");
  EXPECT_EQ(list.Text(0, 0), "×NG") << "a change keeps the participation";
}

}  // namespace
}  // namespace tarvo
