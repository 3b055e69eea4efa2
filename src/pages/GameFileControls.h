// The game's own files read from the member page: "ギルド名簿読込" (the guild dump) and "レイド名簿読込"
// (the raid roster). Each shows its settings, then the chooser in the folder the game files were last
// found in; its summary comes as a message box and its time and counts go to the status line that
// following the log uses. After a raid roster the raid's own groups are shown.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "logimport/LogImport.h"
#include "pages/ResultWindowAccess.h"

class QPushButton;
class QWidget;

namespace tarvo {

struct RaidRoster;

class GameFileControls : public QObject {
 public:
  // Runs one import with the hooks that keep the member list and an open result window in step; the
  // summary goes to `reporter` as a notice.
  using ImportRunner =
      std::function<void(Reporter& reporter, const std::function<void(const ImportHooks&)>& import)>;
  // Puts an import's line on the status line, with the summary a click on it shows (both UTF-8).
  using StatusLine = std::function<void(std::string_view status, std::string_view summary)>;

  // The buttons are widgets of `page`, which places them.
  GameFileControls(State& state, ImportRunner runImport, ResultWindowAccess result, StatusLine status,
                   QWidget* page);

  QPushButton* GuildButton() const { return guild_; }
  QPushButton* RaidButton() const { return raid_; }

 private:
  void ImportGuildRoster();
  void ImportRaidRoster();
  std::optional<std::filesystem::path> ChooseGameFile(const char* title);
  void ShowRaidGroups(const RaidRoster& raid);

  State& state_;
  QWidget* page_;
  ImportRunner runImport_;
  ResultWindowAccess result_;
  StatusLine status_;
  QPushButton* guild_;
  QPushButton* raid_;
};

}  // namespace tarvo
