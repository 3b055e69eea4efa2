// Small data fixtures shared by the tests: a class table and a state built from file texts.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "data/ClassFile.h"
#include "data/DataModel.h"
#include "data/LineReader.h"
#include "support/TempDir.h"

namespace tarvo::test {

// The shipped class file: "???" first, then the sixteen classes from WAR to BER.
inline std::string ShippedClassFile() {
  return TempDir::ReadFile(std::filesystem::path(TARVO_RESOURCES_DIR) / "eqcls.txt");
}

// A state whose class table is the shipped one.
inline State StateWithShippedClasses() {
  State state;
  std::istringstream in(ShippedClassFile());
  LineReader lines(in, kLinePieceBytes);
  ReadClassFile(lines, state.classes);
  return state;
}

inline Member MakeMember(std::string_view code, std::string_view name, int level = 60,
                         bool participating = true, std::string_view account = {}) {
  Member member;
  member.classCode.Assign(code);
  member.name.Assign(name);
  member.account.Assign(account);
  member.level = static_cast<std::int16_t>(level);
  member.participating = participating ? 1 : 0;
  return member;
}

}  // namespace tarvo::test
