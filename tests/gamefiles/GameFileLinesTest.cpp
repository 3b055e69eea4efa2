// Lines of the game's files however the bytes arrive: every line end, pieces cut anywhere (a CR LF torn
// between two reads is still one line end), and lines past the limit skipped and counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/GameFileLines.h"

namespace tarvo {
namespace {

struct Split {
  std::vector<std::string> lines;
  int longLines = 0;
};

Split SplitInTwo(std::string_view bytes, std::size_t cut, std::size_t limit) {
  Split split;
  GameFileLineSplitter lines(limit, [&](std::string_view line) { split.lines.emplace_back(line); });
  lines.Feed(bytes.substr(0, cut));
  lines.Feed(bytes.substr(cut));
  lines.Finish();
  split.longLines = lines.LongLines();
  return split;
}

TEST(GameFileLineSplitter, EveryLineEndAtEveryCut) {
  const std::string bytes = "ab\r\ncd\ref\n\r\ngh";
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    Split split = SplitInTwo(bytes, cut, 100);
    EXPECT_EQ(split.lines, (std::vector<std::string>{"ab", "cd", "ef", "gh"}));
    EXPECT_EQ(split.longLines, 0);
  }
}

TEST(GameFileLineSplitter, LinesPastTheLimitAreSkippedAndCountedAtEveryCut) {
  const std::string bytes = "abcd\nxyz\r\nabcdefgh\rok";
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    Split split = SplitInTwo(bytes, cut, 3);
    EXPECT_EQ(split.lines, (std::vector<std::string>{"xyz", "ok"}));
    EXPECT_EQ(split.longLines, 2);
  }
}

}  // namespace
}  // namespace tarvo
