// What every tarvo-cli command shares: the data directory option, the exit statuses and the reporter
// that prints messages to standard error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/DataModel.h"
#include "data/Reporter.h"

namespace CLI {
class App;
}

namespace tarvo::cli {

enum ExitStatus { kExitDone = 0, kExitRefused = 1, kExitNotLoaded = 2 };

struct CommonOptions {
  std::filesystem::path directory = ".";
  std::string language;  // "ja" or "en" for this run; empty: the data directory's setting
};

// Messages go to standard error, one after another, each followed by a line feed. Questions are
// answered No: the tool never asks.
class StderrReporter : public Reporter {
 public:
  bool Show(MessageKind kind, std::string_view text) override;
};

// Passes messages on and remembers whether any was shown, to tell a failed save from a good one.
class NoticingReporter final : public Reporter {
 public:
  explicit NoticingReporter(Reporter& inner) : inner_(inner) {}
  bool Show(MessageKind kind, std::string_view text) override {
    shown_ = true;
    return inner_.Show(kind, text);
  }
  bool Shown() const { return shown_; }

 private:
  Reporter& inner_;
  bool shown_ = false;
};

// LoadAll on the data directory, exactly as the program loads it at start-up. False when it failed
// (or the directory is not one), after the message has been printed.
// Every command starts here, before its first message: --lang, else the data directory's setting.
void UseLanguageOf(const CommonOptions& options);

bool LoadDataDirectory(const CommonOptions& options, State& state, Reporter& reporter);

// Writes the changed files as the program does at exit. False when any write was refused or failed,
// after its message.
bool SaveChangedFiles(State& state, Reporter& reporter);

// Each command adds itself to the tool; its callback stores the exit status.
void AddCheckCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);
void AddGroupCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);
void AddImportCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);
void AddFollowCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);
void AddImportGuildCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);
void AddImportRaidCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);
void AddAttendanceCommand(CLI::App& app, const CommonOptions& options, int& exitStatus);

}  // namespace tarvo::cli
