// A state with the shipped classes, a roster built in the test, and a grouping run with a fixed seed
// whose internal-error stop throws, so a test sees the stop instead of the process ending.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/ClassTable.h"
#include "grouping/GroupingEngine.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"
#include "support/TempDir.h"

namespace tarvo::test {

// "W" and 3 give "W3". Appending keeps GCC 12 at -O3 from a false -Wrestrict on literal + string.
inline std::string Numbered(std::string_view prefix, int number) {
  return std::string(prefix).append(std::to_string(number));
}

struct InternalErrorStopped {};

class ThrowingFatalStop final : public FatalStop {
 public:
  [[noreturn]] void InternalError() override { throw InternalErrorStopped{}; }
};

class GroupingFixture : public ::testing::Test {
 protected:
  GroupingFixture() : state(StateWithShippedClasses()) {}

  void Add(std::string_view code, std::string_view name, int level = 60, bool participating = true,
           std::string_view account = {}) {
    state.members.push_back(MakeMember(code, name, level, participating, account));
    state.participatingCount = CountParticipants(state.members);
  }

  // `count` participants of one class, named prefix1, prefix2, ...
  void AddMany(std::string_view code, std::string_view prefix, int count, std::string_view account = {}) {
    for (int i = 1; i <= count; ++i) Add(code, Numbered(prefix, i), 60, true, account);
  }

  // Writes a rule file and makes it catalogue entry 0, selected.
  void UseRule(std::string_view ruleText) {
    state.dataDirectory = directory.Path();
    directory.Write("rule.txt", ruleText);
    UserRule rule;
    rule.name.Assign("Test rule");
    rule.fileName.Assign("rule.txt");
    state.rules = {rule};
    state.selectedRuleIndex = 2;
  }

  bool Run(std::uint32_t seed = 1) {
    FixedSeed seeds(seed);
    ThrowingFatalStop fatal;
    return RunGrouping(state, reporter, seeds, fatal);
  }

  const ResultGroup& Group(int g) const { return state.result.groups[static_cast<std::size_t>(g)]; }

  // The names in a group's occupied slots, in slot order.
  std::vector<std::string> Names(int g) const {
    std::vector<std::string> names;
    for (const ResultSlot& slot : Group(g).slots) {
      if (slot.memberIndex >= 0)
        names.push_back(state.members[static_cast<std::size_t>(slot.memberIndex)].name.Str());
    }
    return names;
  }

  // The group (main or Solo) that holds the member of that name, -1 when none does.
  int GroupOf(std::string_view name) const {
    for (int g = 0; g < 2 * state.groupCapacity; ++g) {
      std::vector<std::string> names = Names(g);
      if (std::find(names.begin(), names.end(), name) != names.end()) return g;
    }
    return -1;
  }

  State state;
  RecordingReporter reporter;
  TempDir directory;
};

// Names a parameterised case after its `what`, in upper camel case.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  std::string name;
  bool startWord = true;
  for (char c : std::string_view(param.param.what)) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum) name += startWord && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    startWord = !alnum;
  }
  return name;
}

}  // namespace tarvo::test
