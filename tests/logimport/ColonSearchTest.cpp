// Every variant of the backward colon search finds what the plain loop finds.
#include "logimport/ColonSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarvo {
namespace {

TEST(ColonSearch, EveryVariantAgreesWithThePlainLoop) {
  std::mt19937 random(42);
  const std::string alphabet = "::\n\r\rab";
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
    std::size_t expected = variants.front().search(bytes.data(), limit);
    for (const ColonSearchVariant& variant : variants) {
      ASSERT_EQ(variant.search(bytes.data(), limit), expected) << variant.name << " on round " << round;
    }
    ASSERT_EQ(FindLastColonBeforeLineEnd(bytes.data(), limit), expected);
  }
}

TEST(ColonSearch, OnlyAColonBeforeALineEndCounts) {
  for (const ColonSearchVariant& variant : ColonSearchVariants()) {
    std::string bytes = "12:34:56 x: y:\n" + std::string(80, 'b') + ":\r" + std::string(40, 'c') + ":";
    EXPECT_EQ(variant.search(bytes.data(), bytes.size() - 1), 95u) << variant.name;
    EXPECT_EQ(variant.search(bytes.data(), 95), 13u) << variant.name;
    EXPECT_EQ(variant.search(bytes.data(), 13), kNoColon) << variant.name;
  }
}

}  // namespace
}  // namespace tarvo
