// Loading the data directory at start-up and writing back what changed at exit.
#pragma once

#include <filesystem>

#include "data/DataModel.h"
#include "data/Reporter.h"

namespace tarvo {

// Reads the class file, the options file, the rule catalogue and the member file of `directory`, in
// that order, into `state`. False after a fatal fault, whose message has been shown.
bool LoadAll(State& state, const std::filesystem::path& directory, Reporter& reporter);

// Writes the options file if settingsChanged and the member file if membersChanged.
void SaveOnExit(State& state, Reporter& reporter);

}  // namespace tarvo
