// tarvo-cli group: what the main panel's create-groups command runs, printed as the result text or as
// JSON for scripts. Nothing is written to the data directory.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Messages.h"
#include "cli/CliCommon.h"
#include "grouping/RuleChoice.h"
#include "grouping/ResultPlacement.h"
#include "result/ResultText.h"
#include "text/Cp932.h"

namespace tarvo::cli {
namespace {

struct GroupOptions {
  std::string rule = "random";
  std::optional<std::string> seed;
  std::optional<std::string> format;
};

// The tool has no fatal exit of its own: it says what the program would say and ends the same way.
class PrintingFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override {
    std::cout.flush();
    std::cerr << msg::kFatalAnomaly << '\n' << std::flush;
    std::exit(kExitRefused);
  }
};

// Decimal digits with an optional minus sign, reduced modulo 2^32 however long the number is.
std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return negative ? 0u - value : value;
}

// The rule combo entry: random 0, manual 1, else 2 + the first catalogue rule of that exact name.
std::optional<int> RuleEntry(const State& state, const std::string& rule) {
  if (rule == "random") return 0;
  if (rule == "manual") return 1;
  const std::optional<std::string> name = Utf8ToCp932(rule);
  if (!name) return std::nullopt;
  for (std::size_t i = 0; i < state.rules.size(); ++i) {
    if (state.rules[i].name == *name) return 2 + static_cast<int>(i);
  }
  return std::nullopt;
}

nlohmann::json SlotsJson(const ResultGroup& group) {
  nlohmann::json slots = nlohmann::json::array();
  for (std::size_t s = 0; s < group.slots.size(); ++s) {
    const ResultSlot& slot = group.slots[s];
    if (slot.label.Empty()) continue;
    slots.push_back({{"slot", s},
                     {"label", Cp932ToUtf8Lossy(slot.label.View())},
                     {"member", slot.memberIndex},
                     {"class", slot.classIndex}});
  }
  return slots;
}

nlohmann::json GroupJson(const ResultGroup& group, int index, bool solo) {
  return {{"group", index},
          {"solo", solo},
          {"memberCount", group.memberCount},
          {"full", group.full != 0},
          {"levelGap", !solo && group.levelGap != 0},
          {"slots", SlotsJson(group)}};
}

bool HoldsLabel(const ResultGroup& group) {
  for (const ResultSlot& slot : group.slots) {
    if (!slot.label.Empty()) return true;
  }
  return false;
}

nlohmann::json ResultJson(const State& state) {
  const GroupingResult& result = state.result;
  const int capacity = ResultGroupCapacity(state);
  nlohmann::json groups = nlohmann::json::array();
  for (int g = 0; g < UsedMainGroups(state); ++g) {
    groups.push_back(GroupJson(result.groups[static_cast<std::size_t>(g)], g, false));
  }
  for (int g = capacity; g < 2 * capacity; ++g) {
    const ResultGroup& group = result.groups[static_cast<std::size_t>(g)];
    if (HoldsLabel(group)) groups.push_back(GroupJson(group, g, true));
  }
  nlohmann::json roster = nlohmann::json::array();
  for (const Member& member : state.members) {
    roster.push_back({{"name", Cp932ToUtf8Lossy(member.name.View())},
                      {"class", Cp932ToUtf8Lossy(member.classCode.View())},
                      {"level", member.level},
                      {"account", Cp932ToUtf8Lossy(member.account.View())},
                      {"participating", member.participating != 0}});
  }
  return {{"activeGroupCount", result.activeGroupCount},
          {"fullGroupCount", result.fullGroupCount},
          {"remainder", result.remainder},
          {"groupCapacity", state.groupCapacity},
          {"groups", groups},
          {"roster", roster}};
}

void PrintResult(const State& state, const std::string& format) {
  if (format == "json") {
    std::cout << ResultJson(state).dump(2) << '\n';
    return;
  }
  ResultTextFormat textFormat = ResultTextFormat::kPadded;
  if (format == "csv") textFormat = ResultTextFormat::kCsv;
  if (format == "markdown") textFormat = ResultTextFormat::kMarkdown;
  for (const std::string& line : BuildResultText(state, textFormat).lines) {
    std::cout << Cp932ToUtf8Lossy(line) << '\n';
  }
}

// The format the result window copies in: result_format of tarvo-options.txt, else csvf.
std::string DefaultFormat(const State& state) {
  switch (ChosenResultTextFormat(state)) {
    case ResultTextFormat::kMarkdown:
      return "markdown";
    case ResultTextFormat::kCsv:
      return "csv";
    case ResultTextFormat::kPadded:
      break;
  }
  return "padded";
}

// What the main panel's create-groups command runs for the selected entry.
bool CreateGroups(State& state, Reporter& reporter, const std::optional<std::string>& seed) {
  PrintingFatalStop fatal;
  if (seed) {
    FixedSeed fixed(*ParseSeed(*seed));
    return RunChosenGrouping(state, reporter, fixed, fatal);
  }
  ClockSeed clock;
  return RunChosenGrouping(state, reporter, clock, fatal);
}

int RunGroup(const CommonOptions& options, const GroupOptions& group) {
  State state;
  StderrReporter reporter;
  if (!LoadDataDirectory(options, state, reporter)) return kExitNotLoaded;
  const std::optional<int> entry = RuleEntry(state, group.rule);
  if (!entry) {
    std::cerr << "tarvo-cli: group: --rule: no rule named '" << group.rule
              << "' (random, manual or a rule name)\n";
    return kExitNotLoaded;
  }
  state.selectedRuleIndex = *entry;
  if (!CreateGroups(state, reporter, group.seed)) return kExitRefused;
  if (state.participatingCount <= 0) {
    reporter.Show(MessageKind::kWarning, msg::kNoParticipants);
    return kExitRefused;
  }
  PrintResult(state, group.format.value_or(DefaultFormat(state)));
  return kExitDone;
}

}  // namespace

void AddGroupCommand(CLI::App& app, const CommonOptions& options, int& exitStatus) {
  CLI::App* command = app.add_subcommand(
      "group",
      "Divide the participants into groups as the create-groups command does, and print the result.");
  auto group = std::make_shared<GroupOptions>();
  command->add_option("--rule", group->rule, "random (default), manual, or the exact name of a user rule");
  command->add_option("--seed", group->seed, "Seed the generator with N (modulo 2^32) instead of the clock")
      ->check([](const std::string& text) {
        return ParseSeed(text) ? std::string() : std::string("not a whole number: ").append(text);
      });
  command->add_option("--format", group->format,
                      "padded, csv, markdown (the padded text fenced, under a heading per group) or json "
                      "(default: result_format of tarvo-options.txt, else the setting csvf)")
      ->check(CLI::IsMember({"padded", "csv", "markdown", "json"}));
  command->callback([&options, &exitStatus, group] { exitStatus = RunGroup(options, *group); });
}

}  // namespace tarvo::cli
