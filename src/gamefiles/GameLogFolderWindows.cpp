// The game's usual install folders on Windows, from the system's own folder variables.
#include <cstdlib>

#include "gamefiles/GameLogFolder.h"

namespace tarvo {
namespace {

std::optional<std::filesystem::path> FolderVariable(const wchar_t* name) {
  const wchar_t* value = ::_wgetenv(name);
  if (value == nullptr || *value == L'\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::vector<std::filesystem::path> GameInstallCandidates() {
  std::vector<std::filesystem::path> installs;
  auto add = [&installs](const std::vector<std::filesystem::path>& more) {
    installs.insert(installs.end(), more.begin(), more.end());
  };
  if (auto profile = FolderVariable(L"PUBLIC")) add(InstallsUnderPublic(*profile));
  for (const wchar_t* name : {L"ProgramFiles(x86)", L"ProgramFiles"}) {
    if (auto folder = FolderVariable(name)) add(InstallsUnderProgramFiles(*folder));
  }
  // SystemDrive is "C:", a drive's current folder until the root is named.
  if (auto drive = FolderVariable(L"SystemDrive")) {
    std::filesystem::path root = *drive;
    root += L"\\";
    installs.push_back(root / "EverQuest");
  }
  return installs;
}

}  // namespace tarvo
