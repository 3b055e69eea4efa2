// What every tarvo-cli command shares.
#include "cli/CliCommon.h"
#include "data/PathText.h"

#include <iostream>
#include <system_error>

#include "data/DataStore.h"

namespace tarvo::cli {

// A question gets false, which is the answer No, and every other kind of message gets true. The
// flush makes each message appear at once.
bool StderrReporter::Show(MessageKind kind, std::string_view text) {
  std::cerr << text << '\n' << std::flush;
  return kind != MessageKind::kQuestion;
}

void UseLanguageOf(const CommonOptions& options) {
  // A language code that LanguageFromCode knows wins. Otherwise the data directory's setting is
  // used when the directory exists, else the current language is left as it is.
  if (std::optional<Language> chosen = LanguageFromCode(options.language)) return SetLanguage(*chosen);
  std::error_code error;
  if (std::filesystem::is_directory(options.directory, error))
    SetLanguage(ReadLanguageSetting(std::filesystem::absolute(options.directory, error)));
}

bool LoadDataDirectory(const CommonOptions& options, State& state, Reporter& reporter) {
  std::error_code error;
  // Because the error_code overload is used, a failure to read the path counts as "not a
  // directory" and is reported instead of thrown.
  if (!std::filesystem::is_directory(options.directory, error)) {
    std::cerr << "tarvo-cli: " << PathToUtf8(options.directory)
              << ": not a data directory (no such directory)\n";
    return false;
  }
  return LoadAll(state, std::filesystem::absolute(options.directory, error), reporter);
}

bool SaveChangedFiles(State& state, Reporter& reporter) {
  // A save counts as failed if any message was shown while it ran, warnings included.
  NoticingReporter noticing(reporter);
  SaveOnExit(state, noticing);
  return !noticing.Shown();
}

}  // namespace tarvo::cli
