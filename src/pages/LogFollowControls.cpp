// Following the chat log from the member page.
#include "pages/LogFollowControls.h"

#include <QPushButton>
#include <QTime>

#include <system_error>

#include "Messages.h"
#include "data/ChooserFolders.h"
#include "data/OwnSettingsFile.h"
#include "data/PathText.h"
#include "gamefiles/GameLogFolder.h"
#include "platform/Controls.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/ShownText.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {

std::optional<std::filesystem::path> LogChooserFolder(const State& state) {
  if (std::optional<std::filesystem::path> last = LastChooserFolder(state, ChooserKind::kLogs)) return last;
  if (std::optional<std::filesystem::path> log = FollowedLogPath(state.ownSettings)) {
    std::error_code error;
    if (std::filesystem::is_directory(log->parent_path(), error)) return log->parent_path();
  }
  return FindGameLogFolder();
}

std::string ImportTimeText() {
  return QTime::currentTime().toString("HH:mm:ss").toStdString();
}

namespace {

// Notifications can be missed (network folders, some emulators), so the log is also looked at
// this often.
constexpr int kPollMilliseconds = 1000;

using platform::Shown;

// The import's own messages (a list that named no member) go to the status line, not to a box.
class StatusReporter final : public Reporter {
 public:
  bool Show(MessageKind, std::string_view text) override {
    last = std::string(text);
    return false;
  }
  std::string last;
};

std::string ImportStatus(const ImportReport& report) {
  std::string_view kind = report.kind == BlockKind::kWho ? msg::kFollowWhoKind : msg::kFollowChannelKind;
  return FormatMessage(
      msg::kFollowImported,
      {ImportTimeText(), kind, static_cast<long long>(report.markedOk.size()),
       static_cast<long long>(report.added.size()), static_cast<long long>(report.setNg.size())});
}

}  // namespace

LogFollowControls::LogFollowControls(State& state, ImportRunner runImport, BusyCheck busy, QWidget* page)
    : QObject(page), state_(state), page_(page), runImport_(std::move(runImport)), busy_(std::move(busy)) {
  toggle_ = platform::WithControlId(new QPushButton(Shown(msg::kFollowLogToggle), page), 1040);
  toggle_->setCheckable(true);
  toggle_->setAutoDefault(false);
  status_ = platform::WithControlId(new MiddleElidedButton(page), 1043);
  status_->setFlat(true);
  status_->setAutoDefault(false);
  status_->setStyleSheet("text-align: left");
  // A long status never widens the panel, which keeps its size: it is cut in the middle, so that the
  // log's file name stays in sight, and the tooltip shows it whole.
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Empty, it is no stop for Tab: there is nothing to read or click yet.
  status_->setFocusPolicy(Qt::NoFocus);

  connect(toggle_, &QPushButton::toggled, this, &LogFollowControls::OnToggled);
  connect(status_, &QPushButton::clicked, this, &LogFollowControls::ShowLastSummary);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollowControls::PollNow);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LogFollowControls::PollNow);
  connect(&poll_, &QTimer::timeout, this, &LogFollowControls::PollNow);
  poll_.setInterval(kPollMilliseconds);
}

LogFollowControls::~LogFollowControls() = default;

void LogFollowControls::ResumeFromSettings() {
  std::optional<std::filesystem::path> log = FollowedLogPath(state_.ownSettings);
  if (!state_.ownSettings.following || !log) return;
  QSignalBlocker quiet(toggle_);
  toggle_->setChecked(StartFollowing(*log));
}

void LogFollowControls::OnToggled(bool on) {
  if (!on) {
    StopFollowing(msg::kFollowStopped);
    return;
  }
  std::filesystem::path folder = LogChooserFolder(state_).value_or(state_.dataDirectory);
  std::optional<std::filesystem::path> log = platform::ChooseExistingFile(
      page_, Shown(msg::kFollowLogChooserTitle), folder, "Text files(*.txt);;All files(*.*)");
  if (log) RememberChooserFolder(state_, ChooserKind::kLogs, *log);
  if (!log || !SetFollowedLog(state_.ownSettings, *log)) {
    if (log) platform::ShowMessage(page_, MessageKind::kWarning, msg::kFollowPathUnusable);
    QSignalBlocker quiet(toggle_);
    toggle_->setChecked(false);
    return;
  }
  state_.ownSettings.following = true;
  state_.ownSettingsChanged = true;
  QSignalBlocker quiet(toggle_);
  toggle_->setChecked(StartFollowing(*log));
}

// The lists already in the log are not imported again: "ログ入力" is there for the latest one.
bool LogFollowControls::StartFollowing(const std::filesystem::path& log) {
  follower_ = std::make_unique<LogFollower>(log);
  StatusReporter reporter;
  std::vector<FollowEvent> events;
  runImport_([&](const ImportHooks& hooks) { events = follower_->Start(state_, reporter, hooks, false); });
  ShowStatus(QString::fromStdString(FormatMessage(msg::kFollowStarted, {PathToUtf8(log)})));
  Watch();
  poll_.start();
  Handle(events);
  return follower_ != nullptr;
}

void LogFollowControls::StopFollowing(std::string_view why) {
  poll_.stop();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  follower_.reset();
  if (state_.ownSettings.following) {
    state_.ownSettings.following = false;
    state_.ownSettingsChanged = true;
  }
  ShowStatus(Shown(why));
  QSignalBlocker quiet(toggle_);
  toggle_->setChecked(false);
}

// The folder is watched as well: a log moved away and started anew is a new file at the same path.
void LogFollowControls::Watch() {
  if (!follower_) return;
  QString file = platform::ToQString(follower_->Path());
  QString folder = platform::ToQString(follower_->Path().parent_path());
  if (!watcher_.files().contains(file)) watcher_.addPath(file);
  if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
}

void LogFollowControls::PollNow() {
  // A list that arrives while a dialog is open or a member is in the air waits for the next look.
  if (!follower_ || polling_ || busy_()) return;
  polling_ = true;
  StatusReporter reporter;
  std::vector<FollowEvent> events;
  runImport_([&](const ImportHooks& hooks) { events = follower_->Poll(state_, reporter, hooks); });
  polling_ = false;
  if (!reporter.last.empty()) ShowStatus(Shown(reporter.last));
  Handle(events);
  Watch();
}

void LogFollowControls::Handle(const std::vector<FollowEvent>& events) {
  for (const FollowEvent& event : events) {
    if (event.kind == FollowEventKind::kImported) {
      ShowImported(event.report);
    } else if (event.kind == FollowEventKind::kLogUnreadable) {
      // Something the officer must see to: said once, and following stops.
      platform::ShowMessage(page_, MessageKind::kWarning, msg::kFollowLogUnreadable);
      StopFollowing(msg::kFollowStoppedUnreadable);
      return;
    } else if (std::string_view text = FollowEventText(event.kind); !text.empty()) {
      ShowStatus(Shown(text));
    }
  }
}

void LogFollowControls::ShowImported(const ImportReport& report) {
  ShowImported(ImportStatus(report), report.summary);
}

void LogFollowControls::ShowImported(std::string_view status, std::string_view summary) {
  lastSummary_ = std::string(summary);
  ShowStatus(Shown(status));
}

void LogFollowControls::ShowStatus(const QString& text) {
  status_->SetFullText(text);
  status_->setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
  status_->setToolTip(lastSummary_.empty() ? text : text + "\n" + Shown(msg::kFollowSummaryHint));
}

void LogFollowControls::ShowLastSummary() {
  if (!lastSummary_.empty()) platform::ShowMessage(page_, MessageKind::kNotice, lastSummary_);
}

}  // namespace tarvo
