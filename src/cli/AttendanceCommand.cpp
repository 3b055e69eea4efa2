// tarvo-cli attendance: the attendance table of attendance.txt, as CSV or JSON. Reads only.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "attendance/AttendanceTable.h"
#include "cli/CliCommon.h"
#include "data/AttendanceFile.h"
#include "text/Cp932.h"

namespace tarvo::cli {
namespace {

struct AttendanceOptions {
  int days = 0;
  std::string format = "csv";
};

nlohmann::json ShareJson(const AttendanceShare& share) {
  const std::optional<int> percent = share.Percent();
  return {{"percent", percent ? nlohmann::json(*percent) : nlohmann::json(nullptr)},
          {"present", share.present},
          {"nights", share.nights}};
}

nlohmann::json TableJson(const AttendanceTable& table) {
  nlohmann::json nights = nlohmann::json::array();
  for (const AttendanceNight& night : table.nights) {
    nights.push_back({{"start", FormatLocalTime(night.start)},
                      {"end", FormatLocalTime(night.end)},
                      {"records", night.records}});
  }
  nlohmann::json rows = nlohmann::json::array();
  for (const AttendanceRow& row : table.rows) {
    nlohmann::json present = nlohmann::json::array();
    for (std::uint8_t mark : row.present) present.push_back(mark != 0);
    nlohmann::json entry = {
        {"name", Cp932ToUtf8Lossy(row.name)}, {"member", row.member}, {"present", present}};
    for (std::size_t w = 0; w < kShareWindowDays.size(); ++w) {
      entry[std::string("last").append(std::to_string(kShareWindowDays[w]))] = ShareJson(row.shares[w]);
    }
    rows.push_back(std::move(entry));
  }
  return {{"nights", nights}, {"rows", rows}};
}

int RunAttendance(const CommonOptions& options, const AttendanceOptions& attendance) {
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
    std::cout << TableJson(table).dump(2) << '\n';
    return kExitDone;
  }
  for (const std::string& line : AttendanceCsvLines(table)) std::cout << Cp932ToUtf8Lossy(line) << '\n';
  return kExitDone;
}

}  // namespace

void AddAttendanceCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  auto attendance = std::make_shared<AttendanceOptions>();
  CLI::App* command = app.add_subcommand(
      "attendance",
      "Print the attendance table of attendance.txt: raid nights as columns (records less than night_hours "
      "of tarvo-options.txt apart, six hours by default, make one night), members as rows, 1 present, 0 "
      "absent, and each member's share of the nights "
      "of the last 30, 60 and 90 days in percent.");
  command->add_option("--days", attendance->days, "Show only the nights of the last N days (default: all)")
      ->check(CLI::PositiveNumber);
  command->add_option("--format", attendance->format, "csv (default) or json")
      ->check(CLI::IsMember({"csv", "json"}));
  command->callback(
      [&options, &exitStatus, attendance] { exitStatus = RunAttendance(options, *attendance); });
}

}  // namespace tarvo::cli
