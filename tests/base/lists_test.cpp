/*
 * Checks the list helpers, the search by comparing it with std::ranges::lower_bound.
 */
#include "base/lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tarvo::utils {
namespace {

struct Pick {
  int card_id;
  std::string owner;
  // Compares the owner too, so the test can tell which of two picks with the same card was kept.
  bool operator==(const Pick&) const = default;
};

TEST(RemoveValueForRepeat, KeepsTheFirstOfEachKeyInOrder) {
  EXPECT_EQ(tableRemoveValueForRepeat(std::vector{3, 5, 3, 7, 5}), (std::vector{3, 5, 7}));
  const std::vector<Pick> picks{{4, "ann"}, {2, "bo"}, {4, "cy"}};
  EXPECT_EQ(tableRemoveValueForRepeat(picks, &Pick::card_id), (std::vector<Pick>{{4, "ann"}, {2, "bo"}}));
  EXPECT_TRUE(tableRemoveValueForRepeat(std::vector<int>{}).empty());
}

// Every length up to 9, with repeats, and every value below, among, between and above the keys, also NaN.
TEST(LowerBoundWithoutBranches, FindsWhatTheStandardSearchFinds) {
  for (std::size_t length = 0; length < 10; ++length) {
    std::vector<Pick> picks;
    // Rounds down to even keys, each twice: length 5 gives 0, 0, 2, 2, 4.
    for (std::size_t i = 0; i < length; ++i) picks.push_back({static_cast<int>(i / 2 * 2), ""});
    for (const double value : {-1.0, 0.0, 1.0, 2.0, 3.5, 8.0, 9.0, std::nan("")}) {
      // No key is less than NaN, so the standard search stops at the first position, and the other
      // must do the same.
      const auto expected = std::ranges::lower_bound(picks, value, {}, &Pick::card_id) - picks.begin();
      EXPECT_EQ(lowerBoundWithoutBranches(std::span<const Pick>(picks), value, &Pick::card_id), std::size_t(expected))
          << length << " " << value;
    }
  }
}

}  // namespace
}  // namespace tarvo::utils
