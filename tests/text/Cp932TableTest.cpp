// Code page 932 byte sequences and the UTF-8 they stand for, written out by hand: the same table holds
// for iconv on Linux and for the system's conversion on Windows. It leans on the characters where code
// page 932 differs from plain Shift-JIS and on the bytes it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/Cp932.h"

namespace tarvo {
namespace {

// One row of a table. `what` becomes the test's name through PrintCase, so it must be unique
// within a suite and use only letters, digits and underscores.
struct Case {
  const char* what;
  std::string from;
  std::optional<std::string> to;  // nothing: refused
};

std::string PrintCase(const testing::TestParamInfo<Case>& info) {
  return info.param.what;
}

class Cp932Reading : public testing::TestWithParam<Case> {};

// The whole optional is compared. A refusal must therefore be std::nullopt, while a successful
// empty result is an empty string, and the Empty row keeps these two apart.
TEST_P(Cp932Reading, GivesTheExpectedUtf8) {
  EXPECT_EQ(Cp932ToUtf8(GetParam().from), GetParam().to);
}

// Literals are split where a hex escape is followed by a letter, as in BackslashStaysBackslash.
// Without the split, the escape would swallow that letter as another hex digit. NulInside is built
// with an explicit length of 3 because the literal would otherwise stop at the NUL. The refused
// rows cover single bytes outside any character, a lead byte cut off at the end, a lead byte
// followed by a byte that cannot trail it, and pairs in unassigned rows.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Reading,
    testing::Values(Case{"BackslashStaysBackslash",
                         "a\x5C"
                         "b",
                         "a\\b"},
                    Case{"TildeStaysTilde", "\x7E", "~"}, Case{"CircledOne", "\x87\x40", "\xE2\x91\xA0"},
                    Case{"NotSignIsFullWidth", "\x81\xCA", "\xEF\xBF\xA2"},
                    Case{"WaveDashIsFullWidthTilde", "\x81\x60", "\xEF\xBD\x9E"},
                    Case{"FullWidthBackslash", "\x81\x5F", "\xEF\xBC\xBC"},
                    Case{"MinusIsFullWidthHyphenMinus", "\x81\x7C", "\xEF\xBC\x8D"},
                    Case{"CentIsFullWidth", "\x81\x91", "\xEF\xBF\xA0"},
                    Case{"DoubleVerticalLineIsParallel", "\x81\x61", "\xE2\x88\xA5"},
                    Case{"DashIsHorizontalBar", "\x81\x5C", "\xE2\x80\x95"},
                    Case{"IbmSmallRomanOne", "\xFA\x40", "\xE2\x85\xB0"},
                    Case{"NecSelectedIbmNotSign", "\xEE\xF9", "\xEF\xBF\xA2"},
                    Case{"NecSelectedIbmKanji", "\xED\x40", "\xE7\xBA\x8A"},
                    Case{"UserDefinedArea", "\xF0\x40", "\xEE\x80\x80"},
                    Case{"HalfWidthKatakana", "\xB1", "\xEF\xBD\xB1"},
                    Case{"Hiragana", "\x82\xA0", "\xE3\x81\x82"},
                    Case{"NulInside", std::string("a\0b", 3), std::string("a\0b", 3)}, Case{"Empty", "", ""},
                    Case{"Byte80", "\x80", std::nullopt}, Case{"ByteA0", "\xA0", std::nullopt},
                    Case{"ByteFD", "\xFD", std::nullopt}, Case{"ByteFF", "a\xFF", std::nullopt},
                    Case{"LeadByteAtTheEnd", "ab\x81", std::nullopt},
                    Case{"LeadByteBeforeSpace", "\x81\x20", std::nullopt},
                    Case{"LeadByteBefore7F", "\x81\x7F", std::nullopt},
                    Case{"UnassignedRow85", "\x85\x40", std::nullopt},
                    Case{"UnassignedRowEB", "\xEB\x40", std::nullopt}),
    PrintCase);

// The reverse direction: `from` is UTF-8 and `to` holds the expected code page 932 bytes.
class Cp932Writing : public testing::TestWithParam<Case> {};

TEST_P(Cp932Writing, GivesTheExpectedBytes) {
  EXPECT_EQ(Utf8ToCp932(GetParam().from), GetParam().to);
}

// Writing is not the exact inverse of reading. WaveDash and FullWidthTilde give the same bytes,
// and so do NotSign and FullWidthNotSign. The refused rows mix characters the code page lacks with
// malformed UTF-8: a truncated sequence, an encoded surrogate and an overlong form.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Writing,
    testing::Values(
        Case{"Backslash", "\\", "\x5C"}, Case{"Tilde", "~", "\x7E"},
        Case{"YenIsBackslash", "\xC2\xA5", "\x5C"}, Case{"OverlineIsTilde", "\xE2\x80\xBE", "\x7E"},
        Case{"WaveDash", "\xE3\x80\x9C", "\x81\x60"}, Case{"FullWidthTilde", "\xEF\xBD\x9E", "\x81\x60"},
        Case{"MinusSign", "\xE2\x88\x92", "\x81\x7C"}, Case{"NotSign", "\xC2\xAC", "\x81\xCA"},
        Case{"FullWidthNotSign", "\xEF\xBF\xA2", "\x81\xCA"}, Case{"EmDash", "\xE2\x80\x94", "\x81\x5C"},
        Case{"DoubleVerticalLine", "\xE2\x80\x96", "\x81\x61"},
        Case{"SmallRomanOneIsTheIbmCode", "\xE2\x85\xB0", "\xFA\x40"},
        Case{"ApproximatelyEqual", "\xE2\x89\x92", "\x81\xE0"},
        Case{"CircledOne", "\xE2\x91\xA0", "\x87\x40"}, Case{"PrivateUse", "\xEE\x80\x80", "\xF0\x40"},
        Case{"Japanese", "\xE3\x81\x82\xEF\xBD\xB1", "\x82\xA0\xB1"}, Case{"Empty", "", ""},
        Case{"EAcute", "\xC3\xA9", std::nullopt}, Case{"Euro", "\xE2\x82\xAC", std::nullopt},
        Case{"C1Control80", "\xC2\x80", std::nullopt}, Case{"PrivateUseF8F0", "\xEF\xA3\xB0", std::nullopt},
        Case{"Emoji", "\xF0\x9F\x98\x80", std::nullopt}, Case{"TruncatedUtf8", "a\xC3", std::nullopt},
        Case{"EncodedSurrogate", "\xED\xA0\x80", std::nullopt},
        Case{"OverlongSlash", "\xC0\xAF", std::nullopt}),
    PrintCase);

class Cp932Showing : public testing::TestWithParam<Case> {};

// `to` is dereferenced without a check, so every row of this suite must carry a value.
TEST_P(Cp932Showing, ReplacesOnlyTheBadBytes) {
  EXPECT_EQ(Cp932ToUtf8Lossy(GetParam().from), *GetParam().to);
}

// Each bad byte becomes one replacement sequence while the good bytes around it decode as usual.
// LeadByteBeforeSpace and UnassignedThenKana show that only the first byte of a bad pair is
// replaced. The byte after it is read again as its own character.
INSTANTIATE_TEST_SUITE_P(Table, Cp932Showing,
                         testing::Values(Case{"LeadByteBeforeSpace", "\x81\x20x", "\xEF\xBF\xBD x"},
                                         Case{"Byte80BetweenLetters",
                                              "a\x80"
                                              "b",
                                              "a\xEF\xBF\xBD"
                                              "b"},
                                         Case{"UnassignedThenKana", "\x85\x40\x82\xA0",
                                              "\xEF\xBF\xBD@\xE3\x81\x82"},
                                         Case{"TwoBadBytes", "\xFD\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                         Case{"GoodTextUntouched", "\x87\x40\x5C", "\xE2\x91\xA0\\"}),
                         PrintCase);

}  // namespace
}  // namespace tarvo
