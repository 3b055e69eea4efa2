// tarvo-cli attendance: the attendance table of attendance.txt, as CSV or JSON. Reads only.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "attendance/AttendanceTable.h"
#include "cli/CliCommon.h"
#include "data/AttendanceFile.h"
#include "text/Cp932.h"

namespace tarvo::cli {
namespace {

// days stays 0 when --days is not given, which BuildAttendanceTable takes as showing every night;
// format is only ever "csv" or "json", as the --format check allows no other value.
struct AttendanceOptions {
  int days = 0;
  std::string format = "csv";
};

// percent is null when the window holds no night, since Percent() then has no value; present and
// nights are always written.
nlohmann::json ShareJson(const AttendanceShare& share) {
  const std::optional<int> percent = share.Percent();
  return {{"percent", percent ? nlohmann::json(*percent) : nlohmann::json(nullptr)},
          {"present", share.present},
          {"nights", share.nights}};
}

nlohmann::json NightsJson(const AttendanceTable& table) {
  nlohmann::json nights = nlohmann::json::array();
  for (const AttendanceNight& night : table.nights) {
    nights.push_back({{"start", FormatLocalTime(night.start)},
                      {"end", FormatLocalTime(night.end)},
                      {"records", night.records}});
  }
  return nights;
}

// present holds one boolean for every night of the table, so every row's array has the same length
// as "nights". The share keys come from kShareWindowDays as "last30", "last60" and "last90". The
// name is turned from code page 932 into UTF-8.
nlohmann::json RowJson(const AttendanceRow& row, std::size_t nights) {
  nlohmann::json present = nlohmann::json::array();
  for (std::size_t night = 0; night < nights; ++night) present.push_back(row.Present(night));
  nlohmann::json entry = {{"name", Cp932ToUtf8Lossy(row.name)}, {"member", row.member}, {"present", present}};
  for (std::size_t w = 0; w < kShareWindowDays.size(); ++w) {
    entry[std::string("last").append(std::to_string(kShareWindowDays[w]))] = ShareJson(row.shares[w]);
  }
  return entry;
}

// `value` dumped with an indent of two, as it reads `depth` spaces in.
void PrintNested(std::ostream& out, const nlohmann::json& value, std::size_t depth) {
  // dump(2) starts every line at column 0, so the indent is written after each line feed. The
  // first line gets none, because the caller has already written what comes before it on that
  // line. For depth 4, "{\n  \"a\": 1\n}" comes out as "{\n      \"a\": 1\n    }".
  const std::string text = value.dump(2);
  const std::string indent(depth, ' ');
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    out << std::string_view(text).substr(from, end + 1 - from) << indent;
  out << std::string_view(text).substr(from);
}

// The bytes of the whole table dumped with an indent of two, but written a row at a time: memory holds
// one row's nights, never names times nights.
void PrintTableJson(std::ostream& out, const AttendanceTable& table) {
  out << "{\n  \"nights\": ";
  PrintNested(out, NightsJson(table), 2);
  out << ",\n  \"rows\": ";
  // An empty row list is written as "[]", as dump(2) would write an empty array.
  if (table.rows.empty()) {
    out << "[]";
  } else {
    out << "[\n";
    // Each row starts four spaces in. Every row but the last is followed by a comma, so the output
    // stays valid JSON.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      out << "    ";
      PrintNested(out, RowJson(table.rows[r], table.nights.size()), 4);
      out << (r + 1 < table.rows.size() ? ",\n" : "\n");
    }
    out << "  ]";
  }
  out << "\n}\n";
}

// The language is chosen before loading, so that the load's messages use it. Records less than the
// nightHours setting apart make one night, and the share windows end at the current local time.
int RunAttendance(const CommonOptions& options, const AttendanceOptions& attendance) {
  UseLanguageOf(options);
  State state;
  StderrReporter reporter;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  const AttendanceLog log = LoadAttendance(state.dataDirectory, reporter);
  AttendanceTableOptions tableOptions;
  tableOptions.nightGapHours = state.ownSettings.nightHours;
  tableOptions.now = LocalNow();
  tableOptions.shownDays = attendance.days;
  const AttendanceTable table = BuildAttendanceTable(log.records, state.members, tableOptions);
  if (attendance.format == "json") {
    PrintTableJson(std::cout, table);
    return kExitDone;
  }
  // Each CSV line holds code page 932 bytes and is turned into UTF-8 only as it is printed.
  ForEachAttendanceCsvLine(table,
                           [](const std::string& line) { std::cout << Cp932ToUtf8Lossy(line) << '\n'; });
  return kExitDone;
}

}  // namespace

void AddAttendanceCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  // The options live in a shared_ptr that the callback captures, so that they outlive this
  // function until the subcommand runs.
  auto attendance = std::make_shared<AttendanceOptions>();
  CLI::App* command = app.add_subcommand(
      "attendance",
      "Print the attendance table of attendance.txt: raid nights as columns (records less than night_hours "
      "of tarvo-options.txt apart, six hours by default, make one night), members as rows, 1 present, 0 "
      "absent, and each member's share of the nights "
      "of the last 30, 60 and 90 days in percent.");
  // PositiveNumber turns away 0 and negative values, so the value 0, meaning all nights, comes
  // only from leaving the option out.
  command->add_option("--days", attendance->days, "Show only the nights of the last N days (default: all)")
      ->check(CLI::PositiveNumber);
  command->add_option("--format", attendance->format, "csv (default) or json")
      ->check(CLI::IsMember({"csv", "json"}));
  command->callback(
      [&options, &exitStatus, attendance] { exitStatus = RunAttendance(options, *attendance); });
}

}  // namespace tarvo::cli
