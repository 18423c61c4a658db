#include "base/weighted_choice.h"

#include <gmock/gmock.h>

namespace tarvo {
namespace {

using testing::ElementsAre;

TEST(WeightedChoice, DrawsFromWhatIsLeft) {
  std::vector<int> totals;
  // Drawing the highest number picks the last item with any weight. No number is drawn once only
  // zero weights are left, or when everything is wanted.
  const auto highest = [&totals](int, int total) { return totals.emplace_back(total); };
  EXPECT_THAT(utils::chanceRandom<int>({2, 5, 0, 0}, std::identity{}, 3, highest), ElementsAre(5, 2, 0));
  EXPECT_THAT(utils::chanceRandom<int>({2, 5}, std::identity{}, 2, highest), ElementsAre(2, 5));
  EXPECT_THAT(totals, ElementsAre(7, 2));
}

}  // namespace
}  // namespace tarvo
