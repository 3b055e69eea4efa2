// What the reader harnesses share: the shipped class table, and the input as the lines of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/ClassFile.h"
#include "data/DataModel.h"
#include "data/LineReader.h"

namespace tarvo::fuzz {

// The shipped class table, read once.
inline const std::vector<ClassEntry>& ShippedClasses() {
  static const std::vector<ClassEntry> classes = [] {
    std::vector<ClassEntry> table;
    std::ifstream file(TARVO_RESOURCES_DIR "/eqcls.txt", std::ios::binary);
    LineReader lines(file, kLinePieceBytes);
    ReadClassFile(lines, table);
    return table;
  }();
  return classes;
}

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A trap that libFuzzer reports as a finding, naming the check that failed.
inline void RequireAt(bool condition, const char* file, int line) {
  if (condition) return;
  std::fprintf(stderr, "check failed at %s:%d\n", file, line);
  __builtin_trap();
}
#define TARVO_FUZZ_REQUIRE(condition) ::tarvo::fuzz::RequireAt((condition), __FILE__, __LINE__)

}  // namespace tarvo::fuzz
