// Appending the attendance records of the CLI's imports.
#include "cli/AttendanceRecording.h"

#include "data/AttendanceFile.h"

namespace tarvo::cli {

void RecordAttendance(ImportHooks& hooks, const State& state, Reporter& reporter, bool& failed) {
  hooks.onPresent = [&state, &reporter, &failed](const AttendanceRecord& present) {
    if (!AppendAttendanceRecord(state.dataDirectory, present, reporter)) failed = true;
  };
}

}  // namespace tarvo::cli
