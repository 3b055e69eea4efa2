// Where the game keeps its chat logs: the Logs folder of an EverQuest install in one of its usual
// places, so that a log chooser can open there.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace tarvo {

// The usual install folders of the game on this system, most likely first
// (GameLogFolderPosix.cpp: inside the Wine prefix; GameLogFolderWindows.cpp).
std::vector<std::filesystem::path> GameInstallCandidates();

// The Logs folder of the first candidate that has one.
std::optional<std::filesystem::path> FirstGameLogFolder(const std::vector<std::filesystem::path>& installs);

inline std::optional<std::filesystem::path> FindGameLogFolder() {
  return FirstGameLogFolder(GameInstallCandidates());
}

// The game's install folders under the public profile (the launcher's default) and under a
// program files folder (older installs), for the lists above.
std::vector<std::filesystem::path> InstallsUnderPublic(const std::filesystem::path& publicProfile);
std::vector<std::filesystem::path> InstallsUnderProgramFiles(const std::filesystem::path& programFiles);

}  // namespace tarvo
