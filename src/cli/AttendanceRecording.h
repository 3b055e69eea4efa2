// Connects an import's present members to the attendance file of the data directory: one record
// appended per import, by the commands that write the directory (under its writer lock).
#pragma once

#include "data/DataModel.h"
#include "data/Reporter.h"
#include "logimport/LogImport.h"

namespace tarvo::cli {

// `failed` becomes true, after the message, when a record could not be appended.
void RecordAttendance(ImportHooks& hooks, const State& state, Reporter& reporter, bool& failed);

}  // namespace tarvo::cli
