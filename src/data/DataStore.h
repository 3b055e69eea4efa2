// Loading the data directory at start-up and writing back what changed at exit.
#pragma once

#include <filesystem>
#include <string_view>

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "text/Language.h"

namespace tarvo {

// The language our own settings of `directory` choose, read before anything else so that every
// message, a damaged file's too, is in it: Japanese when the file is missing, unreadable or silent.
Language ReadLanguageSetting(const std::filesystem::path& directory);

// Reads the class file, the options file, the rule catalogue and the member file of `directory`, in
// that order, into `state`. False after a fatal fault, whose message has been shown.
bool LoadAll(State& state, const std::filesystem::path& directory, Reporter& reporter);

// False, after saying why, when `fileName` is a data file that exists but could not be read at
// start-up: what this run holds of it is not what the user has, so it is never written over.
bool MayWriteOver(const State& state, std::string_view fileName, Reporter& reporter);

// Writes the options file if settingsChanged and the member file if membersChanged; a file that could
// not be read is left as it is.
void SaveOnExit(State& state, Reporter& reporter);

// The same while the program runs: the roster is written in its order of the moment (an open result
// points at its members by place), and each file written clears its flag. False when one failed.
bool SaveChangesNow(State& state, Reporter& reporter);

}  // namespace tarvo
