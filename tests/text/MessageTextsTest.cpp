// Every text in both languages: the Japanese ones byte for byte as they were before English came
// (JapaneseTexts.tsv, one text a line, line ends written as \n), each within code page 932, and the
// English ones plain ASCII (bar the summaries' bullet and the ellipsis). That both forms are there
// with the same placeholders is checked where they are defined: a text without them does not compile.
// A text reads as the language chosen for the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Messages.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {
namespace {

struct NamedText {
  const char* name;
  const Text& text;
};

const std::vector<NamedText>& AllTexts() {
  static const std::vector<NamedText> all = {
#define TARVO_TEXT(name, japanese, english) {#name, msg::name},
#include "MessageTexts.inc"
#undef TARVO_TEXT
  };
  return all;
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::map<std::string, std::string> JapaneseBeforeEnglish() {
  std::ifstream file(std::string(TARVO_TEXT_TESTS_DIR) + "/JapaneseTexts.tsv");
  std::map<std::string, std::string> texts;
  for (std::string line; std::getline(file, line);) {
    const std::size_t tab = line.find('\t');
    texts[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return texts;
}

TEST(MessageTexts, JapaneseTextsAreAsTheyWere) {
  const std::map<std::string, std::string> before = JapaneseBeforeEnglish();
  ASSERT_FALSE(before.empty());
  for (const auto& [name, japanese] : before) {
    const auto found = std::find_if(AllTexts().begin(), AllTexts().end(),
                                    [&](const NamedText& text) { return text.name == name; });
    ASSERT_NE(found, AllTexts().end()) << name << " is gone";
    EXPECT_EQ(Escaped(found->text.In(Language::kJapanese)), japanese) << name;
  }
}

TEST(MessageTexts, EveryTextHasBothFormsWithinTheirRules) {
  for (const NamedText& text : AllTexts()) {
    const std::string_view japanese = text.text.In(Language::kJapanese);
    const std::string_view english = text.text.In(Language::kEnglish);
    EXPECT_FALSE(japanese.empty()) << text.name;
    EXPECT_FALSE(english.empty()) << text.name;
    EXPECT_TRUE(Utf8ToCp932(japanese).has_value()) << text.name << " leaves code page 932";
    std::string plain(english);
    for (std::string_view allowed : {"●", "…"}) {
      for (std::size_t at; (at = plain.find(allowed)) != std::string::npos;) plain.erase(at, allowed.size());
    }
    for (unsigned char c : plain) EXPECT_LT(c, 0x80) << text.name << " has more than ASCII in English";
  }
}

TEST(MessageTexts, ATextReadsAsTheChosenLanguage) {
  const Language before = CurrentLanguage();
  SetLanguage(Language::kEnglish);
  EXPECT_EQ(std::string_view(msg::kNoParticipants), "No member is taking part.");
  EXPECT_EQ(FormatMessage(msg::kFollowImported, {"20:00:07", "/who", 3, 1, 0}),
            "20:00:07 /who: OK 3, added 1, NG 0");
  SetLanguage(Language::kJapanese);
  EXPECT_EQ(std::string_view(msg::kNoParticipants), "参加可能メンバーが存在していません。");
  SetLanguage(before);
}

TEST(MessageTexts, LanguageCodes) {
  EXPECT_EQ(LanguageFromCode("ja"), Language::kJapanese);
  EXPECT_EQ(LanguageFromCode("en"), Language::kEnglish);
  EXPECT_EQ(LanguageFromCode("EN"), std::nullopt);
  EXPECT_EQ(LanguageFromCode(""), std::nullopt);
  EXPECT_EQ(LanguageCode(Language::kEnglish), "en");
  EXPECT_EQ(LanguageCode(Language::kJapanese), "ja");
}

}  // namespace
}  // namespace tarvo
