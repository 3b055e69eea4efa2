// Following a log: the time from the end of an append of one /who result of 60 players to the roster
// updated, and the memory the follower holds, on a 1 MiB and a 1 GiB log side by side. The logs are
// sparse files under the build tree: what lies before the followed end is never read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/ClassFile.h"
#include "data/LineReader.h"
#include "logimport/LogFollower.h"

namespace tarvo::bench {
namespace {

constexpr int kPlayers = 60;
// 1 << 20 is 1,048,576 and still fits in int before widening.
constexpr std::uint64_t kMiB = 1 << 20;

std::string RaiderName(int i) {
  // Two letters from i / 26 and i % 26, so 0..59 give Raideraa to Raidercg; names stay distinct
  // below 676.
  return std::string("Raider") + char('a' + i / 26) + char('a' + i % 26);
}

// These members carry the same names as the /who block, and participating starts at 0, so every
// import has members to update.
State RaidState() {
  State state;
  std::ifstream file(TARVO_RESOURCES_DIR "/eqcls.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  LineReader lines(text, kLinePieceBytes);
  ReadClassFile(lines, state.classes);
  for (int i = 0; i < kPlayers; ++i) {
    Member member;
    member.classCode.Assign("WAR");
    member.name.Assign(RaiderName(i));
    member.level = 60;
    member.participating = 0;
    state.members.push_back(member);
  }
  state.settings.lop1 = 1;
  return state;
}

std::string WhoResult() {
  const std::string stamp = "[Sat Dec 12 21:00:07 2026] ";
  std::string block = stamp + "Players on EverQuest:\r\n" + stamp + "---------------------------\r\n";
  for (int i = 0; i < kPlayers; ++i) {
    // Levels cycle from 50 to 64 by i % 15; the closing line's count of 60 is written out and
    // matches kPlayers.
    block += stamp + "[" + std::to_string(50 + i % 15) + " Warlord] " + RaiderName(i) +
             " (Human) <Ember Vanguard> ZONE: poknowledge\r\n";
  }
  return block + stamp + "There are 60 players in EverQuest.\r\n";
}

// A log of `bytes`: a few lines, then a hole up to the size.
std::filesystem::path MakeLog(std::uint64_t bytes) {
  std::filesystem::path path =
      std::filesystem::path(TARVO_BENCH_BUILD_DIR) / ("follow-" + std::to_string(bytes / kMiB) + "m.txt");
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << "[Sat Dec 12 20:00:07 2026] Welcome to EverQuest!\r\n";
  // Growing the file leaves a hole after the first line, so the size costs no disk writes.
  std::filesystem::resize_file(path, bytes);
  return path;
}

long ResidentKib() {
  std::ifstream status("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  status >> pages >> resident;
  // The second field of statm is resident pages; with 4096-byte pages the factor is 4. If the file
  // cannot be read both stay 0.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void AppendToFollowedLog(benchmark::State& run, std::uint64_t logBytes) {
  const std::filesystem::path path = MakeLog(logBytes);
  const std::string block = WhoResult();
  State state = RaidState();
  struct Quiet final : Reporter {
    bool Show(MessageKind, std::string_view) override { return true; }
  } reporter;
  ImportHooks hooks;
  LogFollower follower(path);
  // Start comes before the first append, so each Poll should find exactly the one block written in
  // its iteration, which the event check below demands.
  follower.Start(state, reporter, hooks, false);
  int log = ::open(path.c_str(), O_WRONLY | O_APPEND);
  std::vector<double> micros;
  const long residentBefore = ResidentKib();
  for (auto _ : run) {
    if (::write(log, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
      run.SkipWithError("write");
    // Only Poll is timed; the write stays outside, and with UseManualTime, SetIterationTime
    // supplies the reported time.
    auto start = std::chrono::steady_clock::now();
    std::vector<FollowEvent> events = follower.Poll(state, reporter, hooks);
    auto end = std::chrono::steady_clock::now();
    if (events.size() != 1 || events[0].kind != FollowEventKind::kImported) run.SkipWithError("no import");
    double seconds = std::chrono::duration<double>(end - start).count();
    run.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  ::close(log);
  std::sort(micros.begin(), micros.end());
  // After sorting, size / 2 is the median; with 2000 samples it is element 1000.
  run.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  run.counters["max_us"] = micros.empty() ? 0 : micros.back();
  run.counters["held_bytes"] = static_cast<double>(follower.HeldBytes());
  run.counters["rss_growth_kib"] = static_cast<double>(ResidentKib() - residentBefore);
  // Integer division in MiB, so the 1 GiB log reports 1024 plus whatever whole MiB the appends
  // added.
  run.counters["log_mib"] = static_cast<double>(follower.Position() / kMiB);
  std::filesystem::remove(path);
}

BENCHMARK_CAPTURE(AppendToFollowedLog, log_1MiB, kMiB)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AppendToFollowedLog, log_1GiB, 1024 * kMiB)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo::bench

BENCHMARK_MAIN();
