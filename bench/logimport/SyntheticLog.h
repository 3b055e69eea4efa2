// A synthetic chat log of a chosen size for the import's benchmarks: time stamps, varied chat lines,
// some lines longer than a 254-byte piece, and a few hundred /who results and channel lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::bench {

struct SyntheticLogShape {
  std::uint64_t bytes = 0;
  int whoResults = 300;  // spread over the log; 0 with channelLists 0 gives a log without any list
  int channelLists = 100;
  std::uint64_t lastWhoFromEnd = 50 * 1024;  // where the last /who result lies, counted from the end
  std::uint64_t seed = 1;
  // NUL bytes after the lines, as a log that was made larger ahead of its writing holds: written out,
  // or left as a hole of a sparse file.
  std::uint64_t nulTail = 0;
  bool sparseTail = false;
  // Every chat line ends in "EverQuest:", as a header does: each one is a place the search must look at.
  bool everQuestColons = false;
  std::uint64_t FileBytes() const { return bytes + nulTail; }
};

// The guild's players that the /who results name, so that an import finds members.
std::vector<std::string> SyntheticGuildNames();

// Writes the log; false when the file cannot be written.
bool WriteSyntheticLog(const std::filesystem::path& path, const SyntheticLogShape& shape);

}  // namespace tarvo::bench
