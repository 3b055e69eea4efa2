// Where the game keeps its chat logs.
#include "gamefiles/GameLogFolder.h"

#include <system_error>

namespace tarvo {

// Candidates are tried in the given order. When is_directory fails, error is set and the path
// counts as having no Logs folder, so the search moves on to the next one.
std::optional<std::filesystem::path> FirstGameLogFolder(const std::vector<std::filesystem::path>& installs) {
  for (const std::filesystem::path& install : installs) {
    std::error_code error;
    std::filesystem::path logs = install / "Logs";
    if (std::filesystem::is_directory(logs, error)) return logs;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> InstallsUnderPublic(const std::filesystem::path& publicProfile) {
  return {publicProfile / "Daybreak Game Company" / "Installed Games" / "EverQuest"};
}

// Four layouts under one program files folder, in a fixed order that FirstGameLogFolder keeps
// while searching.
std::vector<std::filesystem::path> InstallsUnderProgramFiles(const std::filesystem::path& programFiles) {
  return {programFiles / "Daybreak Game Company" / "Installed Games" / "EverQuest",
          programFiles / "Sony" / "EverQuest",
          programFiles / "Steam" / "steamapps" / "common" / "Everquest F2P", programFiles / "EverQuest"};
}

}  // namespace tarvo
