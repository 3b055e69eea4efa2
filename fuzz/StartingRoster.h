// The small roster the import harnesses start from: five members of 60th level, every other one taking
// part, one of them of the unknown class.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "FuzzSupport.h"
#include "data/ClassTable.h"
#include "data/DataModel.h"

namespace tarvo::fuzz {

inline constexpr const char* kStartingNames[] = {"Aldric", "Brynja", "Caelum", "Dorvin", "Elowen"};
inline constexpr int kStartingLevel = 60;

inline bool IsStartingMember(std::string_view name) {
  return std::find(std::begin(kStartingNames), std::end(kStartingNames), name) != std::end(kStartingNames);
}

inline State StartingRoster() {
  State state;
  state.classes = ShippedClasses();
  const char* codes[] = {"WAR", "CLR", "BRD", "???", "ENC"};
  for (std::size_t i = 0; i < std::size(kStartingNames); ++i) {
    Member member;
    member.classCode.Assign(codes[i]);
    member.name.Assign(kStartingNames[i]);
    member.level = kStartingLevel;
    member.participating = i % 2;
    state.members.push_back(member);
  }
  state.participatingCount = CountParticipants(state.members);
  return state;
}

}  // namespace tarvo::fuzz
