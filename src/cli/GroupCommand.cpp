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
#include "cli/ResultPrinting.h"
#include "grouping/ResultPlacement.h"
#include "grouping/RuleChoice.h"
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
  UseLanguageOf(options);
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
  command
      ->add_option("--format", group->format,
                   "padded, csv, markdown (the padded text fenced, under a heading per group) or json "
                   "(default: result_format of tarvo-options.txt, else the setting csvf)")
      ->check(CLI::IsMember({"padded", "csv", "markdown", "json"}));
  command->callback([&options, &exitStatus, group] { exitStatus = RunGroup(options, *group); });
}

}  // namespace tarvo::cli
