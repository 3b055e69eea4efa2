// Cutting the log into lines: CR LF reads as LF, 254-byte pieces, the stamp and the text.
#include "logimport/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogText.h"

namespace tarvo {
namespace {

// Runs LogLineReader from byte `begin` to the end of the log. Each line is paired with
// reader.Position() taken right after Next, and that position is compared with PlainLine::end,
// where the next line starts. The result can then be checked field by field against
// test::PlainLines.
std::vector<test::PlainLine> ReadAll(const std::string& log, std::uint64_t begin = 0) {
  MemoryByteSource source(log);
  LogLineReader reader(source, begin, source.Size());
  std::vector<test::PlainLine> lines;
  LogLine line;
  while (reader.Next(line)) lines.push_back({std::string(line.View()), reader.Position()});
  return lines;
}

void ExpectSameLines(const std::vector<test::PlainLine>& got, const std::vector<test::PlainLine>& expected,
                     const std::string& context) {
  // ASSERT stops the case on a count mismatch, so the loop below never indexes past the shorter
  // vector.
  ASSERT_EQ(got.size(), expected.size()) << context;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].bytes, expected[i].bytes) << context << ", line " << i;
    EXPECT_EQ(got[i].end, expected[i].end) << context << ", line " << i;
  }
}

TEST(LogLines, PieceEdges) {
  struct Case {
    const char* name;
    std::string log;
    std::vector<std::string> lines;
  };
  // a253 + "\n" is exactly 254 bytes, one whole piece. a254 fills a piece on its own, so a
  // following LF becomes a line by itself. In a255 + a254 + "\n", the 509 a's split into 254, 254,
  // and then "a\n".
  std::string a253(253, 'a'), a254(254, 'a'), a255(255, 'a');
  const Case cases[] = {
      {"LfKept", "ab\ncd\n", {"ab\n", "cd\n"}},
      {"CrLfReadsAsLf", "ab\r\ncd\r\n", {"ab\n", "cd\n"}},
      {"LoneCrKept", "a\rb\n\r", {"a\rb\n", "\r"}},
      {"OnlyTheCrBeforeTheLfGoes", "a\r\r\n", {"a\r\n"}},
      {"LastLineWithoutLf", "ab\ncd", {"ab\n", "cd"}},
      {"FullPieceWithItsLf", a253 + "\n", {a253 + "\n"}},
      {"FullPieceWithCrLf", a253 + "\r\n", {a253 + "\n"}},
      {"LfAloneAfterAFullPiece", a254 + "\n", {a254, "\n"}},
      {"LfAloneAfterAFullPieceWithCr", a254 + "\r\n", {a254, "\n"}},
      {"ThreePieces", a255 + a254 + "\n", {a254, a254, "a\n"}},
      {"EmptyLines", "\n\r\n\n", {"\n", "\n", "\n"}},
  };
  for (const Case& c : cases) {
    // The plain reading is first pinned to the hand-written lines, so the reader is compared only
    // against an expectation that has itself been checked.
    std::vector<test::PlainLine> expected = test::PlainLines(c.log);
    ASSERT_EQ(expected.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i].bytes, c.lines[i]) << c.name;
    ExpectSameLines(ReadAll(c.log), expected, c.name);
  }
}

TEST(LogLines, AgreeWithThePlainReadingOnRandomLogs) {
  for (unsigned seed = 1; seed <= 500; ++seed) {
    test::RandomLog random(seed);
    // seed % 200 asks for 0 to 199 lines, so seeds 200 and 400 ask for none; Make may still append
    // an unfinished last line.
    std::string log = random.Make(static_cast<int>(seed % 200));
    ExpectSameLines(ReadAll(log), test::PlainLines(log), "seed " + std::to_string(seed));
  }
}

TEST(LogLines, ReadingStartsAtALineStart) {
  std::string log = "first\nsecond\r\nthird";
  // Byte 6 is just past "first\n", a line start. The CR LF after "second" still reads as LF, and
  // "third" comes out without an LF.
  std::vector<test::PlainLine> lines = ReadAll(log, 6);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].bytes, "second\n");
  EXPECT_EQ(lines[1].bytes, "third");
}

TEST(LogLines, TextAfterTheStamp) {
  // Text is what follows the 27-byte stamp. A 27-byte line, even one ending in LF, has empty text.
  // A stamp followed by LF has "\n" as its text.
  EXPECT_EQ(TextOf(test::kStamp + "hello\n"), "hello\n");
  EXPECT_EQ(TextOf(test::kStamp), "");
  EXPECT_EQ(TextOf(test::kStamp.substr(0, 26) + "\n"), "");
  EXPECT_EQ(TextOf(test::kStamp + "\n"), "\n");
}

}  // namespace
}  // namespace tarvo
