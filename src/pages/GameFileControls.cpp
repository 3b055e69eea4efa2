// The game's own files read from the member page.
#include "pages/GameFileControls.h"

#include <QPushButton>

#include <system_error>

#include "Messages.h"
#include "data/ChooserFolders.h"
#include "data/OwnSettingsFile.h"
#include "gamefiles/GameLogFolder.h"
#include "gamefiles/GuildImport.h"
#include "gamefiles/RaidGroups.h"
#include "gamefiles/RaidImport.h"
#include "pages/GameFileDialogs.h"
#include "pages/LogFollowControls.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "result/ResultWindow.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

long long Count(const std::vector<std::string>& names) {
  return static_cast<long long>(names.size());
}

// The game's folder above a Logs folder, when it is one.
std::filesystem::path GameFolderAbove(const std::optional<std::filesystem::path>& logs) {
  if (!logs) return {};
  std::filesystem::path folder = logs->parent_path();
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

}  // namespace

GameFileControls::GameFileControls(State& state, ImportRunner runImport, ResultWindowAccess result,
                                   StatusLine status, QWidget* page)
    : QObject(page),
      state_(state),
      page_(page),
      runImport_(std::move(runImport)),
      result_(std::move(result)),
      status_(std::move(status)) {
  // Neither button takes Enter for itself: Enter stays the panel's create groups.
  guild_ = platform::WithControlId(new QPushButton(platform::Shown(msg::kGuildRosterButton), page), 1044);
  guild_->setAutoDefault(false);
  connect(guild_, &QPushButton::clicked, this, &GameFileControls::ImportGuildRoster);
  raid_ = platform::WithControlId(new QPushButton(platform::Shown(msg::kRaidRosterButton), page), 1045);
  raid_->setAutoDefault(false);
  connect(raid_, &QPushButton::clicked, this, &GameFileControls::ImportRaidRoster);
}

// The summary is the one message of a guild import that changed the roster.
void GameFileControls::ImportGuildRoster() {
  GuildImportDialog options(state_, page_);
  if (platform::RunModal(options) != QDialog::Accepted) return;
  std::optional<std::filesystem::path> path = ChooseGameFile(kGuildFileChooserTitle);
  if (!path) return;
  platform::QtReporter reporter(page_);
  GuildImportReport report;
  RosterImportOutcome outcome = RosterImportOutcome::kNotRosterFile;
  runImport_(reporter, [&](const ImportHooks& hooks) {
    outcome = ImportGuildFile(*path, state_, reporter, hooks,
                              GuildImportOptionsForToday(state_.ownSettings.guildStaleDays), &report);
  });
  if (outcome != RosterImportOutcome::kImported) return;
  status_(FormatMessage(msg::kGuildImportStatus,
                        {ImportTimeText(), Count(report.added), Count(report.updated), Count(report.setNg)}),
          report.summary);
}

// After the summary the raid's own groups are shown (unless the officer only wants who came), so the
// officer starts from the raid as it stands.
void GameFileControls::ImportRaidRoster() {
  RaidImportDialog options(state_, page_);
  if (platform::RunModal(options) != QDialog::Accepted) return;
  std::optional<std::filesystem::path> path = ChooseGameFile(kRaidFileChooserTitle);
  if (!path) return;
  platform::QtReporter reporter(page_);
  RaidRoster raid;
  RaidImportReport report;
  RosterImportOutcome outcome = RosterImportOutcome::kNotRosterFile;
  runImport_(reporter, [&](const ImportHooks& hooks) {
    outcome = ImportRaidFile(*path, state_, reporter, hooks, &raid, &report);
  });
  if (outcome != RosterImportOutcome::kImported) return;
  status_(FormatMessage(msg::kRaidImportStatus,
                        {ImportTimeText(), Count(report.markedOk), Count(report.added), Count(report.setNg)}),
          report.summary);
  if (state_.ownSettings.raidShowsGroups) ShowRaidGroups(raid);
}

// An open result takes the raid's groups as one step that can be undone; otherwise the result window
// opens on them.
void GameFileControls::ShowRaidGroups(const RaidRoster& raid) {
  if (ResultWindow* window = state_.resultWindowOpen && result_.open ? result_.open() : nullptr) {
    platform::QtReporter reporter(window);
    window->ApplyEdit([&] { return PlaceRaidGroups(state_, raid, reporter); });
    window->BringForward();
    return;
  }
  platform::QtReporter reporter(page_);
  if (PlaceRaidGroups(state_, raid, reporter) && result_.show) result_.show();
}

// The game writes both files into its own folder: the chooser opens where the last game file was
// chosen, else in the game's folder above the followed log's Logs folder or above the game's own Logs
// folder, else in the data directory.
std::optional<std::filesystem::path> GameFileControls::ChooseGameFile(const char* title) {
  std::filesystem::path folder;
  if (std::optional<std::filesystem::path> last = LastChooserFolder(state_, ChooserKind::kGameFiles)) {
    folder = *last;
  } else if (std::optional<std::filesystem::path> log = FollowedLogPath(state_.ownSettings)) {
    folder = GameFolderAbove(log->parent_path());
  }
  if (folder.empty()) folder = GameFolderAbove(FindGameLogFolder());
  if (folder.empty()) folder = state_.dataDirectory;
  std::optional<std::filesystem::path> path =
      platform::ChooseExistingFile(page_, title, folder, "Text files(*.txt);;All files(*.*)");
  if (path) RememberChooserFolder(state_, ChooserKind::kGameFiles, *path);
  return path;
}

}  // namespace tarvo
