// Code page 932 conversion, fixed-size fields, atoi-style numbers and message formatting.
#include <gtest/gtest.h>

#include "text/AsciiText.h"
#include "text/Cp932.h"
#include "text/FixedText.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

TEST(Cp932, RoundTripsJapaneseAndKeepsTheBackslash) {
  const std::string utf8 = "レイド用ルール\\ソ表";
  std::optional<std::string> cp932 = Utf8ToCp932(utf8);
  ASSERT_TRUE(cp932);
  // ソ ends in 0x5C, the trail byte that looks like a backslash.
  EXPECT_NE(cp932->find("\x83\x5C"), std::string::npos);
  EXPECT_EQ(Cp932ToUtf8(*cp932), utf8);
}

TEST(Cp932, RefusesWhatItCannotHold) {
  EXPECT_FALSE(Utf8ToCp932("emoji \xF0\x9F\x98\x80"));
  EXPECT_FALSE(Utf8ToCp932("\xC3\xA9"));  // é is not in code page 932
  EXPECT_FALSE(Cp932ToUtf8("\x81"));      // a lead byte without its trail
}

TEST(Cp932, LossyConversionReplacesOnlyTheBadBytes) {
  EXPECT_EQ(Cp932ToUtf8Lossy("ab\x81"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(Cp932ToUtf8Lossy("\xA0x"), "\xEF\xBF\xBDx");
}

TEST(FixedText, RefusesTextsLongerThanTheField) {
  FixedText<4> text;
  EXPECT_TRUE(text.Assign("abc"));
  EXPECT_FALSE(text.Assign("abcd"));
  EXPECT_EQ(text.View(), "abc");
}

TEST(ParseLeadingInt, ReadsAsAtoiDoes) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"1x", 1},
               {"", 0},
               {"  42", 42},
               {"-7", -7},
               {"+3", 3},
               {"x1", 0},
               {"\n", 0},
               {"99999999999999", 2147483647},
               {"-99999999999999", -2147483648LL}};
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

TEST(FormatMessage, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatMessage("'%s' (%d) 100%%", {std::string_view("a.txt"), 12LL}), "'a.txt' (12) 100%");
  EXPECT_EQ(FormatMessage("%s and %s", {std::string_view("one")}), "one and %s");
}

}  // namespace
}  // namespace tarvo
