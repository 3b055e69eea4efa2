// How the roster looks to the import tests: one "Name CLS level OK|NG" row a member.
#pragma once

#include <string>
#include <vector>

#include "data/DataModel.h"

namespace tarvo::test {

inline std::string Row(const Member& m) {
  return m.name.Str() + " " + m.classCode.Str() + " " + std::to_string(m.level) +
         (m.participating ? " OK" : " NG");
}

inline std::vector<std::string> Rows(const State& state) {
  std::vector<std::string> rows;
  for (const Member& m : state.members) rows.push_back(Row(m));
  return rows;
}

}  // namespace tarvo::test
