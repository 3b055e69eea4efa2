// The log import on large logs read from the page cache, next to grep and ripgrep counting the /who
// header in the same files. The logs are generated under bench/data on the first run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SyntheticLog.h"
#include "data/ClassFile.h"
#include "data/LineReader.h"
#include "logimport/LogImport.h"

extern char** environ;

namespace tarvo::bench {
namespace {

struct BenchLog {
  std::string label;
  std::string fileName;
  SyntheticLogShape shape;
  // Drop the file's pages before each run: a hole that the search has read stays in the page cache
  // as zeros, which hides what reading it costs.
  bool uncached = false;
  std::filesystem::path Path() const { return std::filesystem::path(TARVO_BENCH_DATA_DIR) / fileName; }
};

std::vector<BenchLog> BenchLogs() {
  constexpr std::uint64_t kMiB = 1 << 20;
  return {
      {"1GiB_recent_who", "log-1g-recent.txt", {1024 * kMiB, 300, 100, 50 * 1024, 1}},
      {"256MiB_recent_who", "log-256m-recent.txt", {256 * kMiB, 300, 100, 50 * 1024, 2}},
      {"1GiB_no_list", "log-1g-nolist.txt", {1024 * kMiB, 0, 0, 0, 3}},
      // The only list lies at the start, then nothing but NULs: written out, or a hole.
      {"1GiB_list_at_start_nul", "log-1g-start-nul.txt", {kMiB, 1, 0, 1024, 4, 1023 * kMiB, false}},
      {"1GiB_list_at_start_hole", "log-1g-start-hole.txt", {kMiB, 1, 0, 1024, 4, 1023 * kMiB, true}, true},
      // Every line ends as a /who header does, and the only list lies at the start.
      {"1GiB_EverQuest_colons",
       "log-1g-everquest-colons.txt",
       {1024 * kMiB, 1, 0, 1023 * kMiB, 5, 0, false, true}},
  };
}

// Other work on a shared machine only ever slows a run down, so the fastest repetition is the fairest.
double MinOf(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

bool Prepare(const BenchLog& log) {
  std::error_code error;
  std::filesystem::create_directories(log.Path().parent_path(), error);
  if (std::filesystem::file_size(log.Path(), error) >= log.shape.FileBytes() && !error) return true;
  std::fprintf(stderr, "writing %s ...\n", log.Path().c_str());
  return WriteSyntheticLog(log.Path(), log.shape);
}

// Reads the file once so that every contender starts from the page cache.
void WarmPageCache(const std::filesystem::path& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY);
  if (descriptor < 0) return;
  std::vector<char> buffer(1 << 20);
  while (::read(descriptor, buffer.data(), buffer.size()) > 0) {
  }
  ::close(descriptor);
}

void DropPageCache(const std::filesystem::path& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY);
  if (descriptor < 0) return;
  ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
  ::close(descriptor);
}

class NullReporter final : public Reporter {
 public:
  bool Show(MessageKind, std::string_view) override { return true; }
};

State GuildState() {
  State state;
  std::FILE* file = std::fopen(TARVO_RESOURCES_DIR "/eqcls.txt", "rb");
  std::string text;
  if (file) {
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    std::fclose(file);
  }
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  ReadClassFile(lines, state.classes);
  for (const std::string& name : SyntheticGuildNames()) {
    Member member;
    member.classCode.Assign("WAR");
    member.name.Assign(name);
    member.level = 60;
    member.participating = 0;
    state.members.push_back(member);
  }
  state.settings.lop1 = 1;
  return state;
}

// The log file read with positioned reads only, never mapped: what the import costs without the map.
class PositionedReadsOnly final : public ByteSource {
 public:
  explicit PositionedReadsOnly(ByteSource& file) : file_(file) {}
  std::uint64_t Size() const override { return file_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    return file_.ReadAt(offset, into);
  }
  std::optional<ByteRange> DataWithin(std::uint64_t start, std::uint64_t end) override {
    return file_.DataWithin(start, end);
  }

 private:
  ByteSource& file_;
};

ImportOutcome ImportOnce(const BenchLog& log, bool mapped, State& state, Reporter& reporter,
                         const ImportHooks& hooks) {
  if (mapped) return LogImportFile(log.Path(), state, reporter, hooks);
  std::optional<FileByteSource> file = FileByteSource::Open(log.Path());
  if (!file) return ImportOutcome::kLogNotOpened;
  PositionedReadsOnly reads(*file);
  return LogImport(reads, state, reporter, hooks);
}

void Import(benchmark::State& run, const BenchLog& log, bool expectList, bool mapped) {
  const State initial = GuildState();
  ImportHooks hooks;
  std::size_t summaryBytes = 0;
  hooks.showSummary = [&](std::string_view summary) { summaryBytes = summary.size(); };
  NullReporter reporter;
  for (auto _ : run) {
    State state = initial;
    if (log.uncached) DropPageCache(log.Path());
    auto start = std::chrono::steady_clock::now();
    ImportOutcome outcome = ImportOnce(log, mapped, state, reporter, hooks);
    auto end = std::chrono::steady_clock::now();
    run.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if ((outcome == ImportOutcome::kImported) != expectList) run.SkipWithError("unexpected import outcome");
  }
  run.counters["summary_bytes"] = static_cast<double>(summaryBytes);
}

void Tool(benchmark::State& run, const BenchLog& log, const char* tool) {
  std::vector<std::string> args = {tool, "-c", "Players on EverQuest:", log.Path().string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string output = (std::filesystem::temp_directory_path() / "tarvo-bench-count.txt").string();
  for (auto _ : run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Not /dev/null: GNU grep notices it and stops at the first match.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, tool, &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) < 0) {
      run.SkipWithError("the tool did not run");
    }
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    run.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

}  // namespace
}  // namespace tarvo::bench

int main(int argc, char** argv) {
  using namespace tarvo::bench;
  benchmark::Initialize(&argc, argv);
  for (const BenchLog& log : BenchLogs()) {
    if (!Prepare(log)) {
      std::fprintf(stderr, "cannot write %s\n", log.Path().c_str());
      return 1;
    }
    if (!log.uncached) WarmPageCache(log.Path());
    bool hasList = log.shape.whoResults > 0;
    // The map against positioned reads into a buffer, on the same file in the same run.
    for (bool mapped : {true, false}) {
      benchmark::RegisterBenchmark(std::string(mapped ? "Import/" : "ImportPread/").append(log.label).c_str(),
                                   Import, log, hasList, mapped)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(hasList ? 0.5 : 2.0)
          ->ComputeStatistics("min", MinOf);
    }
    for (const char* tool : {"grep", "rg"}) {
      benchmark::RegisterBenchmark((std::string(tool) + "/" + log.label).c_str(), Tool, log, tool)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5)
          ->ComputeStatistics("min", MinOf);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
