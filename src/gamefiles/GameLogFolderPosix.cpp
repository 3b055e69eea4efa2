// The game's usual install folders on Linux: inside the Wine prefix it runs in ($WINEPREFIX, else
// ~/.wine), at the places it takes on Windows.
#include <cstdlib>

#include "gamefiles/GameLogFolder.h"

namespace tarvo {
namespace {

std::optional<std::filesystem::path> WinePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') return prefix;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".wine";
  return std::nullopt;
}

}  // namespace

std::vector<std::filesystem::path> GameInstallCandidates() {
  std::optional<std::filesystem::path> prefix = WinePrefix();
  if (!prefix) return {};
  const std::filesystem::path drive = *prefix / "drive_c";
  std::vector<std::filesystem::path> installs = InstallsUnderPublic(drive / "users" / "Public");
  for (const char* programFiles : {"Program Files (x86)", "Program Files"}) {
    std::vector<std::filesystem::path> more = InstallsUnderProgramFiles(drive / programFiles);
    installs.insert(installs.end(), more.begin(), more.end());
  }
  installs.push_back(drive / "EverQuest");
  return installs;
}

}  // namespace tarvo
