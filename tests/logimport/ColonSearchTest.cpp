// Every variant of the backward colon search finds what the plain loop finds.
#include "logimport/ColonSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarvo {
namespace {

TEST(ColonSearch, EveryVariantAgreesWithThePlainLoop) {
  std::mt19937 random(42);
  const std::string alphabet = "::\n\r\rabPPP";
  std::vector<ColonSearchVariant> variants = ColonSearchVariants();
  ASSERT_STREQ(variants.front().name, "plain");
  for (int round = 0; round < 20000; ++round) {
    std::size_t size = std::uniform_int_distribution<std::size_t>(0, 300)(random);
    // Mostly letters, so that the one colon at a line end can sit in any lane of a vector.
    int density = std::uniform_int_distribution<int>(1, 200)(random);
    std::string bytes(size + 1, 'a');
    for (char& c : bytes) {
      if (std::uniform_int_distribution<int>(0, density)(random) == 0) {
        c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
      }
    }
    std::size_t limit = std::uniform_int_distribution<std::size_t>(0, size)(random);
    for (bool whoOnly : {false, true}) {
      std::size_t expected = variants.front().search(bytes.data(), limit, whoOnly);
      for (const ColonSearchVariant& variant : variants) {
        ASSERT_EQ(variant.search(bytes.data(), limit, whoOnly), expected)
            << variant.name << " on round " << round << (whoOnly ? ", /who headers only" : "");
      }
      ASSERT_EQ(FindLastColonBeforeLineEnd(bytes.data(), limit, whoOnly), expected);
    }
  }
}

TEST(ColonSearch, OnlyAColonBeforeALineEndCounts) {
  for (const ColonSearchVariant& variant : ColonSearchVariants()) {
    std::string bytes = "12:34:56 x: y:\n" + std::string(80, 'b') + ":\r" + std::string(40, 'c') + ":";
    EXPECT_EQ(variant.search(bytes.data(), bytes.size() - 1, false), 95u) << variant.name;
    EXPECT_EQ(variant.search(bytes.data(), 95, false), 13u) << variant.name;
    EXPECT_EQ(variant.search(bytes.data(), 13, false), kNoColon) << variant.name;
  }
}

// For /who headers only, a colon counts 20 bytes after a 'P', as in "Players on EverQuest:"; one in the
// first 20 bytes is handed to the caller, who sees what lies before it.
TEST(ColonSearch, WhoHeadersOnlyWantTheirPTwentyBytesBefore) {
  const std::string chat = "[Sat Dec 12 20:00:07 2026] You say, 'EverQuest:\n";
  const std::string header = "[Sat Dec 12 20:00:08 2026] Players on EverQuest:\n";
  const std::string bytes = header + std::string(100, 'a') + chat + chat + "x";
  for (const ColonSearchVariant& variant : ColonSearchVariants()) {
    EXPECT_EQ(variant.search(bytes.data(), bytes.size() - 1, true), header.size() - 2) << variant.name;
    EXPECT_EQ(variant.search(bytes.data(), bytes.size() - 1, false), bytes.size() - 3) << variant.name;
    EXPECT_EQ(variant.search("a:\n", 2, true), 1u) << variant.name << ": too near the start to tell";
  }
}

}  // namespace
}  // namespace tarvo
