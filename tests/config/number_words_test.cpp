/*
 * Checks how numbers and weekdays are put into words, first with the texts as they stand and then
 * with a patch folder that supplies place words. Without those words a number of two digits stays
 * in figures.
 */
#include "config/number_words.h"

#include <gtest/gtest.h>

#include "base/resources.h"
#include "tests/support/base/temp_folder.h"

namespace tarvo {
namespace {

TEST(NumberWords, FallBackToFiguresWithoutPlaceWords) {
  EXPECT_EQ(utils::numToChinese2(3), "three");
  EXPECT_EQ(utils::numToChinese2(15), "15");
  EXPECT_EQ(utils::weekDayToChinese(3), "two");
  EXPECT_EQ(utils::weekDayToChinese(8), "zero");
}

TEST(NumberWords, AlternateDigitsAndPlaces) {
  // The folder must outlive the lookups below, since its file overrides the standard texts.
  const test::TempFolder patch;
  patch.write("texts/number_words.json", R"({"NUM_ZERO": "0", "NUM_ONE": "1", "NUM_TWO": "2", "NUM_FIVE": "5",
      "NUM_PLACE_TEN": "t", "NUM_PLACE_HUNDRED": "h", "NUM_PLACE_THOUSAND": "k", "NUM_PLACE_TEN_THOUSAND": "w"})");
  resources().addRootInFront(patch.path());
  // Two empty places in 1005 give one zero, trailing ones give none, and the one before ten is
  // dropped in 15 and 110 but kept in 1010.
  const std::pair<int, const char*> cases[] = {{0, "0"},       {5, "5"},     {15, "t5"},     {20, "2t"},
                                               {105, "1h05"},  {110, "1ht"}, {1005, "1k05"}, {1010, "1k1t"},
                                               {1050, "1k5t"}, {10000, "1w"}};
  for (const auto& [number, words] : cases) EXPECT_EQ(utils::numToChinese2(number), words);
}

}  // namespace
}  // namespace tarvo
