// Loading the data directory at start-up and writing back what changed at exit.
#include "data/DataStore.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "Messages.h"
#include "data/ClassFile.h"
#include "data/ClassTable.h"
#include "data/FileInput.h"
#include "data/FileWriter.h"
#include "data/MemberFile.h"
#include "data/OptionsFile.h"
#include "data/OwnSettingsFile.h"
#include "data/RuleFiles.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// Opens a data file for reading; a file that exists but does not open is remembered, so that this
// run never writes over it.
std::unique_ptr<FileInput> OpenDataFile(State& state, std::string_view name) {
  // The path is the data directory joined with the bare name. FileInput opens it without blocking
  // and reports whether it opened, was missing or was unreadable.
  auto file = std::make_unique<FileInput>(state.dataDirectory / std::string(name));
  // Only an unreadable file is recorded, and it is recorded by its bare name, which is what
  // MayWriteOver searches for. A missing file is not recorded, so it may still be created when
  // changes are saved.
  if (file->Status() == OpenStatus::kUnreadable) state.unreadableFiles.emplace_back(name);
  // Missing and unreadable files both come back as null, so readers treat them alike. Only
  // unreadableFiles tells them apart.
  if (!file->IsOpen()) return nullptr;
  return file;
}

// Always returns false, so a caller can show the message and fail in one statement: return
// Fatal(reporter, ...).
bool Fatal(Reporter& reporter, std::string_view message) {
  reporter.Show(MessageKind::kError, message);
  return false;
}

// Runs before the options file is read, so any key the file lacks keeps its default. The group
// capacity is worked out again from the default Mem_max: 150 / 6 gives 25 groups.
void ResetSettings(State& state) {
  state.settings = Settings{};
  state.groupCapacity = GroupCapacityFor(state.settings.memMax);
}

// Read after the original files, and never fatal: a missing or unreadable file leaves the defaults.
void LoadOwnSettings(State& state) {
  // Reset first, so that an absent file or an absent key never keeps a value from an earlier load.
  state.ownSettings = OwnSettings{};
  // Going through OpenDataFile records an unreadable own-settings file too, so this run will not
  // write over it either.
  if (std::unique_ptr<FileInput> file = OpenDataFile(state, kOwnSettingsFileName)) {
    LineReader lines(file->Stream(), kOwnSettingsPieceBytes);
    ReadOwnSettings(lines, state.ownSettings);
  }
}

}  // namespace

// Uses a throwaway State, so only the own-settings file is read. The probe's unreadableFiles list
// is dropped with it; LoadAll records the file again later.
Language ReadLanguageSetting(const std::filesystem::path& directory) {
  State probe;
  probe.dataDirectory = directory;
  LoadOwnSettings(probe);
  return probe.ownSettings.language;
}

namespace {

// On failure the old file stays as it was, and the warning puts the file name into the message's
// placeholder.
bool SaveFile(State& state, std::string_view fileName, std::string_view failedMessage,
              const std::string& text, Reporter& reporter) {
  if (WriteFileAtomically(state.dataDirectory / std::string(fileName), text)) return true;
  reporter.Show(MessageKind::kWarning, FormatMessage(failedMessage, {fileName}));
  return false;
}

// Saves one file when its flag is set, and clears the flag once it is written.
bool SaveIfChanged(State& state, bool& changed, std::string_view fileName, std::string_view failedMessage,
                   const std::function<std::string()>& text, Reporter& reporter) {
  // Returns true when nothing changed. A changed file that may not be written over returns false,
  // and its flag stays set. In both cases text is never called, so no text is built.
  if (!changed || !MayWriteOver(state, fileName, reporter)) return !changed;
  if (!SaveFile(state, fileName, failedMessage, text(), reporter)) return false;
  // The flag is cleared only after a successful write. A failed write keeps it set, so a later
  // SaveChangesNow tries again.
  changed = false;
  return true;
}

}  // namespace

// A fault string from any reader is fatal. A missing or unreadable options file passes silently. A
// missing or unreadable catalogue or member file only warns.
bool LoadAll(State& state, const std::filesystem::path& directory, Reporter& reporter) {
  state.dataDirectory = directory;
  // Cleared so that a reload starts afresh; otherwise a file unreadable at an earlier load would
  // stay protected.
  state.unreadableFiles.clear();

  std::unique_ptr<FileInput> classFile = OpenDataFile(state, kClassFileName);
  // The class file is the only one whose failure to open is fatal.
  if (!classFile) return Fatal(reporter, msg::kClassFileUnreadable);
  LineReader classLines(classFile->Stream(), kLinePieceBytes);
  if (auto fault = ReadClassFile(classLines, state.classes)) return Fatal(reporter, *fault);
  // Closes the class file's descriptor before the next file is opened.
  classFile.reset();

  ResetSettings(state);
  if (std::unique_ptr<FileInput> optionsFile = OpenDataFile(state, kOptionsFileName)) {
    LineReader lines(optionsFile->Stream(), kLinePieceBytes);
    // The group capacity is passed along, so the reader can work it out again when the file sets
    // Mem_max.
    if (auto fault = ReadOptionsFile(lines, state.settings, state.groupCapacity))
      return Fatal(reporter, *fault);
  }

  // Cleared first, so a reload never keeps rules from an earlier one. Without a catalogue the list
  // stays empty.
  state.rules.clear();
  if (std::unique_ptr<FileInput> catalogue = OpenDataFile(state, kCatalogueFileName)) {
    LineReader lines(catalogue->Stream(), kLinePieceBytes);
    if (auto fault = ReadCatalogue(lines, state)) return Fatal(reporter, *fault);
  } else {
    reporter.Show(MessageKind::kWarning, msg::kCatalogueUnreadable);
  }

  state.members.clear();
  if (std::unique_ptr<FileInput> memberFile = OpenDataFile(state, kMemberFileName)) {
    LineReader lines(memberFile->Stream(), kMemberLinePieceBytes);
    if (auto fault = ReadMemberFile(lines, state)) return Fatal(reporter, *fault);
  } else {
    reporter.Show(MessageKind::kWarning, msg::kMemberFileUnreadable);
  }
  // Counted from the participating flags after the roster is read. The count is 0 when the member
  // file did not open.
  state.participatingCount = CountParticipants(state.members);
  // Comes after the original files. Any fatal return above skips it, leaving ownSettings as it
  // was.
  LoadOwnSettings(state);
  // Cleared last: what was just read matches the files, so nothing is written back until something
  // changes.
  state.settingsChanged = false;
  state.ownSettingsChanged = false;
  state.membersChanged = false;
  return true;
}

bool MayWriteOver(const State& state, std::string_view fileName, Reporter& reporter) {
  const std::vector<std::string>& unreadable = state.unreadableFiles;
  if (std::find(unreadable.begin(), unreadable.end(), fileName) == unreadable.end()) return true;
  reporter.Show(MessageKind::kWarning, FormatMessage(msg::kUnreadableFileNotWritten, {fileName}));
  return false;
}

void SaveOnExit(State& state, Reporter& reporter) {
  // The roster is sorted by class only at exit, and only when it is about to be written anyway.
  if (state.membersChanged) SortByClass(state);
  SaveChangesNow(state, reporter);
}

bool SaveChangesNow(State& state, Reporter& reporter) {
  // Each SaveIfChanged call sits on the left of `&& saved`, so a failed file never skips the files
  // after it. The result is false if any call returned false.
  bool saved = SaveIfChanged(
      state, state.settingsChanged, kOptionsFileName, msg::kOptionsFileWriteFailed,
      [&] { return BuildOptionsText(state.settings); }, reporter);
  saved = SaveIfChanged(
              state, state.ownSettingsChanged, kOwnSettingsFileName, msg::kOptionsFileWriteFailed,
              [&] { return BuildOwnSettingsText(state.ownSettings); }, reporter) &&
          saved;
  saved = SaveIfChanged(
              state, state.membersChanged, kMemberFileName, msg::kMemberFileWriteFailed,
              [&] { return BuildMemberText(state); }, reporter) &&
          saved;
  return saved;
}

}  // namespace tarvo
