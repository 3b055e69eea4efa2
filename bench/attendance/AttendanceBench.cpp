// A year of attendance: 300 members, 150 nights of four imports each, every import naming about two
// thirds of the guild. Loading the file and computing the table must stay under 50 ms. The reference,
// measured in the same run, is the least any reader does: the file cut into lines and names, each name
// copied out; the ratio of the two says what checking the records and building the table cost on top.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "attendance/AttendanceTable.h"
#include "data/AttendanceFile.h"

namespace tarvo {
namespace {

constexpr int kMembers = 300;
constexpr int kNights = 150;
constexpr int kImportsPerNight = 4;

std::string MemberName(int m) {
  std::string name = "Member";
  for (int n = m;; n /= 26) {
    name += static_cast<char>('a' + n % 26);
    if (n < 26) break;
  }
  return name;
}

struct Year {
  std::string file;
  std::vector<Member> roster;
};

Year MakeYear() {
  Year year;
  std::mt19937 random(20240301);
  std::bernoulli_distribution present(2.0 / 3.0);
  for (int m = 0; m < kMembers; ++m) {
    Member member;
    member.name.Assign(MemberName(m));
    year.roster.push_back(member);
  }
  const LocalSeconds first = ToLocalSeconds(CivilDate{2024, 1, 1}, 20, 0, 0);
  for (int night = 0; night < kNights; ++night) {
    for (int import = 0; import < kImportsPerNight; ++import) {
      AttendanceRecord record{first + (night * 2 + 1) * kSecondsPerDay + import * 1800, "who", {}};
      for (int m = 0; m < kMembers; ++m) {
        if (present(random)) record.names.push_back(MemberName(m));
      }
      year.file += FormatAttendanceRecord(record);
    }
  }
  return year;
}

void BM_LoadAndComputeAYear(benchmark::State& state) {
  const Year year = MakeYear();
  AttendanceTableOptions options;
  options.now = ToLocalSeconds(CivilDate{2024, 12, 31}, 12, 0, 0);
  for (auto _ : state) {
    const AttendanceLog log = ReadAttendance(year.file);
    AttendanceTable table = BuildAttendanceTable(log.records, year.roster, options);
    benchmark::DoNotOptimize(table);
  }
  state.counters["records"] = kNights * kImportsPerNight;
  state.counters["fileBytes"] = static_cast<double>(year.file.size());
}
BENCHMARK(BM_LoadAndComputeAYear)->Unit(benchmark::kMillisecond);

void BM_ReferenceSplitAYearIntoNames(benchmark::State& state) {
  const Year year = MakeYear();
  for (auto _ : state) {
    std::vector<std::string> names;
    std::string_view rest = year.file;
    while (!rest.empty()) {
      const std::size_t end = rest.find_first_of(" \t\r\n");
      if (end != 0) names.emplace_back(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_ReferenceSplitAYearIntoNames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
