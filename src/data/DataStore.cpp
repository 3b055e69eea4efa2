// Loading the data directory at start-up and writing back what changed at exit.
#include "data/DataStore.h"

#include <fstream>
#include <optional>

#include "Messages.h"
#include "data/ClassFile.h"
#include "data/ClassTable.h"
#include "data/FileWriter.h"
#include "data/MemberFile.h"
#include "data/OptionsFile.h"
#include "data/RuleFiles.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// Opens a regular data file for reading; a directory or anything else that is not a file counts as
// a file that does not open.
std::optional<std::ifstream> OpenDataFile(const std::filesystem::path& directory, std::string_view name) {
  std::filesystem::path path = directory / std::string(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  return file;
}

bool Fatal(Reporter& reporter, std::string_view message) {
  reporter.Show(MessageKind::kError, message);
  return false;
}

void ResetSettings(State& state) {
  state.settings = Settings{};
  state.groupCapacity = GroupCapacityFor(state.settings.memMax);
}

}  // namespace

bool LoadAll(State& state, const std::filesystem::path& directory, Reporter& reporter) {
  state.dataDirectory = directory;

  std::optional<std::ifstream> classFile = OpenDataFile(directory, kClassFileName);
  if (!classFile) return Fatal(reporter, msg::kClassFileUnreadable);
  LineReader classLines(*classFile, kLinePieceBytes);
  if (auto fault = ReadClassFile(classLines, state.classes)) return Fatal(reporter, *fault);
  classFile.reset();

  ResetSettings(state);
  if (std::optional<std::ifstream> optionsFile = OpenDataFile(directory, kOptionsFileName)) {
    LineReader lines(*optionsFile, kLinePieceBytes);
    if (auto fault = ReadOptionsFile(lines, state.settings, state.groupCapacity)) return Fatal(reporter, *fault);
  }

  state.rules.clear();
  if (std::optional<std::ifstream> catalogue = OpenDataFile(directory, kCatalogueFileName)) {
    LineReader lines(*catalogue, kLinePieceBytes);
    if (auto fault = ReadCatalogue(lines, state)) return Fatal(reporter, *fault);
  } else {
    reporter.Show(MessageKind::kWarning, msg::kCatalogueUnreadable);
  }

  state.members.clear();
  if (std::optional<std::ifstream> memberFile = OpenDataFile(directory, kMemberFileName)) {
    LineReader lines(*memberFile, kMemberLinePieceBytes);
    if (auto fault = ReadMemberFile(lines, state)) return Fatal(reporter, *fault);
  } else {
    reporter.Show(MessageKind::kWarning, msg::kMemberFileUnreadable);
  }
  state.participatingCount = CountParticipants(state.members);
  state.settingsChanged = false;
  state.membersChanged = false;
  return true;
}

void SaveOnExit(State& state, Reporter& reporter) {
  if (state.settingsChanged &&
      !WriteFileAtomically(state.dataDirectory / std::string(kOptionsFileName), BuildOptionsText(state.settings),
                           state.writeFault)) {
    reporter.Show(MessageKind::kWarning, FormatMessage(msg::kOptionsFileWriteFailed, {kOptionsFileName}));
  }
  if (state.membersChanged) {
    SortByClass(state);
    if (!WriteFileAtomically(state.dataDirectory / std::string(kMemberFileName), BuildMemberText(state),
                             state.writeFault)) {
      reporter.Show(MessageKind::kWarning, FormatMessage(msg::kMemberFileWriteFailed, {kMemberFileName}));
    }
  }
}

}  // namespace tarvo
