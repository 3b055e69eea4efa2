// A main panel on a data directory with rules, and the means to drive the rule page and its editor.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"
#include "support/ShellFixture.h"
#include "text/MessageFormat.h"

namespace tarvo::test {

inline constexpr int kRulePage = 130;
inline constexpr int kFirstSlot = 1131;

// What the editor shows when it opens.
struct EditorView {
  QString caption;
  QString prompt;
  QString name;
  QString fileName;
  bool namesEditable = false;
  std::vector<QString> slots;  // 60, group by group
  QStringList entries;         // of the first slot
};

inline EditorView Inspect(QDialog& editor) {
  EditorView view;
  view.caption = editor.windowTitle();
  view.prompt = platform::FindControl<QLabel>(&editor, 1008)->text();
  auto* name = platform::FindControl<QLineEdit>(&editor, 1016);
  auto* fileName = platform::FindControl<QLineEdit>(&editor, 1017);
  view.name = name->text();
  view.fileName = fileName->text();
  view.namesEditable = name->isEnabled() && fileName->isEnabled();
  for (int id = kFirstSlot; id < kFirstSlot + 60; ++id) {
    view.slots.push_back(platform::FindControl<QComboBox>(&editor, id)->currentText());
  }
  auto* first = platform::FindControl<QComboBox>(&editor, kFirstSlot);
  for (int i = 0; i < first->count(); ++i) view.entries.push_back(first->itemText(i));
  return view;
}

// Chooses `code` in slot `slot` (1 to 6) of group `group` (1 to 10).
inline void SetSlot(QDialog& editor, int group, int slot, const QString& code) {
  auto* combo = platform::FindControl<QComboBox>(&editor, kFirstSlot + (group - 1) * 6 + (slot - 1));
  int entry = combo->findText(code);
  ASSERT_GE(entry, 0) << code.toStdString();
  combo->setCurrentIndex(entry);
}

inline void TypeNames(QDialog& editor, const QString& name, const QString& fileName) {
  platform::FindControl<QLineEdit>(&editor, 1016)->setText(name);
  platform::FindControl<QLineEdit>(&editor, 1017)->setText(fileName);
}

inline void PressOk(QDialog& editor) {
  platform::FindControl<QPushButton>(&editor, 1)->click();
}

inline std::string Formatted(std::string_view pattern, std::string_view text) {
  return FormatMessage(pattern, {text});
}

class RuleTest : public ShellTest {
 protected:
  // The shell's data directory (rules Raid / raid.txt and Raid2 / raid2.txt), then the given files over
  // it, loaded afresh.
  void LoadWith(const std::vector<std::pair<std::string, std::string>>& files,
                const std::string& options = "") {
    Fresh();
    Load(Warriors(3), options);
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
    Fresh();
    RecordingReporter reporter;
    ASSERT_TRUE(LoadAll(state, dir.Path(), reporter))
        << (reporter.shown.empty() ? "" : reporter.shown[0].text);
    panel = std::make_unique<MainPanel>(state, seeds, fatal);
  }

  // The panel holds the state, so it goes first.
  void Fresh() {
    panel.reset();
    state = State();
  }

  template <typename W = QWidget>
  W* Page(int id) const {
    W* widget = PageControl<W>(kRulePage, id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }

  QListWidget* List() const { return Page<QListWidget>(1008); }

  void Select(int row) const { List()->setCurrentRow(row); }

  std::vector<QString> ListedRules() const {
    std::vector<QString> names;
    for (int i = 0; i < List()->count(); ++i) names.push_back(List()->item(i)->text());
    return names;
  }

  std::vector<QString> RuleChoices() const {
    auto* choices = Control<QComboBox>(1013);
    std::vector<QString> texts;
    for (int i = 0; i < choices->count(); ++i) texts.push_back(choices->itemText(i));
    return texts;
  }

  std::set<std::string> FilesOnDisk() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  bool EditButtonsEnabled() const {
    bool edit = Page<QPushButton>(1003)->isEnabled();
    EXPECT_EQ(Page<QPushButton>(1002)->isEnabled(), edit);
    return edit;
  }

  // Opens the editor with `button` and runs `action` in it.
  void WithEditor(int button, std::function<void(QDialog&)> action) {
    script.dialogActions.push_back(std::move(action));
    Page<QPushButton>(button)->click();
  }

  static constexpr const char* kShellCatalogue = "Raid\traid.txt\r\nRaid2\traid2.txt\r\n";
};

}  // namespace tarvo::test
