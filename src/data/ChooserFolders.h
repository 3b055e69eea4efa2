// Where each kind of file chooser opens: in the folder a file of that kind was last chosen in, kept in
// our own settings so that it holds across restarts; else where the caller would open it anyway.
#pragma once

#include <filesystem>
#include <optional>

#include "data/DataModel.h"

namespace tarvo {

// The folder last used for `kind`, when one is kept and it is still a folder.
std::optional<std::filesystem::path> LastChooserFolder(const State& state, ChooserKind kind);

// The folder last used for `kind`, else `fallback`.
std::filesystem::path ChooserFolder(const State& state, ChooserKind kind,
                                    const std::filesystem::path& fallback);

// Keeps the folder of `chosen` (a file the chooser returned) for `kind`; our own settings are to be
// saved when it is another folder than the one kept. A folder code page 932 cannot hold is not kept.
void RememberChooserFolder(State& state, ChooserKind kind, const std::filesystem::path& chosen);

}  // namespace tarvo
