// The guild dump's import into the roster.
#include "gamefiles/GuildImport.h"

#include <algorithm>

#include "Messages.h"
#include "logimport/ImportSummary.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// Drives a dump's changes to the roster through RosterEdits and keeps lists of member indexes
// (added, updated, unchanged, absent, stale, set NG) for the report and the summary. Read must run
// before Fill, and Fill must run before the edits are finished.
class GuildDumpImport {
 public:
  // listed_ has one flag per member present before the import, all false until the dump names that
  // member.
  GuildDumpImport(State& state, const ImportHooks& hooks, const GuildImportOptions& options)
      : state_(state), edits_(state, hooks), options_(options), listed_(state.members.size(), false) {}

  void Read(const GuildDump& dump) {
    for (const GuildDumpEntry& entry : dump.entries) {
      const int member = edits_.Find(entry.name);
      // A negative Find result means no member has the name, so the entry is added instead.
      const int placed = member >= 0 ? Refresh(member, entry) : AddNew(entry);
      // placed is negative when Add refused the entry, and such an entry is never marked stale.
      if (placed >= 0 && IsStale(entry)) stale_.push_back(placed);
    }
    // Members added by this import lie past the end of listed_, so they are never reported as
    // missing from the dump.
    for (std::size_t m = 0; m < listed_.size(); ++m) {
      if (!listed_[m]) notInDump_.push_back(static_cast<int>(m));
    }
    // Only stale members whose participating is not 0 are set NG and reported; the others are left
    // out of setNg_.
    for (int m : stale_) {
      if (state_.members[static_cast<std::size_t>(m)].participating == 0) continue;
      edits_.SetParticipation(m, false);
      setNg_.push_back(m);
    }
  }

  // A dump that only confirms members counts as no change, and Finish is told so.
  bool Changed() const { return !added_.empty() || !updated_.empty() || !setNg_.empty(); }

  // Built before the roster is sorted, while the lists still point at the right members.
  void Fill(GuildImportReport& report, int skippedLines) const {
    report.added = Copies(edits_.NamesOf(added_));
    report.updated = Copies(edits_.NamesOf(updated_));
    report.unchanged = Copies(edits_.NamesOf(unchanged_));
    report.notInDump = Copies(edits_.NamesOf(notInDump_));
    report.setNg = Copies(edits_.NamesOf(setNg_));
    report.refused = edits_.Refused();
    report.skippedLines = skippedLines;
    report.summary = Summary(skippedLines);
  }

  RosterEdits& Edits() { return edits_; }

 private:
  // A known member: the dump's level when it lies within the highest level, its class when the
  // member's is unknown.
  int Refresh(int member, const GuildDumpEntry& entry) {
    // Only members present before the import are marked; the bounds test keeps an index past the
    // old roster size out of listed_.
    if (static_cast<std::size_t>(member) < listed_.size()) listed_[static_cast<std::size_t>(member)] = true;
    Member updated = state_.members[static_cast<std::size_t>(member)];
    // A level above lvlMax keeps the stored level and is noted for the summary: with lvlMax 60, a
    // dump level of 65 leaves the member's level as it was.
    if (entry.level <= state_.settings.lvlMax) {
      updated.level = static_cast<std::int16_t>(entry.level);
    } else {
      levelsAboveLimit_.Note(updated.name.View(), entry.level);
    }
    // A class the member already has is never replaced by the dump's.
    if (updated.classCode == kUnknownClassCode) updated.classCode.Assign(entry.classCode);
    const Member& now = state_.members[static_cast<std::size_t>(member)];
    // Compares with the stored member, so only a real change goes through Update and counts as
    // updated.
    if (updated.level == now.level && updated.classCode == now.classCode) {
      unchanged_.push_back(member);
    } else {
      edits_.Update(member, updated);
      updated_.push_back(member);
    }
    return member;
  }

  // A roster file says who belongs to the guild, not who is online: a new member starts NG.
  int AddNew(const GuildDumpEntry& entry) {
    // A level above lvlMax is stored as 0 and noted for the summary.
    const int level = entry.level <= state_.settings.lvlMax ? entry.level : 0;
    const int member = edits_.Add(entry.name, entry.classCode, level, false);
    // A negative index means Add refused the entry, so it is not put on the added list.
    if (member < 0) return member;
    added_.push_back(member);
    if (entry.level > state_.settings.lvlMax) levelsAboveLimit_.Note(entry.name, entry.level);
    return member;
  }

  bool IsStale(const GuildDumpEntry& entry) const {
    // A staleDays of 0 or less turns the test off. Otherwise a member is stale when more than
    // staleDays days lie between LastOn and today: with 30, a member last seen 31 days ago is
    // stale and one seen 30 days ago is not.
    if (options_.staleDays <= 0) return false;
    return DaysSinceEpoch(options_.today) - DaysSinceEpoch(entry.lastOn) > options_.staleDays;
  }

  std::string Summary(int skippedLines) const {
    std::string summary =
        FormatMessage(msg::kGuildImportCounts,
                      {static_cast<long long>(added_.size()), static_cast<long long>(updated_.size()),
                       static_cast<long long>(unchanged_.size()), static_cast<long long>(skippedLines)});
    const std::vector<std::string>& refused = edits_.Refused();
    AppendSummaryPart(summary, msg::kImportAddedHeading, edits_.NamesOf(added_));
    AppendSummaryPart(summary, msg::kImportUpdatedHeading, edits_.NamesOf(updated_));
    AppendSummaryPart(summary, msg::kGuildStaleHeading, edits_.NamesOf(setNg_));
    AppendSummaryPart(summary, msg::kImportRefusedHeading,
                      std::vector<std::string_view>(refused.begin(), refused.end()));
    AppendSummaryPart(summary, msg::kGuildNotInDumpHeading, edits_.NamesOf(notInDump_));
    levelsAboveLimit_.AppendTo(summary, state_.settings.lvlMax);
    return summary;
  }

  State& state_;
  RosterEdits edits_;
  const GuildImportOptions& options_;
  std::vector<bool> listed_;  // for the members the roster held before the import
  std::vector<int> added_, updated_, unchanged_, notInDump_, stale_, setNg_;
  LevelsAboveLimit levelsAboveLimit_;
};

}  // namespace

GuildImportOptions GuildImportOptionsForToday(int staleDays) {
  GuildImportOptions options;
  options.staleDays = staleDays;
  // Today is the local day number, local seconds divided by seconds per day, turned back into a
  // date.
  options.today = DateOfDay(LocalNow() / kSecondsPerDay);
  return options;
}

RosterImportOutcome ImportGuildDump(const GuildDump& dump, State& state, Reporter& reporter,
                                    const ImportHooks& hooks, const GuildImportOptions& options,
                                    GuildImportReport* report) {
  // A dump with no readable member line is taken for another kind of file, and the roster is left
  // untouched.
  if (dump.entries.empty()) {
    reporter.Show(MessageKind::kWarning, msg::kNotGuildDump);
    return RosterImportOutcome::kNotRosterFile;
  }
  // Read, then Fill, then Finish: Finish may sort the roster, after which the index lists would
  // name other members.
  GuildDumpImport import(state, hooks, options);
  import.Read(dump);
  GuildImportReport filled;
  import.Fill(filled, dump.skippedLines);
  import.Edits().Finish(import.Changed());
  if (hooks.showSummary) hooks.showSummary(filled.summary);
  // The report is moved to the caller only after the summary has been shown from it.
  if (report != nullptr) *report = std::move(filled);
  return RosterImportOutcome::kImported;
}

RosterImportOutcome ImportGuildFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                                    const ImportHooks& hooks, const GuildImportOptions& options,
                                    GuildImportReport* report) {
  OpenStatus status = OpenStatus::kMissing;
  const std::optional<GuildDump> dump = ReadGuildDumpFile(path, state.classes, status);
  // Every failure to open gives the same message, whatever status says.
  if (!dump) {
    reporter.Show(MessageKind::kWarning, msg::kRosterFileOpenFailed);
    return RosterImportOutcome::kNotOpened;
  }
  return ImportGuildDump(*dump, state, reporter, hooks, options, report);
}

}  // namespace tarvo
