// The who-list log import: pass 1 finds the latest player list, pass 2 reads it into the roster.
#include "logimport/LogImport.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "Messages.h"
#include "data/ClassTable.h"
#include "logimport/ImportSummary.h"
#include "logimport/LatestBlock.h"
#include "logimport/LogLines.h"
#include "logimport/PlayerLines.h"

namespace tarvo {
namespace {

constexpr std::string_view kWhoClosingThere = "There ";
constexpr std::string_view kWhoClosingYour = "Your ";
constexpr std::string_view kChannelLineStart = "  ";

class BlockImport {
 public:
  BlockImport(State& state, const ImportHooks& hooks) : state_(state), hooks_(hooks) {}

  void Read(ByteSource& log, const PlayerBlock& block) {
    LogLineReader reader(log, block.position, log.Size());
    LogLine line;
    while (reader.Next(line)) {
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

  bool FoundAnybody() const { return !markedOk_.empty() || !added_.empty(); }

  // Everybody who is OK and was neither listed nor added becomes NG.
  void SetUnlistedNg() {
    std::vector<bool> listed(state_.members.size(), false);
    for (int m : markedOk_) listed[static_cast<std::size_t>(m)] = true;
    for (int m : added_) listed[static_cast<std::size_t>(m)] = true;
    for (std::size_t m = 0; m < state_.members.size(); ++m) {
      if (listed[m] || !state_.members[m].participating) continue;
      Sync(static_cast<int>(m), false);
      state_.members[m].participating = 0;
      --state_.participatingCount;
    }
  }

  // Built before the roster is sorted, while the lists still point at the right members.
  std::string Summary() const {
    return BuildImportSummary(NamesOf(markedOk_), NamesOf(added_),
                              std::vector<std::string_view>(refused_.begin(), refused_.end()));
  }

 private:
  void ReadWhoLine(std::string_view text) {
    std::optional<WhoLineName> who = ReadWhoName(text);
    if (!who) return;
    if (int member = FindMember(who->name); member >= 0) return MarkOk(member);
    if (!state_.settings.lop2) return;
    std::optional<NewPlayer> player = ReadWhoDetails(text, *who, state_.settings, state_.classes);
    if (player) AddPlayer(who->name, player->classCode, player->level);
  }

  void ReadChannelLine(std::string_view text) {
    for (std::string_view name : ReadChannelNames(text)) {
      if (int member = FindMember(name); member >= 0) {
        MarkOk(member);
      } else if (state_.settings.lop2) {
        AddPlayer(name, kUnknownClassCode, 0);
      }
    }
  }

  int FindMember(std::string_view name) const {
    for (std::size_t m = 0; m < state_.members.size(); ++m) {
      if (state_.members[m].name == name) return static_cast<int>(m);
    }
    return -1;
  }

  void MarkOk(int member) {
    Member& entry = state_.members[static_cast<std::size_t>(member)];
    if (!entry.participating) {
      Sync(member, true);
      entry.participating = 1;
      ++state_.participatingCount;
    }
    markedOk_.push_back(member);
  }

  // A name that the member file could not hold adds nobody; a full roster refuses the player.
  void AddPlayer(std::string_view name, std::string_view classCode, int level) {
    if (!IsMemberName(name)) return;
    if (static_cast<int>(state_.members.size()) >= std::min(state_.settings.memMax, kMemberCapacity)) {
      if (refusedSeen_.insert(std::string(name)).second) refused_.emplace_back(name);
      return;
    }
    Member player;
    player.name.Assign(name);
    player.classCode.Assign(classCode);
    player.level = static_cast<std::int16_t>(level);
    player.participating = 0;
    state_.members.push_back(player);
    int index = static_cast<int>(state_.members.size()) - 1;
    Sync(index, true);
    state_.members.back().participating = 1;
    ++state_.participatingCount;
    added_.push_back(index);
  }

  void Sync(int member, bool participating) const {
    if (hooks_.syncParticipation) hooks_.syncParticipation(member, participating);
  }

  std::vector<std::string_view> NamesOf(const std::vector<int>& members) const {
    std::vector<std::string_view> names;
    names.reserve(members.size());
    for (int m : members) names.push_back(state_.members[static_cast<std::size_t>(m)].name.View());
    return names;
  }

  State& state_;
  const ImportHooks& hooks_;
  std::vector<int> markedOk_;  // once per line naming the member
  std::vector<int> added_;
  std::vector<std::string> refused_;  // once each, in the order refused
  std::unordered_set<std::string> refusedSeen_;
};

}  // namespace

ImportOutcome LogImport(ByteSource& log, State& state, Reporter& reporter, const ImportHooks& hooks) {
  std::optional<PlayerBlock> block = FindLatestBlock(log, state.settings.lop3 != 0);
  if (!block) {
    reporter.Show(MessageKind::kWarning, msg::kNoPlayerList);
    return ImportOutcome::kNoPlayerList;
  }
  BlockImport import(state, hooks);
  import.Read(log, *block);
  if (!import.FoundAnybody()) {
    reporter.Show(MessageKind::kWarning, msg::kNoMemberInPlayerList);
    return ImportOutcome::kNoMemberFound;
  }
  if (state.settings.lop1) import.SetUnlistedNg();
  std::string summary = import.Summary();
  SortByClass(state);
  if (hooks.refreshMemberList) hooks.refreshMemberList();
  if (hooks.refreshResultView) hooks.refreshResultView();
  state.membersChanged = true;
  if (hooks.showSummary) hooks.showSummary(summary);
  return ImportOutcome::kImported;
}

ImportOutcome LogImportFile(const std::filesystem::path& path, State& state, Reporter& reporter,
                            const ImportHooks& hooks) {
  std::optional<FileByteSource> log = FileByteSource::Open(path);
  if (!log) {
    reporter.Show(MessageKind::kWarning, msg::kLogOpenFailed);
    return ImportOutcome::kLogNotOpened;
  }
  return LogImport(*log, state, reporter, hooks);
}

}  // namespace tarvo
