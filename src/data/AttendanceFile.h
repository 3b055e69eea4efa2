// The attendance file attendance.txt: one record a line, appended by every import that marks members
// present and never rewritten. A record is the time, the source and the names present:
//
//   2024-03-03 21:15:42<TAB>who<TAB>3<TAB>Abc Def Ghi<CR><LF>
//
// The count guards the names against a lost piece; a line that does not read whole (a torn last line,
// a damaged byte) is skipped with a warning and never stops the other records from loading.
//
// An import taken back withdraws its record by appending the same line after a '-':
//
//   -2024-03-03 21:15:42<TAB>who<TAB>3<TAB>Abc Def Ghi<CR><LF>
//
// which takes the latest earlier record equal to it out of the log as it is read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CivilTime.h"
#include "data/NameList.h"
#include "data/Reporter.h"

namespace tarvo {

// Where the names came from.
inline constexpr std::string_view kWhoSource = "who";
inline constexpr std::string_view kChannelSource = "channel";
inline constexpr std::string_view kRaidSource = "raid";

struct AttendanceRecord {
  LocalSeconds time = 0;
  std::string source;  // lower-case ASCII letters
  NameList names;      // member names (ASCII letters), once each
  friend bool operator==(const AttendanceRecord&, const AttendanceRecord&) = default;
};

// The record's line, CR LF included. The record must be valid: see ParseAttendanceRecord.
std::string FormatAttendanceRecord(const AttendanceRecord& record);

// A line without its line end (a CR before it already dropped); nothing when it is not a whole record.
std::optional<AttendanceRecord> ParseAttendanceRecord(std::string_view line);

struct AttendanceLog {
  std::vector<AttendanceRecord> records;  // in file order, the withdrawn ones left out
  std::vector<int> damagedLines;          // numbered from 1
};

// Reads attendance.txt of the data directory. A missing file is an empty log; damaged records and an
// unreadable file are said through the reporter as one warning each.
AttendanceLog LoadAttendance(const std::filesystem::path& directory, Reporter& reporter);

// The same on bytes already read, without any message.
AttendanceLog ReadAttendance(std::string_view bytes);

// Appends one record to attendance.txt in the data directory, whole or not at all. The caller holds
// the directory's writer lock. False, after the message, when it could not be written.
bool AppendAttendanceRecord(const std::filesystem::path& directory, const AttendanceRecord& record,
                            Reporter& reporter);

// The line that withdraws `record`, CR LF included.
std::string FormatAttendanceWithdrawal(const AttendanceRecord& record);

// Appends the line that withdraws `record`, as AppendAttendanceRecord appends a record.
bool AppendAttendanceWithdrawal(const std::filesystem::path& directory, const AttendanceRecord& record,
                                Reporter& reporter);

}  // namespace tarvo
