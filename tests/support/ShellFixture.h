// A loaded data directory and a main panel on it, with scripted answers for every modal window.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <cstdlib>
#include <memory>

#include "app/MainPanel.h"
#include "data/DataStore.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo::test {

class AbortingFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { std::abort(); }
};

// The real modal windows show: for tests that drive them through the window system.
class UnscriptedShellTest : public testing::Test {
 protected:
  // Writes the data files (the shipped class file and the given roster and options) and loads them.
  void Load(const std::string& roster, const std::string& options = "") {
    dir.Write("eqcls.txt", ShippedClassFile());
    dir.Write("eqrule.txt", "Raid\traid.txt\r\nRaid2\traid2.txt\r\n");
    dir.Write("raid.txt", "G1\tWAR\tCLR\t\t\t\t\t\r\n");
    dir.Write("raid2.txt", "G1\tBRD\t\t\t\t\t\t\r\n");
    dir.Write("tarvo.txt", roster);
    if (!options.empty()) dir.Write("eqdef.txt", options);
    RecordingReporter loadReporter;
    ASSERT_TRUE(LoadAll(state, dir.Path(), loadReporter));
    panel = std::make_unique<MainPanel>(state, seeds, fatal);
    panel->onGroupsCreated = [this] { ++groupsCreated; };
  }

  template <typename W = QWidget>
  W* Control(int id) const {
    W* widget = platform::FindControl<W>(panel.get(), id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }
  template <typename W = QWidget>
  W* PageControl(int page, int id) const {
    return platform::FindControl<W>(platform::FindControl(panel.get(), page), id);
  }

  TempDir dir;
  State state;
  FixedSeed seeds{1};
  AbortingFatalStop fatal;
  std::unique_ptr<MainPanel> panel;
  int groupsCreated = 0;
};

// Every modal window answered by the script.
class ShellTest : public UnscriptedShellTest {
 protected:
  ~ShellTest() override { panel.reset(); }

  platform::ModalScript script;
};

// A roster of `count` warriors named Aa, Ab, ...; all participating unless said otherwise.
inline std::string Warriors(int count, bool participating = true) {
  std::string roster;
  for (int i = 0; i < count; ++i) {
    roster += std::string("WAR\t") + static_cast<char>('A' + i / 26) + static_cast<char>('a' + i % 26) +
              ":60," + (participating ? "1" : "0") + "\r\n";
  }
  return roster;
}

}  // namespace tarvo::test
