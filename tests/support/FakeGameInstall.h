// A game install in a temporary folder, where this system looks for the game first: under the Wine
// prefix on Linux ($WINEPREFIX), under the public profile on Windows (%PUBLIC%). The variable comes
// back as it was when the fake goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace tarvo::test {

class FakeGameInstall {
 public:
#ifdef _WIN32
  static constexpr const char* kVariable = "PUBLIC";
#else
  static constexpr const char* kVariable = "WINEPREFIX";
#endif

  // With `withLogs`, the install has its Logs folder.
  explicit FakeGameInstall(bool withLogs) {
    if (const char* old = std::getenv(kVariable)) previous_ = old;
    Set(root_.Path().string());
    std::filesystem::create_directories(withLogs ? LogsFolder() : LogsFolder().parent_path());
  }
  ~FakeGameInstall() {
    if (previous_) {
      Set(*previous_);
    } else {
      Unset();
    }
  }
  FakeGameInstall(const FakeGameInstall&) = delete;
  FakeGameInstall& operator=(const FakeGameInstall&) = delete;

  std::filesystem::path LogsFolder() const {
#ifdef _WIN32
    std::filesystem::path profile = root_.Path();
#else
    std::filesystem::path profile = root_.Path() / "drive_c" / "users" / "Public";
#endif
    return profile / "Daybreak Game Company" / "Installed Games" / "EverQuest" / "Logs";
  }

 private:
  static void Set(const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(kVariable, value.c_str());
#else
    ::setenv(kVariable, value.c_str(), 1);
#endif
  }
  static void Unset() {
#ifdef _WIN32
    ::_putenv_s(kVariable, "");
#else
    ::unsetenv(kVariable);
#endif
  }

  TempDir root_;
  std::optional<std::string> previous_;
};

}  // namespace tarvo::test
