// The import options dialog that comes before every log import: which members the import sets NG,
// whether it adds unknown players and of which guild, and whether channel lists count.
#pragma once

#include <QDialog>

#include <string_view>

#include "data/DataModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tarvo {

inline constexpr const char* kImportOptionsCaption = "TARVO - Import Log";
// The title of the file chooser that follows the dialog.
inline constexpr const char* kLogFileChooserTitle = "TARVO - Log Import";

// A check box stores its setting at the click, and Cancel leaves it stored; the guild name is stored
// only by OK. Accepted means the import goes ahead.
class ImportOptionsDialog : public QDialog {
 public:
  ImportOptionsDialog(State& state, QWidget* parent);

 private:
  QCheckBox* FlagBox(int id, std::string_view text, std::uint8_t Settings::*flag);
  void UpdateGuildControls();
  void TryAccept();

  State& state_;
  QCheckBox* addPlayers_;
  QCheckBox* guildOnly_;
  QLabel* guildLabel_;
  QLineEdit* guildEdit_;
};

}  // namespace tarvo
