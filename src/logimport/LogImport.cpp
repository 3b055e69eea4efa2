// The who-list log import: pass 1 finds the latest player list, pass 2 reads it into the roster.
#include "logimport/LogImport.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "Messages.h"
#include "logimport/HookedRoster.h"
#include "logimport/ImportSummary.h"
#include "logimport/LatestBlock.h"
#include "logimport/LogLines.h"
#include "logimport/LogStamp.h"
#include "logimport/PlayerLines.h"
#include "roster/Roster.h"

namespace tarvo {
namespace {

// Any line whose text starts with either of these two openings ends a who list. Read returns
// there, so the closing line itself is never read as a player.
constexpr std::string_view kWhoClosingThere = "There ";
constexpr std::string_view kWhoClosingYour = "Your ";
// In a channel list each line of names begins with two spaces. The first line whose text does not
// ends the list.
constexpr std::string_view kChannelLineStart = "  ";

// Collects one list's effects as member indices in markedOk_, added_, setNg_ and updated_.
// ImportPlayerList calls Read, then optionally SetUnlistedNg, then Summary, Fill and Present. All
// of these must run before the roster is sorted, because the indices are positions from before the
// sort.
class BlockImport {
 public:
  BlockImport(State& state, Roster& roster) : state_(state), roster_(roster) {}

  void Read(ByteSource& log, const PlayerBlock& block) {
    // Reads to the end of the log: only a closing line or an unindented channel line stops the
    // list earlier.
    LogLineReader reader(log, block.position, log.Size());
    LogLine line;
    while (reader.Next(line)) {
      // Tried on every line, the blank ones included, until one carries a readable stamp. The
      // list's time is therefore its first stamped line.
      if (!stamp_) stamp_ = ReadLogStamp(line.View());
      // A lone line feed is the second piece of a line whose content filled a whole 254-byte
      // piece, or an empty line. It is not treated as a player line.
      if (line.View() == "\n") continue;
      std::string_view text = TextOf(line.View());
      if (block.kind == BlockKind::kWho) {
        if (text.starts_with(kWhoClosingThere) || text.starts_with(kWhoClosingYour)) return;
        ReadWhoLine(text);
      } else {
        if (!text.starts_with(kChannelLineStart)) return;
        ReadChannelLine(text);
      }
    }
  }

  // Updates and refusals do not count. A list whose players were all refused or unnamed by the
  // member file yields kNoMemberFound.
  bool FoundAnybody() const { return !markedOk_.empty() || !added_.empty(); }

  // Everybody who is OK and was neither listed nor added becomes NG.
  void SetUnlistedNg() {
    // Cleared first, so only this call's changes are reported. `listed` is sized after the adds,
    // so it also covers the players just added. SetParticipation's result keeps members who were
    // already NG out of setNg_.
    setNg_.clear();
    std::vector<bool> listed(state_.members.size(), false);
    for (int m : markedOk_) listed[static_cast<std::size_t>(m)] = true;
    for (int m : added_) listed[static_cast<std::size_t>(m)] = true;
    for (std::size_t m = 0; m < state_.members.size(); ++m) {
      if (listed[m] || !roster_.SetParticipation(static_cast<int>(m), false)) continue;
      setNg_.push_back(static_cast<int>(m));
    }
  }

  // Built before the roster is sorted, while the lists still point at the right members.
  std::string Summary() const {
    // The views in refused_ and in the member names are used only within this call, before
    // anything moves them.
    std::string summary = BuildImportSummary(NamesOf(markedOk_), NamesOf(added_), NamesOf(updated_),
                                             std::vector<std::string_view>(refused_.begin(), refused_.end()));
    levelsAboveLimit_.AppendTo(summary, state_.settings.lvlMax);
    return summary;
  }

  // The members found, once each in the order found, at the list's time.
  AttendanceRecord Present(BlockKind kind) const {
    AttendanceRecord present;
    // A list with no readable stamp on any line is dated by the clock at the time of the import.
    present.time = stamp_ ? *stamp_ : LocalNow();
    present.source = kind == BlockKind::kWho ? kWhoSource : kChannelSource;
    std::vector<bool> named(state_.members.size(), false);
    // markedOk_ may name a member once per line, so `named` keeps each member to one entry.
    // Members are taken first from the marked list, then from the added list.
    for (const std::vector<int>* list : {&markedOk_, &added_}) {
      for (int m : *list) {
        if (named[static_cast<std::size_t>(m)]) continue;
        named[static_cast<std::size_t>(m)] = true;
        present.names.push_back(state_.members[static_cast<std::size_t>(m)].name.Str());
      }
    }
    return present;
  }

  void Fill(ImportReport& report, BlockKind kind) const {
    report.kind = kind;
    // The names are copied to strings because NamesOf views point into the members, which the sort
    // that follows reorders.
    report.markedOk = CopiesOf(NamesOf(markedOk_));
    report.added = CopiesOf(NamesOf(added_));
    report.setNg = CopiesOf(NamesOf(setNg_));
    report.updated = CopiesOf(NamesOf(updated_));
    report.refused = refused_;
  }

 private:
  WhoForm Form() const { return state_.ownSettings.currentWho ? WhoForm::kCurrent : WhoForm::kClassic; }

  // A known member is marked OK and, when level updates are wanted, updated from the bracket. An
  // unknown name is added only when settings.lop2 is set and ReadWhoDetails reads the player's
  // details.
  void ReadWhoLine(std::string_view text) {
    std::optional<WhoLineName> who = ReadWhoName(text, Form());
    if (!who) return;
    if (int member = FindMember(who->name); member >= 0) {
      MarkOk(member);
      if (state_.ownSettings.updateLevels) UpdateFromBracket(member, text, *who);
      return;
    }
    if (!state_.settings.lop2) return;
    std::optional<NewPlayer> player = ReadWhoDetails(text, *who, state_.settings, state_.classes, Form());
    // A level above the limit is noted only for a player who was actually added, not for a refused
    // one.
    if (player && AddPlayer(who->name, player->classCode, player->level))
      NoteLevelAboveLimit(who->name, *player);
  }

  // Only when levels are wanted: otherwise a level the import cannot keep goes as the original's did.
  void NoteLevelAboveLimit(std::string_view name, const NewPlayer& listed) {
    if (state_.ownSettings.updateLevels && listed.levelAboveLimit > 0)
      levelsAboveLimit_.Note(name, listed.levelAboveLimit);
  }

  // A known level replaces the member's; a known class replaces only an unknown one.
  void UpdateFromBracket(int member, std::string_view text, const WhoLineName& who) {
    std::optional<NewPlayer> listed =
        ReadWhoBracket(text, who, state_.settings.lvlMax, state_.classes, Form());
    if (!listed) return;
    NoteLevelAboveLimit(state_.members[static_cast<std::size_t>(member)].name.View(), *listed);
    Member updated = state_.members[static_cast<std::size_t>(member)];
    // Level 0 means the list gave no level, so the member's level stays. For example, member level
    // 40 with an unknown class, listed as level 45 with a known class, becomes 45 with that class.
    // A member whose class is already known keeps it.
    if (listed->level > 0) updated.level = static_cast<std::int16_t>(listed->level);
    if (updated.classCode == kUnknownClassCode) updated.classCode.Assign(listed->classCode);
    const Member& entry = roster_.At(member);
    // An update that changes nothing calls neither Change nor its hooks, and does not enter
    // updated_.
    if (updated.level == entry.level && updated.classCode == entry.classCode) return;
    roster_.Change(member, updated);
    // A member listed on several lines appears in updated_ only once.
    if (std::find(updated_.begin(), updated_.end(), member) == updated_.end()) updated_.push_back(member);
  }

  // Channel lines carry names only. New players are therefore added with the unknown class and
  // level 0, and members get no level update.
  void ReadChannelLine(std::string_view text) {
    for (std::string_view name : ReadChannelNames(text)) {
      if (int member = FindMember(name); member >= 0) {
        MarkOk(member);
      } else if (state_.settings.lop2) {
        AddPlayer(name, kUnknownClassCode, 0);
      }
    }
  }

  int FindMember(std::string_view name) const { return roster_.Find(name); }

  // Pushed even when the member was already OK or was named on an earlier line; Present and the NG
  // step both dedupe.
  void MarkOk(int member) {
    roster_.SetParticipation(member, true);
    markedOk_.push_back(member);
  }

  // A name that the member file could not hold adds nobody; a full roster refuses the player. True when
  // the player was added.
  bool AddPlayer(std::string_view name, std::string_view classCode, int level) {
    // A name the member file cannot hold is neither added nor counted as refused.
    if (!IsMemberName(name)) return false;
    Member player;
    player.name.Assign(name);
    player.classCode.Assign(classCode);
    player.level = static_cast<std::int16_t>(level);
    int index = roster_.Add(player);
    if (index >= 0) {
      added_.push_back(index);
      return true;
    }
    // A negative index means the roster refused the player. refusedSeen_ keeps a name that is
    // refused again out of refused_ a second time.
    if (refusedSeen_.insert(std::string(name)).second) refused_.emplace_back(name);
    return false;
  }

  std::vector<std::string_view> NamesOf(const std::vector<int>& members) const {
    std::vector<std::string_view> names;
    names.reserve(members.size());
    for (int m : members) names.push_back(state_.members[static_cast<std::size_t>(m)].name.View());
    return names;
  }

  static std::vector<std::string> CopiesOf(const std::vector<std::string_view>& names) {
    return std::vector<std::string>(names.begin(), names.end());
  }

  State& state_;
  Roster& roster_;
  std::vector<int> markedOk_;  // once per line naming the member
  std::vector<int> added_;
  std::vector<int> setNg_;
  std::vector<int> updated_;          // once each
  std::vector<std::string> refused_;  // once each, in the order refused
  std::unordered_set<std::string> refusedSeen_;
  LevelsAboveLimit levelsAboveLimit_;
  // Empty until a line with a readable stamp is read; it is never replaced after that.
  std::optional<LocalSeconds> stamp_;  // of the list's first stamped line
};

}  // namespace

ImportOutcome ImportPlayerList(ByteSource& log, const PlayerBlock& block, State& state, Reporter& reporter,
                               const ImportHooks& hooks, ImportReport* report) {
  // Every roster change goes through `roster`, and the subscribed HookedRoster passes each one on
  // to the hooks.
  Roster roster(state);
  HookedRoster hooked(hooks);
  roster.Subscribe(hooked);
  BlockImport import(state, roster);
  import.Read(log, block);
  // With nobody found, no participation was set and no player was added, so the state returns
  // unchanged apart from the warning.
  if (!import.FoundAnybody()) {
    reporter.Show(MessageKind::kWarning, msg::kNoMemberInPlayerList);
    return ImportOutcome::kNoMemberFound;
  }
  if (state.settings.lop1) import.SetUnlistedNg();
  // Summary, Fill and Present read member names through pre-sort indices, so they must come before
  // SortByClass.
  std::string summary = import.Summary();
  if (report != nullptr) import.Fill(*report, block.kind);
  const AttendanceRecord present = import.Present(block.kind);
  roster.SortByClass();
  if (hooks.refreshMemberList) hooks.refreshMemberList();
  if (hooks.refreshResultView) hooks.refreshResultView();
  state.membersChanged = true;
  // Filled after the refreshes, but the text was built before the sort.
  if (report != nullptr) report->summary = summary;
  if (hooks.showSummary) hooks.showSummary(summary);
  if (hooks.onPresent) hooks.onPresent(present);
  return ImportOutcome::kImported;
}

ImportOutcome LogImport(ByteSource& log, State& state, Reporter& reporter, const ImportHooks& hooks,
                        ImportReport* report) {
  // Without a list, nothing is changed and only the warning is shown.
  std::optional<PlayerBlock> block = FindLatestBlock(log, state.settings.lop3 != 0);
  if (!block) {
    reporter.Show(MessageKind::kWarning, msg::kNoPlayerList);
    return ImportOutcome::kNoPlayerList;
  }
  return ImportPlayerList(log, *block, state, reporter, hooks, report);
}

ImportOutcome LogImportFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                            const ImportHooks& hooks) {
  std::optional<FileByteSource> log = FileByteSource::Open(path);
  // A log that does not open shows the open-failure warning instead of running the import.
  if (!log) {
    reporter.Show(MessageKind::kWarning, msg::kLogOpenFailed);
    return ImportOutcome::kLogNotOpened;
  }
  return LogImport(*log, state, reporter, hooks);
}

}  // namespace tarvo
