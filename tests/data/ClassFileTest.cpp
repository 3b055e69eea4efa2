// The class file: what reads, what is malformed, and the class-count limit.
#include <gtest/gtest.h>

#include <sstream>

#include "Messages.h"
#include "data/ClassFile.h"
#include "support/DataFixtures.h"

namespace tarvo {
namespace {

// An Outcome holds the fault message ReadClassFile returns (empty on success) together with the
// classes it filled in.
struct Outcome {
  std::optional<std::string_view> fault;
  std::vector<ClassEntry> classes;
};

// Read runs text through an in-memory stream and a LineReader using kLinePieceBytes, so each case
// is a plain string and no file is touched.
Outcome Read(const std::string& text) {
  std::istringstream in(text);
  LineReader lines(in, kLinePieceBytes);
  Outcome outcome;
  outcome.fault = ReadClassFile(lines, outcome.classes);
  return outcome;
}

// A well-formed line: a three-character code, four comma-separated names, then cell and text
// colours as six hex digits each, ended by CRLF.
const std::string kUnknown = "???\tUnknown,Anonymous,Hidden,None\tE0E0E0\t303030\r\n";

struct MalformedCase {
  const char* what;
  std::string text;
};

class MalformedClassFile : public testing::TestWithParam<MalformedCase> {};

// Every parameter must give exactly kClassFileMalformed, not some other fault. The what text names
// the failing case.
TEST_P(MalformedClassFile, IsRefused) {
  EXPECT_EQ(Read(GetParam().text).fault, msg::kClassFileMalformed) << GetParam().what;
}

// The tests are named Case0, Case1 and so on by index, because the what texts contain spaces,
// which test names cannot.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedClassFile,
    testing::Values(MalformedCase{"blank line after the last class", kUnknown + "\r\n"},
                    MalformedCase{"blank line in the middle", "\r\n" + kUnknown},
                    MalformedCase{"four-letter code", "WARR\tA,B,C,D\t000000\t000000\n"},
                    MalformedCase{"three names", "WAR\tA,B,C\t000000\t000000\n"},
                    MalformedCase{"a G in a colour", "WAR\tA,B,C,D\t00G000\t000000\n"},
                    MalformedCase{"names end at the line end", "WAR\tA,B,C,D\n"},
                    MalformedCase{"tabs run to the line end", "WAR\t\t\t\n"},
                    MalformedCase{"second colour missing", "WAR\tA,B,C,D\t000000\n"},
                    MalformedCase{"second colour too short", "WAR\tA,B,C,D\t000000\t0000"},
                    MalformedCase{"a name of 20 bytes", "WAR\tA,B,C,DDDDDDDDDDDDDDDDDDDD\t000000\t000000\n"}),
    [](const testing::TestParamInfo<MalformedCase>& param) { return "Case" + std::to_string(param.index); });

TEST(ClassFile, ReadsNamesAndColoursAsWritten) {
  // This line shows what is tolerated. Runs of tabs between fields, a fifth name ("Extra"),
  // mixed-case hex and trailing text after the colours are all accepted. The BRD line has no line
  // end and its colours run together, read as 102030 then 405060.
  Outcome outcome = Read(
      kUnknown + "SHD\t\tShadow Knight,  Reaver ,Revenant,Grave Lord,Extra\t\tfFa0C1\t\t0a0B0c\tcomment\n" +
      "BRD\tBard,Minstrel,Troubadour,Virtuoso\t102030405060");
  ASSERT_FALSE(outcome.fault);
  ASSERT_EQ(outcome.classes.size(), 3u);
  const ClassEntry& shd = outcome.classes[1];
  EXPECT_EQ(shd.code.View(), "SHD");
  EXPECT_EQ(shd.whoNames[0].View(), "Shadow Knight");
  // A leading space after a comma is dropped, as "  Reaver " shows.
  EXPECT_EQ(shd.whoNames[1].View(), "Reaver ");  // spaces before a comma belong to the name
  EXPECT_EQ(shd.whoNames[3].View(), "Grave Lord");
  EXPECT_EQ(shd.cellColour, (Rgb{0xFF, 0xA0, 0xC1}));
  EXPECT_EQ(shd.textColour, (Rgb{0x0A, 0x0B, 0x0C}));
  EXPECT_EQ(outcome.classes[2].cellColour, (Rgb{0x10, 0x20, 0x30}));
  EXPECT_EQ(outcome.classes[2].textColour, (Rgb{0x40, 0x50, 0x60}));
  // Opaque puts 0xFF above the three colour bytes: 0x40,0x50,0x60 gives 0xFF405060.
  EXPECT_EQ(outcome.classes[2].textColour.Opaque(), 0xFF405060u);
}

// An empty file is fine, unlike a file holding a single blank line, which is malformed.
TEST(ClassFile, EmptyFileGivesAnEmptyTable) {
  Outcome outcome = Read("");
  EXPECT_FALSE(outcome.fault);
  EXPECT_TRUE(outcome.classes.empty());
}

// The codes C10 to C33 are all three characters, so each of the 24 lines is valid. A 25th valid
// line gives kTooManyClasses.
TEST(ClassFile, TakesTwentyFourClassesAndRefusesATwentyFifth) {
  std::string file;
  for (int i = 0; i < 24; ++i)
    file.append("C").append(std::to_string(10 + i)).append("\tA,B,C,D\t000000\t000000\n");
  EXPECT_FALSE(Read(file).fault);
  EXPECT_EQ(Read(file).classes.size(), 24u);
  EXPECT_EQ(Read(file + "XYZ\tA,B,C,D\t000000\t000000\n").fault, msg::kTooManyClasses);
  // A 25th line that is not a class line at all is malformed rather than one too many.
  EXPECT_EQ(Read(file + "\n").fault, msg::kClassFileMalformed);
  EXPECT_EQ(Read(file + "WARR\n").fault, msg::kClassFileMalformed);
}

TEST(ClassFile, ShippedFileHasTheUnknownClassFirstAndSixteenClasses) {
  Outcome outcome = Read(test::ShippedClassFile());
  ASSERT_FALSE(outcome.fault);
  ASSERT_EQ(outcome.classes.size(), 17u);
  EXPECT_EQ(outcome.classes[0].code.View(), "???");
  std::vector<std::string> codes;
  for (std::size_t i = 1; i < outcome.classes.size(); ++i) codes.push_back(outcome.classes[i].code.Str());
  EXPECT_EQ(codes, (std::vector<std::string>{"WAR", "CLR", "PAL", "RNG", "SHD", "DRU", "MNK", "BRD", "ROG",
                                             "SHM", "NEC", "WIZ", "MAG", "ENC", "BST", "BER"}));
  for (std::size_t i = 1; i < outcome.classes.size(); ++i) {
    for (std::size_t j = i + 1; j < outcome.classes.size(); ++j) {
      EXPECT_NE(outcome.classes[i].cellColour, outcome.classes[j].cellColour) << codes[i - 1] << codes[j - 1];
    }
  }
}

}  // namespace
}  // namespace tarvo
