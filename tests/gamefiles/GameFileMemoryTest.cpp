// The game's files are read a line at a time: however long a line, memory stays near the longest line
// read, and a line too long to read is skipped and counted. Each read runs in a child process whose
// address space is limited to a little more than it already uses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "gamefiles/GuildDump.h"
#include "gamefiles/RaidRoster.h"
#include "support/DataFixtures.h"
#include "support/LimitedMemory.h"
#include "support/TempDir.h"

namespace tarvo {
namespace {

constexpr std::size_t kHeadroomBytes = 256u << 20;
constexpr int kTabMegabytes = 100;

int WithinLimitedMemory(const std::function<bool()>& read) {
  return test::WithinLimitedMemory(kHeadroomBytes, read);
}

// A good line, a hundred megabytes of tabs on one line, and another good line.
void WriteWithHugeLine(const std::filesystem::path& path, const std::string& first, const std::string& last) {
  std::ofstream file(path, std::ios::binary);
  file << first << "\r\n";
  const std::string tabs(1u << 20, '\t');
  for (int i = 0; i < kTabMegabytes; ++i) file << tabs;
  file << "\r\n" << last << "\r\n";
}

TEST(GameFileMemory, AHugeLineIsSkippedAndCountedWithinLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit";
#endif
  const State state = test::StateWithShippedClasses();
  test::TempDir dir;
  WriteWithHugeLine(dir / "guild.txt", "Abc\t60\tWarrior\tMember\t\t03/04/24\tZone\t",
                    "Def\t65\tShadow Knight\tOfficer\tA\t12/31/23\tZone\tnote");
  WriteWithHugeLine(dir / "raid.txt", "1\tAbc\t60\tWarrior\tGroup Leader", "2\tDef\t65\tShadow Knight\t");
  EXPECT_EQ(WithinLimitedMemory([&] {
              OpenStatus status = OpenStatus::kMissing;
              std::optional<GuildDump> dump = ReadGuildDumpFile(dir / "guild.txt", state.classes, status);
              return dump && dump->entries.size() == 2 && dump->entries[1].name == "Def" &&
                     dump->skippedLines == 1;
            }),
            0)
      << "the guild dump";
  EXPECT_EQ(WithinLimitedMemory([&] {
              OpenStatus status = OpenStatus::kMissing;
              std::optional<RaidRoster> raid = ReadRaidRosterFile(dir / "raid.txt", state.classes, status);
              return raid && raid->entries.size() == 2 && raid->entries[1].name == "Def" &&
                     raid->skippedLines == 1;
            }),
            0)
      << "the raid roster";
}

}  // namespace
}  // namespace tarvo
