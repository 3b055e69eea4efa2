// Following the chat log from the member page: the "ログ追従" toggle and a one-line status. The
// officer chooses the log once; from then on every player list the game completes is imported as
// "ログ入力" would import it, without a click and without a message box in the way. The chosen log
// and whether following was on are kept in the data directory's settings of our own.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "logimport/LogFollower.h"
#include "pages/MiddleElidedButton.h"

class QPushButton;
class QWidget;

namespace tarvo {

// Where a log chooser opens: the folder a log was last chosen in, else the followed log's folder, else
// the game's own Logs folder; nothing when there is none of them.
std::optional<std::filesystem::path> LogChooserFolder(const State& state);

// The time of day an import's line on the status shows ("HH:mm:ss").
std::string ImportTimeText();

// The toggle and the status are widgets of `page`, which places them.
class LogFollowControls : public QObject {
 public:
  // Runs one import step with the hooks that keep the member list and an open result window in step.
  using ImportRunner = std::function<void(const std::function<void(const ImportHooks&)>& step)>;
  // Whether an import must wait: a modal dialog is open or a member is being dragged in the grid.
  using BusyCheck = std::function<bool()>;

  LogFollowControls(State& state, ImportRunner runImport, BusyCheck busy, QWidget* page);
  ~LogFollowControls() override;

  // Follows the log the settings name when following was on at the last exit.
  void ResumeFromSettings();

  // Reads what the game appended, unless an import must wait; the watcher and the timer call it.
  void PollNow();

  bool Following() const { return follower_ != nullptr; }
  QPushButton* Toggle() const { return toggle_; }
  MiddleElidedButton* Status() const { return status_; }
  // The summary of the last import, as the officer sees it on a click on the status (UTF-8).
  const std::string& LastSummary() const { return lastSummary_; }

  // Every import says on the status line when it ran and what it did, whether it came from the
  // followed log or from a button: a list of the log, or `status` with its `summary` (both UTF-8).
  void ShowImported(const ImportReport& report);
  void ShowImported(std::string_view status, std::string_view summary);

 private:
  void OnToggled(bool on);
  bool StartFollowing(const std::filesystem::path& log);
  void StopFollowing(std::string_view why);
  void Watch();
  void Handle(const std::vector<FollowEvent>& events);
  void ShowStatus(const QString& text);
  void ShowLastSummary();

  State& state_;
  QWidget* page_;
  ImportRunner runImport_;
  BusyCheck busy_;
  QPushButton* toggle_;
  MiddleElidedButton* status_;
  QFileSystemWatcher watcher_;
  QTimer poll_;
  std::unique_ptr<LogFollower> follower_;
  std::string lastSummary_;
  bool polling_ = false;
};

}  // namespace tarvo
