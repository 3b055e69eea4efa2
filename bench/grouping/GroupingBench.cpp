// RunGrouping on a full roster (300 members, Mem_max 300): random mode with and without class
// balancing, and a rule of ten full groups; one pass of SortByClass over the same roster as the yardstick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/ClassFile.h"
#include "data/ClassTable.h"
#include "data/LineReader.h"
#include "grouping/GroupingEngine.h"

namespace tarvo {
namespace {

class NoReporter final : public Reporter {
 public:
  bool Show(MessageKind, std::string_view) override { return false; }
};

class AbortingStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { std::abort(); }
};

State FullRoster() {
  State state;
  std::ifstream classFile(std::filesystem::path(TARVO_RESOURCES_DIR) / "eqcls.txt", std::ios::binary);
  LineReader lines(classFile, kLinePieceBytes);
  ReadClassFile(lines, state.classes);
  state.settings.memMax = kMemberCapacity;
  state.groupCapacity = GroupCapacityFor(kMemberCapacity);
  std::mt19937 gen(2024);
  std::uniform_int_distribution<int> classOf(1, static_cast<int>(state.classes.size()) - 1);
  for (int i = 0; i < kMemberCapacity; ++i) {
    Member member;
    member.classCode = state.classes[static_cast<std::size_t>(classOf(gen))].code;
    member.name.Assign(std::string("Member").append(std::to_string(i)));
    // The first two of every twenty members share an account, so account groups take part.
    if (i % 20 < 2) member.account.Assign(std::string("Acct").append(std::to_string(i / 20)));
    member.level = static_cast<std::int16_t>(40 + i % 26);
    state.members.push_back(member);
  }
  state.participatingCount = CountParticipants(state.members);
  return state;
}

void RunRandom(benchmark::State& bench, bool balanced) {
  State state = FullRoster();
  state.settings.chkf = balanced ? 1 : 0;
  NoReporter reporter;
  AbortingStop stop;
  std::uint32_t seed = 1;
  for (auto _ : bench) {
    FixedSeed seeds(seed++);
    if (!RunGrouping(state, reporter, seeds, stop)) bench.SkipWithError("the roster was refused");
  }
}

void BM_RunGroupingRandomBalanced(benchmark::State& bench) {
  RunRandom(bench, true);
}
void BM_RunGroupingRandomUnbalanced(benchmark::State& bench) {
  RunRandom(bench, false);
}

// Ten groups of six class slots, cycling through the classes: each class is asked for at most four
// times, which a random roster of 300 always holds.
std::string TenGroupRule(const State& state) {
  const int classes = static_cast<int>(state.classes.size()) - 1;
  std::string text;
  for (int g = 0; g < 10; ++g) {
    text += "G";
    text += std::to_string(g + 1);
    for (int s = 0; s < kSlotsPerGroup; ++s) {
      text += '\t';
      text += state.classes[static_cast<std::size_t>(1 + (g * kSlotsPerGroup + s) % classes)].code.View();
    }
    text += "\r\n";
  }
  return text;
}

void BM_RunGroupingTenGroupRule(benchmark::State& bench) {
  State state = FullRoster();
  const std::filesystem::path directory = std::filesystem::temp_directory_path() / "tarvo-bench-rule";
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "rule.txt", std::ios::binary) << TenGroupRule(state);
  state.dataDirectory = directory;
  UserRule rule;
  rule.name.Assign("Raid");
  rule.fileName.Assign("rule.txt");
  state.rules = {rule};
  state.selectedRuleIndex = 2;
  NoReporter reporter;
  AbortingStop stop;
  std::uint32_t seed = 1;
  for (auto _ : bench) {
    FixedSeed seeds(seed++);
    if (!RunGrouping(state, reporter, seeds, stop)) bench.SkipWithError("the rule was refused");
  }
  std::filesystem::remove_all(directory);
}

// What every run starts with: the roster is already in class order after the first run.
void BM_SortByClassInClassOrder(benchmark::State& bench) {
  State state = FullRoster();
  SortByClass(state);
  for (auto _ : bench) {
    SortByClass(state);
    benchmark::DoNotOptimize(state.members.data());
  }
}

void BM_SortByClassShuffled(benchmark::State& bench) {
  const State original = FullRoster();
  State state = original;
  for (auto _ : bench) {
    bench.PauseTiming();
    state.members = original.members;
    bench.ResumeTiming();
    SortByClass(state);
    benchmark::DoNotOptimize(state.members.data());
  }
}

constexpr int kRepetitions = 15;

BENCHMARK(BM_RunGroupingRandomBalanced)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_RunGroupingRandomUnbalanced)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_RunGroupingTenGroupRule)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SortByClassInClassOrder)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SortByClassShuffled)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
