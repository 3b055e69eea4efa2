// The result text in both formats, and the joined text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result/ResultText.h"

namespace tarvo {
namespace {

// A result built straight from labels: main groups first, then the Solo labels in order.
State ResultWith(const std::vector<std::vector<std::string>>& mainGroups,
                 const std::vector<std::string>& solo, int groupCapacity = 25) {
  // The State starts from its defaults; only the capacity, the count of main groups and the labels
  // are set, so the Solo area begins at group index groupCapacity.
  State state;
  state.groupCapacity = groupCapacity;
  // Every main group passed counts as active, an empty one included.
  state.result.activeGroupCount = static_cast<int>(mainGroups.size());
  auto put = [&](int g, int s, const std::string& label) {
    ResultGroup& group = state.result.groups[static_cast<std::size_t>(g)];
    group.slots[static_cast<std::size_t>(s)].label.Assign(label);
    // Each placed label also raises its group's memberCount, so the count always matches the
    // labels put there.
    ++group.memberCount;
  };
  for (std::size_t g = 0; g < mainGroups.size(); ++g) {
    for (std::size_t s = 0; s < mainGroups[g].size(); ++s)
      put(static_cast<int>(g), static_cast<int>(s), mainGroups[g][s]);
  }
  for (std::size_t i = 0; i < solo.size(); ++i) {
    // Solo label i goes to group groupCapacity + i / 6, slot i % 6: with capacity 25 the seventh
    // label (i = 6) lands in group 26, slot 0, the start of the second Solo row.
    put(groupCapacity + static_cast<int>(i / 6), static_cast<int>(i % 6), solo[i]);
  }
  return state;
}

std::vector<std::string> Labels(const char* prefix, int count) {
  std::vector<std::string> labels;
  // Numbering starts at 1: Labels("L", 3) gives L1, L2, L3.
  for (int i = 1; i <= count; ++i) labels.push_back(prefix + std::to_string(i));
  return labels;
}

std::string Pad(std::size_t width) {
  return std::string(width, ' ');
}

TEST(ResultText, PaddedPutsLabelsInFixedColumnsAndSoloSixToALine) {
  const std::vector<std::string> l = Labels("L", 12);
  const std::vector<std::string> s = Labels("S", 7);
  // The iterator ranges split the twelve labels into two main groups of six, L1 to L6 and L7 to
  // L12.
  const State state = ResultWith({{l.begin(), l.begin() + 6}, {l.begin() + 6, l.end()}}, s);
  const ResultText text = BuildResultText(state, ResultTextFormat::kPadded);
  // Each label is two characters; the next starts 25 columns after the previous one.
  const std::string gap = Pad(23);
  EXPECT_EQ(text.lines[0], " G1 : L1" + gap + "L2" + gap + "L3" + gap + "L4" + gap + "L5" + gap + "L6");
  // Three-character labels: the columns stay, the gaps shrink by one.
  EXPECT_EQ(text.lines[1],
            " G2 : L7" + gap + "L8" + gap + "L9" + gap + "L10" + Pad(22) + "L11" + Pad(22) + "L12");
  EXPECT_EQ(text.lines[2], "Solo: S1" + gap + "S2" + gap + "S3" + gap + "S4" + gap + "S5" + gap + "S6");
  // The second Solo line replaces "Solo" with four spaces, keeping its labels in the first line's
  // columns.
  EXPECT_EQ(text.lines[3], "    : S7");
  EXPECT_EQ(text.lines.size(), 4u);
  // soloLineCount counts only the Solo lines: seven members at six a line make 2.
  EXPECT_EQ(text.soloLineCount, 2);
}

TEST(ResultText, CsvPutsAllSoloMembersOnOneLine) {
  const std::vector<std::string> l = Labels("L", 12);
  const State state = ResultWith({{l.begin(), l.begin() + 6}, {l.begin() + 6, l.end()}}, Labels("S", 7));
  const ResultText text = BuildResultText(state, ResultTextFormat::kCsv);
  // CSV has no padding and no six-a-line break: the seven Solo labels share one line.
  EXPECT_EQ(text.lines, (std::vector<std::string>{"G1,L1,L2,L3,L4,L5,L6", "G2,L7,L8,L9,L10,L11,L12",
                                                  "Solo,S1,S2,S3,S4,S5,S6,S7"}));
  EXPECT_EQ(text.soloLineCount, 1);
}

struct SoloCase {
  int members;
  ResultTextFormat format;
  int soloLines;
};

class SoloLineCount : public ::testing::TestWithParam<SoloCase> {};

TEST_P(SoloLineCount, StartsANewPaddedLineEverySixMembers) {
  const SoloCase& c = GetParam();
  // With no main groups every line is a Solo line, so the line count must equal the Solo line
  // count.
  const ResultText text = BuildResultText(ResultWith({}, Labels("S", c.members)), c.format);
  EXPECT_EQ(text.soloLineCount, c.soloLines);
  EXPECT_EQ(static_cast<int>(text.lines.size()), c.soloLines);
  // No member gives no line at all; the prefix checks below would index past the end.
  if (c.members == 0) return;
  EXPECT_EQ(text.lines[0].substr(0, 4), "Solo");  // no Solo line at all when nobody is there
  for (std::size_t i = 1; i < text.lines.size(); ++i) EXPECT_EQ(text.lines[i].substr(0, 6), "    : ");
}

// Padded lines hold six members each, so 13 members need 3 lines (6 + 6 + 1); CSV needs 1 line for
// any nonzero count.
INSTANTIATE_TEST_SUITE_P(
    Members, SoloLineCount,
    ::testing::Values(SoloCase{0, ResultTextFormat::kPadded, 0}, SoloCase{0, ResultTextFormat::kCsv, 0},
                      SoloCase{6, ResultTextFormat::kPadded, 1}, SoloCase{6, ResultTextFormat::kCsv, 1},
                      SoloCase{7, ResultTextFormat::kPadded, 2}, SoloCase{7, ResultTextFormat::kCsv, 1},
                      SoloCase{13, ResultTextFormat::kPadded, 3}));

TEST(ResultText, SoloSkipsVacantCellsAnywhereInTheArea) {
  // Capacity 3 makes groups 3 and 4 Solo rows; the labels are set straight into cells 2 and 5,
  // leaving the others vacant, and they come out in group-then-slot order.
  State state = ResultWith({}, {}, 3);
  state.result.groups[4].slots[5].label.Assign("Late");
  state.result.groups[3].slots[2].label.Assign("Early");
  const ResultText text = BuildResultText(state, ResultTextFormat::kCsv);
  EXPECT_EQ(text.lines, std::vector<std::string>{"Solo,Early,Late"});
}

TEST(ResultText, GroupsFromTenOnHaveNoLeadingSpaceSoTheColumnsAgree) {
  // A one-character label in a 25-character column leaves 24 spaces before the next label.
  std::vector<std::vector<std::string>> groups(11, std::vector<std::string>{"A", "B"});
  const ResultText text = BuildResultText(ResultWith(groups, {}), ResultTextFormat::kPadded);
  ASSERT_EQ(text.lines.size(), 11u);
  EXPECT_EQ(text.lines[8], " G9 : A" + Pad(24) + "B");
  EXPECT_EQ(text.lines[9], "G10 : A" + Pad(24) + "B");
  EXPECT_EQ(text.lines[10], "G11 : A" + Pad(24) + "B");
}

TEST(ResultText, ShortGroupEndsAfterItsLastLabelAndLongLabelsPushTheNextOne) {
  // A label as wide as the column or wider gets no padding, so the next label follows it with no
  // space.
  const std::string longLabel = "Abcdefghijklmnopq[WAR](60)";  // 26 characters
  const State state = ResultWith({{longLabel, "Next[CLR](1)"}, {"Solo[ENC](?)"}}, {});
  const ResultText text = BuildResultText(state, ResultTextFormat::kPadded);
  EXPECT_EQ(text.lines[0], " G1 : " + longLabel + "Next[CLR](1)");
  EXPECT_EQ(text.lines[1], " G2 : Solo[ENC](?)");
}

TEST(ResultText, LongLinesAreKeptWhole) {
  const std::string label = "Abcdefghijklmnopq[WAR](100)";
  const State state = ResultWith({std::vector<std::string>(6, label)}, std::vector<std::string>(30, label));
  const ResultText csv = BuildResultText(state, ResultTextFormat::kCsv);
  // The CSV Solo line is "Solo" plus a comma and a 27-character label for each of the 30 members:
  // 4 + 30 x 28 = 844.
  EXPECT_EQ(csv.lines[1].size(), 4 + 30 * (label.size() + 1));
  const ResultText padded = BuildResultText(state, ResultTextFormat::kPadded);
  // Each 27-character label overruns its column, so the padded line is the 6-character prefix plus
  // the labels alone: 6 + 6 x 27 = 168.
  EXPECT_EQ(padded.lines[0].size(), 6 + 6 * label.size());
}

TEST(ResultText, JoinedTextEndsEveryLineWithALoneLineFeed) {
  const State state = ResultWith({{"A", "B"}}, {"C"});
  // An empty result joins to an empty string, not to a lone line feed.
  EXPECT_EQ(JoinResultText(BuildResultText(state, ResultTextFormat::kCsv)), "G1,A,B\nSolo,C\n");
  EXPECT_EQ(JoinResultText(BuildResultText(ResultWith({}, {}), ResultTextFormat::kCsv)), "");
}

TEST(ResultText, FormatFollowsTheSetting) {
  Settings settings;
  // csvf is a plain flag here: 1 chooses CSV, 0 the padded format.
  settings.csvf = 1;
  EXPECT_EQ(ResultTextFormatOf(settings), ResultTextFormat::kCsv);
  settings.csvf = 0;
  EXPECT_EQ(ResultTextFormatOf(settings), ResultTextFormat::kPadded);
}

// Markdown for chat servers: each group and the Solo area under a heading, their padded lines in a
// fenced block. The whole text is written out here as a person would paste it.
TEST(ResultText, MarkdownFencesEachGroupAndTheSoloArea) {
  const State state = ResultWith({{"Aa[WAR](60)", "Bb[CLR](?)"}, {"Cc[SHM](65)"}},
                                 {"S1", "S2", "S3", "S4", "S5", "S6", "S7"});
  const ResultText text = BuildResultText(state, ResultTextFormat::kMarkdown);
  // Each section is a "###" heading, an opening fence tagged text, the section's padded lines and
  // a closing fence.
  EXPECT_EQ(JoinResultText(text),
            "### G1\n"
            "```text\n"
            " G1 : Aa[WAR](60)              Bb[CLR](?)\n"
            "```\n"
            "### G2\n"
            "```text\n"
            " G2 : Cc[SHM](65)\n"
            "```\n"
            "### Solo\n"
            "```text\n"
            "Solo: S1                       S2                       S3                       S4"
            "                       S5                       S6\n"
            "    : S7\n"
            "```\n");
  EXPECT_EQ(text.soloLineCount, 2);
}

TEST(ResultText, MarkdownWithoutSoloMembersOrGroups) {
  struct Case {
    const char* what;
    State state;
    const char* expected;
  } cases[] = {
      {"no Solo member: no Solo section", ResultWith({{"Aa[WAR](60)"}}, {}),
       "### G1\n```text\n G1 : Aa[WAR](60)\n```\n"},
      {"only Solo members", ResultWith({}, {"S1"}), "### Solo\n```text\nSolo: S1\n```\n"},
      {"nothing at all", ResultWith({}, {}), ""},
  };
  for (const Case& c : cases) {
    std::string text = JoinResultText(BuildResultText(c.state, ResultTextFormat::kMarkdown));
    EXPECT_EQ(text, c.expected) << c.what;
  }
}

TEST(ResultText, MarkdownOfGroupTenKeepsThePaddedPrefix) {
  // Eight empty groups come first so that G9 and G10 both hold a label; only the text's end is
  // compared.
  const State state = ResultWith({{}, {}, {}, {}, {}, {}, {}, {}, {"Ii[WAR](1)"}, {"Jj[WAR](1)"}}, {});
  const std::string text = JoinResultText(BuildResultText(state, ResultTextFormat::kMarkdown));
  // "G10 : " has no leading space and so keeps the same six-character width as " G9 : ".
  const std::string end = "### G9\n```text\n G9 : Ii[WAR](1)\n```\n### G10\n```text\nG10 : Jj[WAR](1)\n```\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(ResultText, OurSettingsChooseMarkdownOverCsvf) {
  State state;
  for (int csvf : {0, 1}) {
    state.settings.csvf = static_cast<std::uint8_t>(csvf);
    state.ownSettings.markdownResult = false;
    // With markdownResult off the choice falls back to csvf, as ResultTextFormatOf does.
    EXPECT_EQ(ChosenResultTextFormat(state), csvf ? ResultTextFormat::kCsv : ResultTextFormat::kPadded);
    state.ownSettings.markdownResult = true;
    // With markdownResult on, Markdown wins whatever csvf holds.
    EXPECT_EQ(ChosenResultTextFormat(state), ResultTextFormat::kMarkdown);
  }
}

}  // namespace
}  // namespace tarvo
