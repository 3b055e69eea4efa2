// The rule catalogue eqrule.txt, the rule files it names, and the rule choice list.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataModel.h"
#include "data/LineReader.h"
#include "data/Reporter.h"

namespace tarvo {

// The rule editor offers ten groups of six slots.
inline constexpr int kEditorGroups = 10;
using EditorSlots = std::array<std::array<std::string, kSlotsPerGroup>, kEditorGroups>;

// Reads the catalogue lines into state.rules (emptied first). On a fault returns its message.
std::optional<std::string_view> ReadCatalogue(LineReader& lines, State& state);
std::string BuildCatalogueText(const std::vector<UserRule>& rules);

// Reads the lines of a rule file into state.loadedRule. On a fault returns its message.
std::optional<std::string_view> ReadRuleLines(LineReader& lines, State& state);

// Loads catalogue entry `index` into state.loadedRule; shows its message and fails otherwise.
bool ReadRuleFile(State& state, int index, Reporter& reporter);

// Writes the editor's slots as a rule file; when adding (state.ruleBeingEdited == -1) also tests the
// name and rewrites the catalogue. On success when adding the caller appends the entry in memory.
// When changing entry state.ruleBeingEdited under another name, the name is tested in the same way
// (before anything is written), and on success the catalogue file and then the entry in memory carry
// the new name; the rule keeps its file.
bool WriteRuleFile(State& state, Reporter& reporter, const EditorSlots& slots, std::string_view name,
                   std::string_view fileName);

// Deletes entry `index`'s file and the entry; returns whether the catalogue could be written.
bool DeleteRuleFiles(State& state, int index, Reporter& reporter);

// The rule choice list: the two placement modes, then every catalogue rule's name (code page 932).
std::vector<std::string> RuleChoiceTexts(const State& state);

// The entry a refreshed list selects: the first, in the order 1, 2, ..., last, 0, whose text begins
// with the remembered text ignoring case; entry 0 when none does or nothing was remembered.
int ChooseRuleEntry(const std::vector<std::string>& entries, const std::optional<std::string>& remembered);

}  // namespace tarvo
