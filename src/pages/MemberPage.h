// The member page: the roster as a list, adding, changing and deleting members, their participation
// one by one or all at once, and the log import. Every change reaches an open result window at once.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttendanceFile.h"
#include "data/DataModel.h"
#include "pages/MemberListModel.h"
#include "pages/ResultWindowAccess.h"
#include "result/ResultRosterSync.h"
#include "roster/Roster.h"
#include "roster/RosterSnapshot.h"

class QLabel;
class QPushButton;

namespace tarvo {

class GameFileControls;
class LogFollowControls;
class MemberListView;
class Reporter;
class ResultWindow;
struct ImportHooks;

class MemberPage : public QWidget {
 public:
  MemberPage(State& state, ResultWindowAccess result, QWidget* parent);

  // Rebuilds the list in roster order; nothing is selected afterwards.
  void RefreshMemberList();

  // Runs one import step (a log import, a followed list) with the hooks that keep the list and an
  // open result window in step, then closes the result window when nobody takes part any more.
  void RunImportStep(const std::function<void(const ImportHooks&)>& step);
  LogFollowControls* FollowControls() const { return follow_; }

  // Called after an import added its record to the attendance file.
  std::function<void()> onAttendanceRecorded;

 private:
  enum class Participation { kToggle, kOk, kNg };

  QPushButton* Button(int id, std::string_view text, void (MemberPage::*command)());
  void ShowCount();
  void UpdateButtons();
  std::vector<int> SelectedMembers() const;

  void AddMembers();
  void ChangeMember();
  void DeleteMembers();
  void SetParticipation(Participation change);
  void AllOk();
  void AllNg();
  void ImportLog();
  void RunLogImport();
  void RunImportWithSummary(Reporter& reporter, const std::function<void(const ImportHooks&)>& import);
  void ShowMember(int member);
  void UndoLastImport();
  void ForgetLastImport();

  ResultWindow* OpenResult() const;
  void RefreshResultView();
  void CloseResult(std::string_view message);
  void CloseResultIfNobodyParticipates();

  State& state_;
  ResultWindowAccess result_;
  Roster roster_;
  ResultRosterSync resultSync_;
  // Not a child of the page: it must go before the roster it observes.
  std::unique_ptr<MemberListModel> model_;
  MemberListView* list_;
  QLabel* count_;
  std::vector<QPushButton*> selectionButtons_;
  QPushButton* changeButton_;
  LogFollowControls* follow_;
  QPushButton* undoImport_;
  // The last import that changed the roster or recorded who was present: the roster before and after
  // it, and its attendance record, so that it can be taken back while the roster is as it left it.
  struct LastImport {
    RosterSnapshot before;
    std::vector<Member> after;
    std::optional<AttendanceRecord> recorded;
  };
  std::optional<LastImport> lastImport_;
  GameFileControls* gameFiles_;
};

}  // namespace tarvo
