// The roster changes both game files make, through the roster's own operations, each carried into the
// windows through the import hooks in the same way the log import carries its own.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/DataModel.h"
#include "logimport/HookedRoster.h"
#include "logimport/LogImport.h"
#include "roster/Roster.h"

namespace tarvo {

// What a roster file import ended with.
enum class RosterImportOutcome { kImported, kNotOpened, kNotRosterFile, kNoMemberFound };

class RosterEdits {
 public:
  RosterEdits(State& state, const ImportHooks& hooks);
  ~RosterEdits();
  RosterEdits(const RosterEdits&) = delete;
  RosterEdits& operator=(const RosterEdits&) = delete;

  int Find(std::string_view name) const { return roster_.Find(name); }
  // Appends a member; -1 when the roster is full, and the name is then refused (listed once).
  int Add(std::string_view name, std::string_view classCode, int level, bool participating);
  void SetParticipation(int member, bool participating) { roster_.SetParticipation(member, participating); }
  void Update(int member, const Member& updated) { roster_.Change(member, updated); }
  // The roster back in class order and the windows redrawn; the roster is to be saved when the
  // import changed it.
  void Finish(bool changed);

  std::string_view NameOf(int member) const { return roster_.At(member).name.View(); }
  std::vector<std::string_view> NamesOf(const std::vector<int>& members) const;
  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  State& state_;
  const ImportHooks& hooks_;
  Roster roster_;
  HookedRoster hooked_;
  std::vector<std::string> refused_;
  std::unordered_set<std::string> refusedSeen_;
};

std::vector<std::string> Copies(const std::vector<std::string_view>& names);

}  // namespace tarvo
