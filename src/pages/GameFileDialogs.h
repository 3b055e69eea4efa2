// The small dialogs before reading the game's own files: what the guild dump's import sets NG, and how
// the raid roster's import treats the members it does not list and the players who are not members.
// Accepted means the import goes ahead and the file chooser follows.
#pragma once

#include <QDialog>

#include "data/DataModel.h"

class QCheckBox;
class QSpinBox;

namespace tarvo {

inline constexpr const char* kGuildImportCaption = "TARVO - Import Guild Roster";
inline constexpr const char* kRaidImportCaption = "TARVO - Import Raid Roster";
// The titles of the file choosers that follow the dialogs.
inline constexpr const char* kGuildFileChooserTitle = "TARVO - Guild Roster";
inline constexpr const char* kRaidFileChooserTitle = "TARVO - Raid Roster";

// The stale-days choice is stored by OK alone, since the days are typed.
class GuildImportDialog : public QDialog {
 public:
  GuildImportDialog(State& state, QWidget* parent);

 private:
  void Accept();

  State& state_;
  QCheckBox* staleNg_;
  QSpinBox* staleDays_;
};

// lop1 and lop2 are the log import's own settings and, like there, stored when clicked; so is whether
// the result window shows the raid's groups afterwards.
class RaidImportDialog : public QDialog {
 public:
  RaidImportDialog(State& state, QWidget* parent);
};

}  // namespace tarvo
