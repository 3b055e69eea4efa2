// The attendance table model over a table made by hand: cell and title texts, tooltips, the greyed
// rows, the bar's percentage, and a sort that outlives a new table.
#include <QBrush>
#include <QColor>

#include <gtest/gtest.h>

#include "pages/AttendanceTableModel.h"

namespace tarvo {
namespace {

using Texts = std::vector<std::string>;

// Builds a local timestamp from a civil date and an hour and minute; the seconds are always zero.
LocalSeconds At(int year, int month, int day, int hour, int minute) {
  return ToLocalSeconds(CivilDate{year, month, day}, hour, minute, 0);
}

// A row whose nights the table keeps in its store, as a built table does.
AttendanceRow Row(AttendanceTableStore& store, const char* name, bool member, int order,
                  std::vector<std::uint8_t> present) {
  AttendanceRow row;
  row.name = name;
  row.member = member;
  row.order = order;
  // Nights are stored as indices into the vector passed in, not as dates. The span covers only
  // what this call pushes: Abc {1, 0} adds night 0 and Xyz {0, 1} adds night 1, so each row sees
  // one entry.
  const std::size_t first = store.presences.size();
  for (std::size_t night = 0; night < present.size(); ++night) {
    if (present[night] != 0) store.presences.push_back(static_cast<int>(night));
  }
  // The span points into store.presences, so the vector must not reallocate while rows hold it.
  row.presentNights = std::span<const int>(store.presences).subspan(first);
  return row;
}

class AttendanceTableModelTest : public testing::Test {
 protected:
  AttendanceTableModelTest() : model_(nullptr) {
    table_.nights = {{At(2026, 3, 5, 20, 0), At(2026, 3, 5, 23, 15), 2},
                     {At(2026, 10, 31, 21, 7), At(2026, 10, 31, 21, 7), 1}};
    auto store = std::make_shared<AttendanceTableStore>();
    // Two rows push at most two nights each, so four slots keep every span valid.
    store->presences.reserve(4);  // the rows point into it
    table_.rows = {Row(*store, "Abc", true, 0, {1, 0}), Row(*store, "Xyz", false, 1, {0, 1})};
    table_.store = std::move(store);
    // The 30 days hold no night; the 60 days the second; the 90 days both.
    table_.rows[0].shares = {{{0, 0}, {0, 1}, {1, 2}}};
    table_.rows[1].shares = {{{0, 0}, {1, 1}, {1, 2}}};
    // The table is complete before the model sees it, shares included.
    model_.SetTable(table_);
  }

  // Reads one column top to bottom in the given role; a cell with no value for that role reads as
  // an empty string.
  Texts Column(int column, int role) const {
    Texts texts;
    for (int row = 0; row < model_.rowCount(); ++row)
      texts.push_back(model_.index(row, column).data(role).toString().toStdString());
    return texts;
  }
  Texts Headers(int role) const {
    Texts texts;
    for (int c = 0; c < model_.columnCount(); ++c)
      texts.push_back(model_.headerData(c, Qt::Horizontal, role).toString().toStdString());
    return texts;
  }

  AttendanceTable table_;
  AttendanceTableModel model_;
};

TEST_F(AttendanceTableModelTest, CellsTitlesAndTooltips) {
  ASSERT_EQ(model_.columnCount(), 6);
  // Night columns follow the fixed columns newest first, so night 1 (10/31) sits in column 4 and
  // night 0 (3/5) in column 5.
  EXPECT_EQ(Headers(Qt::DisplayRole), (Texts{"Name", "30日", "60日", "90日", "10/31\n21:07", "3/5\n20:00"}));
  EXPECT_EQ(Headers(Qt::ToolTipRole),
            (Texts{"", "", "", "", "2026-10-31 21:07 〜 21:07", "2026-03-05 20:00 〜 23:15"}));
  struct Case {
    int column;
    Texts shown;
    Texts tips;
  } cases[] = {
      {0, {"Abc", "Xyz"}, {"", ""}},
      {1, {"-", "-"}, {"0/0", "0/0"}},
      {2, {"0%", "100%"}, {"0/1", "1/1"}},
      {3, {"50%", "50%"}, {"1/2", "1/2"}},
      {4, {"", "○"}, {"", ""}},
      {5, {"○", ""}, {"", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Column(c.column, Qt::DisplayRole), c.shown) << "column " << c.column;
    EXPECT_EQ(Column(c.column, Qt::ToolTipRole), c.tips) << "column " << c.column;
  }
}

TEST_F(AttendanceTableModelTest, TheBarsPercentageAndTheGreyOfNamesOutsideTheRoster) {
  // The 30-day cell has no nights, so it has no percent at all rather than zero.
  EXPECT_FALSE(model_.index(0, 1).data(AttendanceTableModel::kPercentRole).isValid());
  EXPECT_EQ(model_.index(0, 2).data(AttendanceTableModel::kPercentRole), QVariant(0));
  EXPECT_EQ(model_.index(1, 2).data(AttendanceTableModel::kPercentRole), QVariant(100));
  for (int column = 0; column < model_.columnCount(); ++column) {
    EXPECT_FALSE(model_.index(0, column).data(Qt::ForegroundRole).isValid()) << column;
    // Xyz is not a member, so each of its cells is grey; member Abc keeps the default colour.
    EXPECT_EQ(model_.index(1, column).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(160, 160, 160))
        << column;
  }
}

TEST_F(AttendanceTableModelTest, ANewTableKeepsTheSort) {
  // With true, names run from Z to A.
  model_.Sort(AttendanceSortKey::kName, true);
  EXPECT_EQ(Column(0, Qt::DisplayRole), (Texts{"Xyz", "Abc"}));
  // Setting the same table again must apply the kept sort, not the table's own row order.
  model_.SetTable(table_);
  EXPECT_EQ(Column(0, Qt::DisplayRole), (Texts{"Xyz", "Abc"}));
  EXPECT_EQ(model_.Shown().rows.front().name, "Xyz");
  model_.Sort(AttendanceSortKey::kOrder, false);
  EXPECT_EQ(Column(0, Qt::DisplayRole), (Texts{"Abc", "Xyz"}));
}

}  // namespace
}  // namespace tarvo
