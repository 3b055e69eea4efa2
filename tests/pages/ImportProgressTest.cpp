// The byte source that measures how far a log import has read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "logimport/LogImport.h"
#include "pages/ImportProgress.h"
#include "support/DataFixtures.h"
#include "support/RecordingReporter.h"

namespace tarvo {
namespace {

// Collects every share the counting source reports, in call order, so a test can compare the whole
// sequence at once.
struct Recorded {
  std::vector<int> shares;
  // The returned function captures this, so the Recorded must outlive any source that keeps the
  // hook.
  std::function<void(int)> Hook() {
    return [this](int share) { shares.push_back(share); };
  }
};

// Four reads of 2500 bytes each cover the 10000-byte source exactly once.
TEST(CountingByteSourceTest, ReportsTheGrowingShareAndStopsShortOfTheWhole) {
  MemoryByteSource inner(std::string(10000, 'x'));
  Recorded recorded;
  CountingByteSource counting(inner, recorded.Hook());
  EXPECT_EQ(counting.Size(), 10000u);
  std::vector<char> buffer(2500);
  for (std::uint64_t offset = 0; offset < 10000; offset += 2500) {
    EXPECT_EQ(counting.ReadAt(offset, buffer), 2500u);
  }
  // Each quarter read adds 250, but the fourth reports 999 rather than the full amount, so the
  // reported share stays below the whole even when every byte has been read.
  EXPECT_EQ(recorded.shares, (std::vector<int>{250, 500, 750, 999}));
  // Bytes looked at again never move it past the whole.
  std::optional<std::string_view> window = counting.MapWindow(0, 4000);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->size(), 4000u);
  EXPECT_EQ(counting.ReadAt(9000, buffer), 1000u);
  EXPECT_EQ(recorded.shares.back(), 999);
  EXPECT_EQ(recorded.shares.size(), 4u);
}

// A report comes only when the share changes: nine single-byte reads of a 3000-byte source give
// three reports, one for each three bytes, so the shares are 1, 2, 3.
TEST(CountingByteSourceTest, SmallStepsReportOnlyWhenTheShareGrows) {
  MemoryByteSource inner(std::string(3000, 'x'));
  Recorded recorded;
  CountingByteSource counting(inner, recorded.Hook());
  std::vector<char> one(1);
  for (std::uint64_t offset = 0; offset < 9; ++offset) counting.ReadAt(offset, one);
  EXPECT_EQ(recorded.shares, (std::vector<int>{1, 2, 3}));
  // Reads past the end count nothing, and neither does an empty log.
  EXPECT_EQ(counting.ReadAt(5000, one), 0u);
  EXPECT_EQ(recorded.shares.size(), 3u);
  // The empty source reports into the same Recorded, so an unchanged count of three shows it
  // reported nothing.
  MemoryByteSource empty{std::string()};
  CountingByteSource countingEmpty(empty, recorded.Hook());
  EXPECT_EQ(countingEmpty.ReadAt(0, one), 0u);
  EXPECT_EQ(recorded.shares.size(), 3u);
}

// The same log is imported once straight from memory and once through the counting wrapper; both
// runs must import and end with the same participating count.
TEST(CountingByteSourceTest, TheImportReadsThroughItAsThroughTheLogItself) {
  const std::string stamp = "[Sat Dec 12 20:00:07 2026] ";
  std::string log = stamp + "Players on EverQuest:\n" + stamp + std::string(27, '-') + "\n" + stamp +
                    "[60 Warlord] Aa (Human) <Dawn>\n" + stamp + "There is 1 player in EverQuest.\n";
  // Each run builds a fresh State, so the second run does not see the first run's changes: Aa
  // starts out not participating, Ab participating, and the count is 1.
  auto run = [&log](bool counted, std::vector<int>* shares) {
    State state = test::StateWithShippedClasses();
    state.members = {test::MakeMember("WAR", "Aa", 60, false), test::MakeMember("WAR", "Ab", 60, true)};
    state.participatingCount = 1;
    MemoryByteSource inner(log);
    CountingByteSource counting(inner, [shares](int share) { shares->push_back(share); });
    test::RecordingReporter reporter;
    ImportOutcome outcome =
        LogImport(counted ? static_cast<ByteSource&>(counting) : inner, state, reporter, {});
    EXPECT_EQ(outcome, ImportOutcome::kImported);
    return state.participatingCount;
  };
  std::vector<int> shares;
  // Without the wrapper nothing is recorded, so shares is still empty when the counted run starts.
  EXPECT_EQ(run(false, &shares), 2);
  EXPECT_TRUE(shares.empty());
  EXPECT_EQ(run(true, &shares), 2);
  ASSERT_FALSE(shares.empty());
  // The counted run's shares never go down and end below kProgressScale.
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_LT(shares.back(), kProgressScale);
}

}  // namespace
}  // namespace tarvo
