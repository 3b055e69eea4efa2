// Reading and appending attendance records.
#include "data/AttendanceFile.h"
#include "data/PathText.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>

#include "Messages.h"
#include "data/AppendFile.h"
#include "data/DataModel.h"
#include "data/FileInput.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

// A record line has four fields: time, source, the name count and the space-separated names.
constexpr char kField = '\t';
constexpr char kNameSeparator = ' ';
// A withdrawal is this mark followed by a whole record line; it cancels one earlier identical
// record.
constexpr std::string_view kWithdrawalMark = "-";
// The most line numbers a warning names; the count says the rest.
constexpr std::size_t kNamedDamagedLines = 10;
// The member file holds names of up to 17 letters.
constexpr std::size_t kLongestName = 17;

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// One to kLongestName ASCII letters, and nothing else.
bool IsRecordName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName && std::all_of(name.begin(), name.end(), IsLetter);
}

// One or more lowercase ASCII letters.
bool IsSource(std::string_view source) {
  return !source.empty() &&
         std::all_of(source.begin(), source.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The field up to the next tab; `rest` moves past it. Nothing when no tab follows.
std::optional<std::string_view> TakeField(std::string_view& rest) {
  const std::size_t tab = rest.find(kField);
  if (tab == std::string_view::npos) return std::nullopt;
  std::string_view field = rest.substr(0, tab);
  rest.remove_prefix(tab + 1);
  return field;
}

// The whole field must be digits without a leading zero, so "0" and "07" are refused, as are signs
// and trailing text. text.front() relies on the caller having refused an empty field.
std::optional<std::size_t> ReadCount(std::string_view text) {
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '0') return std::nullopt;
  return count;
}

// Each space-separated name must be a record name, and there must be exactly `count` of them.
// Example: "Ann Bob" with a count of 2 passes; a count of 1 fails when the second name is reached,
// and a count of 3 fails after the loop. A double or trailing space makes an empty name and fails.
std::optional<NameList> ReadNames(std::string_view text, std::size_t count) {
  std::size_t read = 0;
  for (std::string_view rest = text;; ++read) {
    const std::size_t space = rest.find(kNameSeparator);
    if (!IsRecordName(rest.substr(0, space)) || read == count) return std::nullopt;
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  if (read + 1 != count) return std::nullopt;
  return NameList::FromText(std::string(text), count);
}

// The records read so far by their time, to find the one a withdrawal names; those withdrawn are left
// out at the end.
class WithdrawnRecords {
 public:
  // Indexes the record by its time so that a later withdrawal can find it.
  void Add(std::vector<AttendanceRecord>& records, AttendanceRecord record) {
    byTime_[record.time].push_back(records.size());
    records.push_back(std::move(record));
  }

  // A withdrawal of a record that is not there (or already withdrawn) takes nothing out.
  void Withdraw(const std::vector<AttendanceRecord>& records, const AttendanceRecord& record) {
    // Searches the newest matching record first and removes its index from the candidates, so a
    // second identical withdrawal takes the next older duplicate. A withdrawal only reaches
    // records read before it.
    const auto sameTime = byTime_.find(record.time);
    if (sameTime == byTime_.end()) return;
    std::vector<std::size_t>& candidates = sameTime->second;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      if (records[*it] != record) continue;
      withdrawn_.push_back(*it);
      candidates.erase(std::next(it).base());
      return;
    }
  }

  // Removes the withdrawn indexes in one ordered pass, keeping the order of the remaining records.
  // Each index can appear only once, because Withdraw erases it from the candidates.
  void LeaveOut(std::vector<AttendanceRecord>& records) {
    if (withdrawn_.empty()) return;
    std::sort(withdrawn_.begin(), withdrawn_.end());
    std::size_t kept = 0, next = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
      if (next < withdrawn_.size() && withdrawn_[next] == r) {
        ++next;
        continue;
      }
      if (kept != r) records[kept] = std::move(records[r]);
      ++kept;
    }
    records.resize(kept);
  }

 private:
  std::unordered_map<LocalSeconds, std::vector<std::size_t>> byTime_;
  std::vector<std::size_t> withdrawn_;
};

bool AppendAttendanceLine(const std::filesystem::path& directory, const std::string& line,
                          Reporter& reporter) {
  const std::filesystem::path path = directory / std::string(kAttendanceFileName);
  if (AppendWholeLine(path, line)) return true;
  const std::string shown = PathToUtf8(path);
  reporter.Show(MessageKind::kError, FormatMessage(msg::kAttendanceWriteFailed, {std::string_view(shown)}));
  return false;
}

// Example: 12 damaged lines give the first ten numbers followed by ", …".
std::string DamagedLinesText(const std::vector<int>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kNamedDamagedLines; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(lines[i]);
  }
  if (lines.size() > kNamedDamagedLines) text += ", …";
  return text;
}

// The gcount check keeps the last partial chunk, which the failing read at end of file still
// fills.
std::string ReadWhole(std::istream& in) {
  std::string bytes;
  char chunk[64 * 1024];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::string FormatAttendanceRecord(const AttendanceRecord& record) {
  std::string line = FormatLocalTime(record.time);
  line.append(1, kField).append(record.source).append(1, kField).append(std::to_string(record.names.size()));
  line.append(1, kField).append(record.names.Text()).append("\r\n");
  return line;
}

// The time, source and count must each end in a tab, and everything after the third tab is the
// names. Each field is checked before any part of the record is filled in.
std::optional<AttendanceRecord> ParseAttendanceRecord(std::string_view line) {
  std::string_view rest = line;
  const auto time = TakeField(rest);
  const auto source = time ? TakeField(rest) : std::nullopt;
  const auto count = source ? TakeField(rest) : std::nullopt;
  if (!count || count->empty()) return std::nullopt;
  AttendanceRecord record;
  const auto seconds = ParseLocalTime(*time);
  const auto names = ReadCount(*count);
  if (!seconds || !IsSource(*source) || !names) return std::nullopt;
  auto read = ReadNames(rest, *names);
  if (!read) return std::nullopt;
  record.time = *seconds;
  record.source = std::string(*source);
  record.names = std::move(*read);
  return record;
}

// Line numbers count every line, including blank ones, so warnings name the file's real lines.
// Withdrawn records are removed only at the end, so that the stored indexes stay valid while
// reading.
AttendanceLog ReadAttendance(std::string_view bytes) {
  AttendanceLog log;
  WithdrawnRecords withdrawn;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // A last line without '\n' is always reported as damaged and never parsed, since it may be a
    // cut-off record that still looks whole.
    const bool torn = end == std::string_view::npos;  // the last line lost its end
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() && !torn) continue;
    const bool withdrawal = line.starts_with(kWithdrawalMark);
    if (withdrawal) line.remove_prefix(1);
    std::optional<AttendanceRecord> record = torn ? std::nullopt : ParseAttendanceRecord(line);
    if (!record) {
      log.damagedLines.push_back(number);
    } else if (withdrawal) {
      withdrawn.Withdraw(log.records, *record);
    } else {
      withdrawn.Add(log.records, std::move(*record));
    }
  }
  withdrawn.LeaveOut(log.records);
  return log;
}

// A missing file is an empty log with no message; a file that exists but cannot be opened gives a
// warning and an empty log.
AttendanceLog LoadAttendance(const std::filesystem::path& directory, Reporter& reporter) {
  FileInput file(directory / std::string(kAttendanceFileName));
  if (file.Status() == OpenStatus::kMissing) return {};
  if (!file.IsOpen()) {
    reporter.Show(MessageKind::kWarning, msg::kAttendanceUnreadable);
    return {};
  }
  AttendanceLog log = ReadAttendance(ReadWhole(file.Stream()));
  if (!log.damagedLines.empty()) {
    const std::string lines = DamagedLinesText(log.damagedLines);
    reporter.Show(MessageKind::kWarning,
                  FormatMessage(msg::kAttendanceDamaged,
                                {static_cast<long long>(log.damagedLines.size()), std::string_view(lines)}));
  }
  return log;
}

bool AppendAttendanceRecord(const std::filesystem::path& directory, const AttendanceRecord& record,
                            Reporter& reporter) {
  return AppendAttendanceLine(directory, FormatAttendanceRecord(record), reporter);
}

// The same line as the record with the mark in front, so ReadAttendance parses the rest as a
// record and matches it by equality.
std::string FormatAttendanceWithdrawal(const AttendanceRecord& record) {
  return std::string(kWithdrawalMark).append(FormatAttendanceRecord(record));
}

bool AppendAttendanceWithdrawal(const std::filesystem::path& directory, const AttendanceRecord& record,
                                Reporter& reporter) {
  return AppendAttendanceLine(directory, FormatAttendanceWithdrawal(record), reporter);
}

}  // namespace tarvo
