// The rule catalogue, the rule files and the rule choice list.
#include "data/RuleFiles.h"
#include "data/PathText.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "Messages.h"
#include "data/ClassTable.h"
#include "data/DataStore.h"
#include "data/FileInput.h"
#include "data/FileWriter.h"
#include "text/AsciiText.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// A group tag such as "G10" may be at most seven bytes long, so a longer tag is malformed before
// its digits are read; a slot's class code may be at most five bytes.
inline constexpr std::size_t kMaxGroupTagBytes = 7;
inline constexpr std::size_t kMaxSlotCodeBytes = 5;
// ChooseRuleEntry compares only this many leading bytes of the remembered text, so a longer
// remembered text still matches an entry that begins with those bytes.
inline constexpr std::size_t kRememberedChoiceBytes = 39;

// With no LF, find returns npos and min keeps the whole line.
std::string_view WithoutLineFeed(std::string_view line) {
  return line.substr(0, std::min(line.find('\n'), line.size()));
}

// Fills a message's %s with a data text (code page 932) shown as UTF-8.
std::string WithName(std::string_view pattern, std::string_view cp932Name) {
  std::string shown = Cp932ToUtf8Lossy(cp932Name);
  return FormatMessage(pattern, {std::string_view(shown)});
}

// The name is everything before the first tab, and the file name starts after the run of tabs and
// stops at the LF: "Raid\t\tr1.txt\n" gives name "Raid" and file "r1.txt". The line is refused
// when the file name is empty, when either Assign refuses its text, when the file name is not
// plain, or when it is one of the program's own files.
bool ParseCatalogueLine(std::string_view line, UserRule& rule) {
  std::size_t tab = line.find('\t');
  std::size_t fileStart = line.find_first_not_of('\t', tab);
  // When only tabs follow the first tab, fileStart is npos; min keeps substr in range and yields
  // an empty file name, which is refused below.
  std::string_view fileName = WithoutLineFeed(line.substr(std::min(fileStart, line.size())));
  return !fileName.empty() && rule.name.Assign(line.substr(0, tab)) && rule.fileName.Assign(fileName) &&
         IsPlainFileName(fileName) && !IsOwnFileName(fileName);
}

// One group line of a rule file: "G<n>", a tab or a space, then up to six tab-separated slots.
std::optional<std::string_view> ParseRuleLine(std::string_view line, State& state) {
  // ReadRuleLines passes only lines that hold a tab or a space, so tokenEnd is a real position and
  // pos below starts just after it.
  std::size_t tokenEnd = line.find_first_of("\t ");
  std::string_view token = line.substr(0, tokenEnd);
  if (token.empty() || token[0] != 'G' || token.size() > kMaxGroupTagBytes) return msg::kRuleFileMalformed;
  int group = 0;
  // Digits are read up to the first non-digit, so "G3x" reads as group 3 and a bare "G" gives 0.
  // The seven-byte cap allows at most six digits, which keeps group within an int.
  for (std::size_t i = 1; i < token.size() && IsAsciiDigit(token[i]); ++i)
    group = group * 10 + (token[i] - '0');
  // Tags count from G1, and g is the zero-based index; G0 or a tag with no digits gives -1.
  int g = group - 1;
  if (g < 0) return msg::kRuleFileMalformed;
  // Bounded both by the groups the current setup allows and by the storage in loadedRule, the same
  // bound ReadRuleLines clears.
  if (g >= state.groupCapacity || g >= kGroupStorage) return msg::kRuleFileTooManyGroups;
  // This holds the group of the last line parsed, not the highest one: a file listing G3 and then
  // G1 leaves 0.
  state.loadedRule.lastGroup = g;

  // Only the one separator after the tag is skipped; any further tab counts as an empty slot.
  std::size_t pos = tokenEnd + 1;
  auto atLineEnd = [&] { return pos >= line.size() || line[pos] == '\n'; };
  // A tab where a code would start leaves that slot empty. For "G1\tA\t\tB\n", slot 0 gets A, slot
  // 1 stays cleared and slot 2 gets B. Text after the last slot is not read.
  for (int slot = 0; slot < kSlotsPerGroup && !atLineEnd(); ++slot) {
    if (line[pos] == '\t') {
      ++pos;
      continue;
    }
    std::size_t codeEnd = std::min(line.find_first_of("\t\n", pos), line.size());
    // Codes are upper-cased before lookup and storage, so "war" and "WAR" name the same class.
    std::string code = ToUpperAscii(line.substr(pos, codeEnd - pos));
    // A class table with fewer than two entries makes every code malformed; otherwise the code
    // must be found by FindClass starting from entry 1.
    if (code.size() > kMaxSlotCodeBytes || state.classes.size() < 2 ||
        FindClass(state.classes, code, 1) == kClassNotFound) {
      return msg::kRuleFileMalformed;
    }
    state.loadedRule.slots[static_cast<std::size_t>(g)][static_cast<std::size_t>(slot)].Assign(code);
    // Steps over the tab that ends a code. At an LF or at the end of the line, pos stays put so
    // that atLineEnd stops the loop.
    pos = codeEnd < line.size() && line[codeEnd] == '\t' ? codeEnd + 1 : codeEnd;
  }
  return std::nullopt;
}

// Each directory entry's name is converted to UTF-8 and compared ignoring ASCII case only, so
// "RULE.TXT" counts as "rule.txt" even where the file system tells them apart. A folder that
// cannot be listed sets error, the loop runs no times and the result is false.
bool RuleFileExistsIgnoringCase(const State& state, std::string_view cp932Name) {
  std::optional<std::string> wanted = Cp932ToUtf8(cp932Name);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(state.dataDirectory, error)) {
    if (EqualsIgnoringAsciiCase(PathToUtf8(entry.path().filename()), *wanted)) return true;
  }
  return false;
}

// Writes groups 0 through lastFilledGroup, empty groups between them included, as "G<n>" and a
// tab, then each slot followed by a tab, then CR LF. Slots "A", "", "B" come out as
// "G1\tA\t\tB\t...", and ParseRuleLine reads that back into the same slots.
std::string BuildRuleText(const EditorSlots& slots, int lastFilledGroup) {
  std::string text;
  for (int g = 0; g <= lastFilledGroup; ++g) {
    text += 'G';
    text += std::to_string(g + 1);
    text += '\t';
    for (const std::string& slot : slots[static_cast<std::size_t>(g)]) text += slot + "\t";
    text += "\r\n";
  }
  return text;
}

// Gives -1 when every slot is empty, which WriteRuleFile refuses.
int LastFilledGroup(const EditorSlots& slots) {
  int last = -1;
  for (int g = 0; g < kEditorGroups; ++g) {
    for (const std::string& slot : slots[static_cast<std::size_t>(g)]) {
      if (!slot.empty()) last = g;
    }
  }
  return last;
}

// Whether a catalogue entry other than `except` (-1: none) has exactly this name.
bool NameInUse(const State& state, std::string_view name, int except = -1) {
  // Names are compared byte for byte, so two names that differ only in case are both allowed.
  for (std::size_t i = 0; i < state.rules.size(); ++i) {
    if (static_cast<int>(i) != except && state.rules[i].name == name) return true;
  }
  return false;
}

// Replaces the whole catalogue file with the given list but leaves state.rules as it is, so
// callers store their list only after true. When MayWriteOver refuses, the result is false with no
// write message from here.
bool WriteCatalogue(State& state, const std::vector<UserRule>& rules, Reporter& reporter) {
  if (!MayWriteOver(state, kCatalogueFileName, reporter)) return false;
  if (WriteFileAtomically(state.dataDirectory / std::string(kCatalogueFileName), BuildCatalogueText(rules))) {
    return true;
  }
  reporter.Show(MessageKind::kWarning, FormatMessage(msg::kCatalogueWriteFailed, {kCatalogueFileName}));
  return false;
}

}  // namespace

// Blank lines are skipped. The first line with no tab, the first line that does not parse, or one
// entry too many ends the read with that fault, and the entries already read stay in state.rules.
std::optional<std::string_view> ReadCatalogue(LineReader& lines, State& state) {
  state.rules.clear();
  std::string line;
  while (lines.Next(line)) {
    if (line == "\n") continue;
    if (line.find('\t') == std::string::npos) return msg::kCatalogueMalformed;
    // The limit is tested before parsing: with a limit of 3, the fourth non-blank line fails
    // whatever it holds.
    if (static_cast<int>(state.rules.size()) >= std::min(state.settings.rlMax, kRuleCapacity)) {
      return msg::kTooManyRules;
    }
    UserRule rule;
    if (!ParseCatalogueLine(line, rule)) return msg::kCatalogueMalformed;
    state.rules.push_back(rule);
  }
  return std::nullopt;
}

// Writes one CR LF-ended "name, tab, file" line per rule, in list order, which is the form
// ReadCatalogue reads back.
std::string BuildCatalogueText(const std::vector<UserRule>& rules) {
  std::string text;
  for (const UserRule& rule : rules) {
    text += rule.name.View();
    text += '\t';
    text += rule.fileName.View();
    text += "\r\n";
  }
  return text;
}

// Clears only the groups within the same bound ParseRuleLine enforces, then sets lastGroup to -1,
// so a file with no group lines reads as an empty rule.
std::optional<std::string_view> ReadRuleLines(LineReader& lines, State& state) {
  for (int g = 0; g < std::min(state.groupCapacity, kGroupStorage); ++g) {
    for (ClassCode& slot : state.loadedRule.slots[static_cast<std::size_t>(g)]) slot.Clear();
  }
  state.loadedRule.lastGroup = -1;
  std::string line;
  while (lines.Next(line)) {
    // A line without a separator is let through when it is blank or when it is a bare tag starting
    // with G; anything else is malformed. The first fault stops the read, and groups parsed before
    // it stay in loadedRule.
    if (line.find_first_of("\t ") == std::string::npos) {
      if (line == "\n" || line[0] == 'G') continue;
      return msg::kRuleFileMalformed;
    }
    if (auto fault = ParseRuleLine(line, state)) return fault;
  }
  return std::nullopt;
}

bool ReadRuleFile(State& state, int index, Reporter& reporter) {
  std::optional<std::filesystem::path> path;
  // An index outside the catalogue, or a name DataFilePath refuses, leaves path empty and ends in
  // the not-found message.
  if (index >= 0 && index < static_cast<int>(state.rules.size())) {
    path = DataFilePath(state, state.rules[static_cast<std::size_t>(index)].fileName.View());
  }
  std::optional<FileInput> file;
  if (path) file.emplace(*path);
  // A file that is there but cannot be read is said as such: "not found" would send the officer looking.
  if (file && file->Status() == OpenStatus::kUnreadable) {
    const std::string shown = PathToUtf8(path->filename());
    reporter.Show(MessageKind::kWarning, FormatMessage(msg::kRuleFileUnreadable, {std::string_view(shown)}));
    return false;
  }
  if (!file || !file->IsOpen()) {
    reporter.Show(MessageKind::kWarning, msg::kRuleFileNotFound);
    return false;
  }
  LineReader lines(file->Stream(), kLinePieceBytes);
  if (auto fault = ReadRuleLines(lines, state)) {
    reporter.Show(MessageKind::kWarning, *fault);
    return false;
  }
  return true;
}

// Every refusal before WriteFileAtomically leaves the disk unchanged. A ruleBeingEdited of -1
// means adding. Any index of an entry whose name differs means renaming. Otherwise, including the
// same name, only the rule file is rewritten.
bool WriteRuleFile(State& state, Reporter& reporter, const EditorSlots& slots, std::string_view name,
                   std::string_view fileName) {
  int lastFilled = LastFilledGroup(slots);
  if (lastFilled < 0) {
    reporter.Show(MessageKind::kWarning, msg::kRuleEmpty);
    return false;
  }
  bool adding = state.ruleBeingEdited == -1;
  const int edited = state.ruleBeingEdited;
  const bool renaming = !adding && edited >= 0 && edited < static_cast<int>(state.rules.size()) &&
                        state.rules[static_cast<std::size_t>(edited)].name != name;
  // The file name is checked when editing too: DataFilePath must accept it, it must not be one of
  // the program's files, and the entry's field must take it.
  std::optional<std::filesystem::path> path = DataFilePath(state, fileName);
  UserRule added;
  if (!path || IsOwnFileName(fileName) || !added.fileName.Assign(fileName)) {
    reporter.Show(MessageKind::kWarning, WithName(msg::kRuleFileWriteFailed, fileName));
    return false;
  }
  // Only when adding: an existing file that matches the name under any ASCII case is not written
  // over.
  if (adding && RuleFileExistsIgnoringCase(state, fileName)) {
    reporter.Show(MessageKind::kWarning, WithName(msg::kRuleFileExists, fileName));
    return false;
  }
  // The name is tested before anything is written, so a refused add leaves no file behind.
  if (adding && NameInUse(state, name)) {
    reporter.Show(MessageKind::kWarning, msg::kRuleNameInUse);
    return false;
  }
  // A new name is tested the same way, before anything is written; the rule keeps its file.
  if (renaming && name.empty()) {
    reporter.Show(MessageKind::kWarning, msg::kRuleNameMissing);
    return false;
  }
  if (renaming && NameInUse(state, name, edited)) {
    reporter.Show(MessageKind::kWarning, msg::kRuleNameInUse);
    return false;
  }
  // Adding and renaming both need the entry's name field to take the name; if it refuses, the
  // catalogue message is shown before the rule file is written.
  if ((adding || renaming) && !added.name.Assign(name)) {
    reporter.Show(MessageKind::kWarning, FormatMessage(msg::kCatalogueWriteFailed, {kCatalogueFileName}));
    return false;
  }
  if (!WriteFileAtomically(*path, BuildRuleText(slots, lastFilled))) {
    reporter.Show(MessageKind::kWarning, WithName(msg::kRuleFileWriteFailed, fileName));
    return false;
  }
  if (renaming) {
    // The change is made on a copy, so state.rules keeps the old name if the catalogue cannot be
    // written; the rule file already written stays as it is.
    std::vector<UserRule> rules = state.rules;
    rules[static_cast<std::size_t>(edited)].name = added.name;
    if (!WriteCatalogue(state, rules, reporter)) return false;
    state.rules = std::move(rules);
    return true;
  }
  // Editing under the same name changes only the rule file.
  if (!adding) return true;

  // The list with the new entry is written to disk but not stored; the caller appends the entry to
  // state.rules.
  std::vector<UserRule> rules = state.rules;
  rules.push_back(added);
  if (!WriteCatalogue(state, rules, reporter)) {
    // The catalogue does not list the new file, so it must not stay behind either.
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
    return false;
  }
  return true;
}

// An index outside the catalogue gives false with no message. Otherwise the entry is dropped from
// state.rules even when its file could not be removed, which only gives a warning, and false then
// means that the catalogue write failed.
bool DeleteRuleFiles(State& state, int index, Reporter& reporter) {
  if (index < 0 || index >= static_cast<int>(state.rules.size())) return false;
  std::string_view fileName = state.rules[static_cast<std::size_t>(index)].fileName.View();
  std::optional<std::filesystem::path> path = DataFilePath(state, fileName);
  std::error_code error;
  // A file that is already gone makes remove return false, so it also gives the warning.
  if (!path || !std::filesystem::remove(*path, error)) {
    reporter.Show(MessageKind::kWarning, WithName(msg::kRuleFileDeleteFailed, fileName));
  }
  state.rules.erase(state.rules.begin() + index);
  return WriteCatalogue(state, state.rules, reporter);
}

std::vector<std::string> RuleChoiceTexts(const State& state) {
  // The two placement entries are converted to code page 932 to match the stored names; one that
  // cannot be converted becomes empty, so indexes 0 and 1 keep their meaning.
  std::vector<std::string> texts = {Utf8ToCp932(msg::kRandomPlacement).value_or(""),
                                    Utf8ToCp932(msg::kManualPlacement).value_or("")};
  for (const UserRule& rule : state.rules) texts.push_back(rule.name.Str());
  return texts;
}

int ChooseRuleEntry(const std::vector<std::string>& entries, const std::optional<std::string>& remembered) {
  if (!remembered || entries.empty()) return 0;
  std::string_view prefix = std::string_view(*remembered).substr(0, kRememberedChoiceBytes);
  // step % size visits 1, 2, ..., size-1 and then 0: with three entries the order is 1, 2, 0. With
  // a single entry only index 0 is tried.
  for (std::size_t step = 1; step <= entries.size(); ++step) {
    std::size_t index = step % entries.size();
    if (StartsWithIgnoringAsciiCase(entries[index], prefix)) return static_cast<int>(index);
  }
  return 0;
}

}  // namespace tarvo
