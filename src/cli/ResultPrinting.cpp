// Printing a grouping result as tarvo-cli group prints it.
#include "cli/ResultPrinting.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "grouping/ResultPlacement.h"
#include "result/ResultText.h"
#include "text/Cp932.h"

namespace tarvo::cli {
namespace {

// Slots without a label are skipped, but "slot" keeps the slot's position, so the numbers can
// jump: a group with labels in slots 0 and 2 gives 0 and 2.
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

// "levelGap" is always false for a solo group, whatever its field holds.
nlohmann::json GroupJson(const ResultGroup& group, int index, bool solo) {
  return {{"group", index},
          {"solo", solo},
          {"memberCount", group.memberCount},
          {"full", group.full != 0},
          {"levelGap", !solo && group.levelGap != 0},
          {"slots", SlotsJson(group)}};
}

// A group counts as occupied when any slot has a label; memberCount is not consulted here.
bool HoldsLabel(const ResultGroup& group) {
  for (const ResultSlot& slot : group.slots) {
    if (!slot.label.Empty()) return true;
  }
  return false;
}

// Main groups come from indexes 0 up to UsedMainGroups; solo groups lie in the second block,
// capacity to 2*capacity-1, and only those holding a label are listed. A solo group keeps its
// index as its "group" number: with a capacity of 8, the first solo group is 8.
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
  // The roster lists every member, whether participating or not.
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

}  // namespace

// "json" is printed indented by two spaces. Any other string except "csv" and "markdown" is
// printed in the padded layout, and each text line is converted from CP932 to UTF-8.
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
  // Maps the chosen text format to a name that PrintResult accepts; it never yields "json".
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

}  // namespace tarvo::cli
