// Where each kind of file chooser opens.
#include "data/ChooserFolders.h"

#include <system_error>

namespace tarvo {

// Remembers, per chooser kind, the folder a file was last chosen in, in our own settings, offering
// it only while it is still a directory and marking the settings changed only when it differs.
std::optional<std::filesystem::path> LastChooserFolder(const State& state, ChooserKind kind) {
  std::optional<std::filesystem::path> folder = ChooserFolderPath(state.ownSettings, kind);
  std::error_code error;
  // The error_code overload turns an unreadable path into nothing rather than an exception.
  if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;
  return folder;
}

std::filesystem::path ChooserFolder(const State& state, ChooserKind kind,
                                    const std::filesystem::path& fallback) {
  return LastChooserFolder(state, kind).value_or(fallback);
}

void RememberChooserFolder(State& state, ChooserKind kind, const std::filesystem::path& chosen) {
  // Copied, not referenced, since the set may overwrite that entry and the comparison below needs
  // the old value.
  const std::string before = state.ownSettings.chooserFolders[static_cast<std::size_t>(kind)];
  if (!SetChooserFolder(state.ownSettings, kind, chosen.parent_path())) return;
  if (state.ownSettings.chooserFolders[static_cast<std::size_t>(kind)] != before)
    state.ownSettingsChanged = true;
}

}  // namespace tarvo
