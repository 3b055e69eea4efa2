// A main panel on a data directory, and the means to drive the member page, the member dialog, the
// import options dialog and an open result window.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "Messages.h"
#include "grouping/ResultPlacement.h"
#include "result/ResultWindow.h"
#include "support/ShellFixture.h"
#include "text/MessageFormat.h"

namespace tarvo::test {

inline constexpr int kMemberPage = 101;

// What the member dialog's controls hold.
struct MemberView {
  QString prompt;
  QString classText;
  QString name;
  int levelIndex = -1;
  QString levelText;
  QString account;
};

inline MemberView InspectMemberDialog(QDialog& dialog) {
  MemberView view;
  view.prompt = platform::FindControl<QLabel>(&dialog, 1008)->text();
  view.classText = platform::FindControl<QComboBox>(&dialog, 1013)->currentText();
  view.name = platform::FindControl<QLineEdit>(&dialog, 1016)->text();
  view.levelIndex = platform::FindControl<QComboBox>(&dialog, 1014)->currentIndex();
  view.levelText = platform::FindControl<QComboBox>(&dialog, 1014)->currentText();
  view.account = platform::FindControl<QComboBox>(&dialog, 1015)->currentText();
  return view;
}

inline QStringList Entries(QDialog& dialog, int comboId) {
  auto* combo = platform::FindControl<QComboBox>(&dialog, comboId);
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i));
  return entries;
}

// Chooses the entries and types the texts given (an empty class or level leaves the choice alone).
inline void FillMember(QDialog& dialog, const QString& classText, const QString& name, const QString& level,
                       const QString& account) {
  if (!classText.isEmpty()) {
    auto* classes = platform::FindControl<QComboBox>(&dialog, 1013);
    classes->setCurrentIndex(classes->findText(classText));
  }
  platform::FindControl<QLineEdit>(&dialog, 1016)->setText(name);
  if (!level.isEmpty()) {
    auto* levels = platform::FindControl<QComboBox>(&dialog, 1014);
    levels->setCurrentIndex(levels->findText(level));
  }
  platform::FindControl<QComboBox>(&dialog, 1015)->setEditText(account);
}

inline void PressOk(QDialog& dialog) {
  platform::FindControl<QPushButton>(&dialog, 1)->click();
}

// One cell of the member list, read through its model.
struct ListCell {
  QModelIndex index;
  QString text() const { return index.data().toString(); }
  QBrush foreground() const { return index.data(Qt::ForegroundRole).value<QBrush>(); }
  QBrush background() const { return index.data(Qt::BackgroundRole).value<QBrush>(); }
};

class MemberTest : public ShellTest {
 protected:
  void TearDown() override {
    if (ResultWindow* window = panel ? panel->Result() : nullptr) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The example guild's data directory, copied so that nothing writes into the examples.
  void LoadExampleGuild() {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TARVO_EXAMPLES_DIR) / "guild")) {
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
    }
    RecordingReporter reporter;
    ASSERT_TRUE(LoadAll(state, dir.Path(), reporter));
    panel = std::make_unique<MainPanel>(state, seeds, fatal);
  }

  template <typename W = QWidget>
  W* Page(int id) const {
    W* widget = PageControl<W>(kMemberPage, id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }

  QTableView* List() const { return Page<QTableView>(1006); }
  ListCell Item(int row, int column) const { return {List()->model()->index(row, column)}; }
  int RowCount() const { return List()->model()->rowCount(); }
  QString HeaderText(int column) const {
    return List()->model()->headerData(column, Qt::Horizontal).toString();
  }
  void Click(int id) const { Page<QPushButton>(id)->click(); }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < RowCount(); ++row) texts.push_back(Item(row, column).text().toStdString());
    return texts;
  }
  std::vector<std::string> Names() const { return Column(2); }

  int RowOf(const std::string& name) const {
    std::vector<std::string> names = Names();
    for (std::size_t row = 0; row < names.size(); ++row) {
      if (names[row] == name) return static_cast<int>(row);
    }
    ADD_FAILURE() << name << " is not listed";
    return -1;
  }

  // Selects exactly the rows of these members.
  void Select(const std::vector<std::string>& names) const {
    List()->clearSelection();
    for (const std::string& name : names) {
      List()->selectionModel()->select(List()->model()->index(RowOf(name), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> names;
    for (const QModelIndex& index : List()->selectionModel()->selectedRows(2)) {
      names.push_back(index.data().toString().toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  const Member* MemberNamed(const std::string& name) const {
    for (const Member& m : state.members) {
      if (m.name == name) return &m;
    }
    return nullptr;
  }

  std::string CountText() const { return Page<QLabel>(1014)->text().toStdString(); }

  // A mouse click on the column's header, on the panel as shown.
  void ClickHeader(int column) const {
    if (!panel->isVisible()) {
      panel->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    QHeaderView* header = List()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
  }

  // Opens the result window: 0 at random, 1 everyone in the Solo area.
  ResultWindow* OpenResult(int rule) {
    state.selectedRuleIndex = rule;
    panel->CreateGroups();
    EXPECT_TRUE(state.resultWindowOpen);
    return panel->Result();
  }

  const ResultSlot& SlotAt(int group, int slot) const {
    return state.result.groups[static_cast<std::size_t>(group)].slots[static_cast<std::size_t>(slot)];
  }
  // The member a cell holds, found through its member index ("" for a vacant cell); the cell's label
  // must name that member.
  std::string CellMember(int group, int slot) const {
    const ResultSlot& cell = SlotAt(group, slot);
    if (cell.label.Empty()) return "";
    const Member& member = state.members.at(static_cast<std::size_t>(cell.memberIndex));
    EXPECT_EQ(cell.label.View(), MemberLabel(member)) << "cell " << group << "/" << slot;
    return member.name.Str();
  }
  std::vector<std::string> GroupMembers(int group) const {
    std::vector<std::string> names;
    for (int s = 0; s < kSlotsPerGroup; ++s) names.push_back(CellMember(group, s));
    return names;
  }
  int Solo() const { return state.groupCapacity; }

  // Every occupied cell points at the member its label names.
  void ExpectCellsFollowTheirMembers() const {
    for (int g = 0; g < 2 * state.groupCapacity; ++g) {
      for (int s = 0; s < kSlotsPerGroup; ++s) CellMember(g, s);
    }
  }
};

}  // namespace tarvo::test
