// The raid roster's import into the roster.
#include "gamefiles/RaidImport.h"

#include <string>
#include <unordered_set>

#include "Messages.h"
#include "data/AttendanceFile.h"
#include "logimport/ImportSummary.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// Keeps this import's member indices in lists. The indices hold only until Edits().Finish sorts
// the roster, so Fill and Present must run before Finish.
class RaidRosterImport {
 public:
  RaidRosterImport(State& state, const ImportHooks& hooks) : state_(state), edits_(state, hooks) {}

  // A name the file repeats (one line a million times, say) is read once: the summary names each
  // member once.
  void Read(const RaidRoster& roster) {
    for (const RaidRosterEntry& entry : roster.entries) {
      if (const int member = edits_.Find(entry.name); member >= 0) {
        // seenMembers_ also holds members that Add created, so when the file names an added raid
        // member again, that member is not also marked OK.
        if (!seenMembers_.insert(member).second) continue;
        edits_.SetParticipation(member, true);
        markedOk_.push_back(member);
      } else if (state_.settings.lop2) {
        Add(entry);
      } else if (seenStrangers_.insert(entry.name).second) {
        notMembers_.push_back(entry.name);
      }
    }
  }

  bool FoundAnybody() const { return !markedOk_.empty() || !added_.empty(); }

  // Only members who participate and were not listed become NG, so members who are already NG are
  // not reported again.
  void SetUnlistedNg() {
    std::vector<bool> listed(state_.members.size(), false);
    for (const std::vector<int>* list : {&markedOk_, &added_}) {
      for (int m : *list) listed[static_cast<std::size_t>(m)] = true;
    }
    for (std::size_t m = 0; m < listed.size(); ++m) {
      if (listed[m] || state_.members[m].participating == 0) continue;
      edits_.SetParticipation(static_cast<int>(m), false);
      setNg_.push_back(static_cast<int>(m));
    }
  }

  // Built before the roster is sorted, while the lists still point at the right members.
  void Fill(RaidImportReport& report, int skippedLines) const {
    // Copies are taken because NamesOf returns views into the roster, and sorting it later changes
    // what those views see.
    report.markedOk = Copies(edits_.NamesOf(markedOk_));
    report.added = Copies(edits_.NamesOf(added_));
    report.setNg = Copies(edits_.NamesOf(setNg_));
    report.notMembers = notMembers_;
    report.refused = edits_.Refused();
    report.skippedLines = skippedLines;
    report.summary = Summary(skippedLines);
  }

  // Each present member is named once: the marked-OK members first, then the added ones. The time
  // is taken when this is called.
  AttendanceRecord Present() const {
    AttendanceRecord present;
    present.time = LocalNow();
    present.source = kRaidSource;
    std::vector<bool> named(state_.members.size(), false);
    for (const std::vector<int>* list : {&markedOk_, &added_}) {
      for (int m : *list) {
        // The named marks keep a member out of the list twice, even if both lists hold it.
        if (named[static_cast<std::size_t>(m)]) continue;
        named[static_cast<std::size_t>(m)] = true;
        present.names.push_back(edits_.NameOf(m));
      }
    }
    return present;
  }

  RosterEdits& Edits() { return edits_; }

 private:
  // A level above lvlMax is stored as 0 and noted for the summary: with lvlMax 60, level 65 is
  // stored as 0. A refused add (-1) stays out of added_; RosterEdits lists it as refused.
  void Add(const RaidRosterEntry& entry) {
    const int level = entry.level <= state_.settings.lvlMax ? entry.level : 0;
    if (const int member = edits_.Add(entry.name, entry.classCode, level, true); member >= 0) {
      added_.push_back(member);
      seenMembers_.insert(member);
      if (entry.level > state_.settings.lvlMax) levelsAboveLimit_.Note(entry.name, entry.level);
    }
  }

  std::string Summary(int skippedLines) const {
    const std::vector<std::string>& refused = edits_.Refused();
    // The third part is passed empty. The parts follow in this order: marked OK, added, refused,
    // then not-members, skipped lines and levels above the limit.
    std::string summary = BuildImportSummary(edits_.NamesOf(markedOk_), edits_.NamesOf(added_), {},
                                             std::vector<std::string_view>(refused.begin(), refused.end()));
    AppendSummaryPart(summary, msg::kRaidNotMembersHeading,
                      std::vector<std::string_view>(notMembers_.begin(), notMembers_.end()));
    if (skippedLines > 0) {
      summary += msg::kImportPartSeparator;
      summary += FormatMessage(msg::kRosterSkippedLines, {static_cast<long long>(skippedLines)});
    }
    levelsAboveLimit_.AppendTo(summary, state_.settings.lvlMax);
    return summary;
  }

  State& state_;
  RosterEdits edits_;
  std::vector<int> markedOk_, added_, setNg_;
  std::vector<std::string> notMembers_;
  std::unordered_set<int> seenMembers_;
  std::unordered_set<std::string> seenStrangers_;
  LevelsAboveLimit levelsAboveLimit_;
};

}  // namespace

// The order matters: Read, the found check, NG for unlisted members with lop1, Fill and Present
// while the indices hold, then Finish, which sorts, and only then the hooks and the report.
RosterImportOutcome ImportRaidRoster(const RaidRoster& roster, State& state, Reporter& reporter,
                                     const ImportHooks& hooks, RaidImportReport* report) {
  if (roster.entries.empty()) {
    reporter.Show(MessageKind::kWarning, msg::kNotRaidRoster);
    return RosterImportOutcome::kNotRosterFile;
  }
  RaidRosterImport import(state, hooks);
  import.Read(roster);
  // Reached when no line named a member and lop2 added nobody.
  if (!import.FoundAnybody()) {
    reporter.Show(MessageKind::kWarning, msg::kNoMemberInRaidRoster);
    return RosterImportOutcome::kNoMemberFound;
  }
  if (state.settings.lop1) import.SetUnlistedNg();
  RaidImportReport filled;
  import.Fill(filled, roster.skippedLines);
  const AttendanceRecord present = import.Present();
  import.Edits().Finish(true);
  if (hooks.showSummary) hooks.showSummary(filled.summary);
  if (hooks.onPresent) hooks.onPresent(present);
  // The caller's report is written only on kImported.
  if (report != nullptr) *report = std::move(filled);
  return RosterImportOutcome::kImported;
}

RosterImportOutcome ImportRaidFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                                   const ImportHooks& hooks, RaidRoster* read, RaidImportReport* report) {
  OpenStatus status = OpenStatus::kMissing;
  // The reader sets status; it is initialised only so that it holds a value before the call.
  std::optional<RaidRoster> roster = ReadRaidRosterFile(path, state.classes, status);
  if (!roster) {
    reporter.Show(MessageKind::kWarning, msg::kRosterFileOpenFailed);
    return RosterImportOutcome::kNotOpened;
  }
  const RosterImportOutcome outcome = ImportRaidRoster(*roster, state, reporter, hooks, report);
  // `read` is filled whenever the file opened, whatever ImportRaidRoster returned.
  if (read != nullptr) *read = std::move(*roster);
  return outcome;
}

}  // namespace tarvo
