#include "base/lists.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo::utils {
namespace {

struct Pick {
  int card_id;
  std::string owner;
  bool operator==(const Pick&) const = default;
};

TEST(RemoveValueForRepeat, KeepsTheFirstOfEachKeyInOrder) {
  EXPECT_EQ(tableRemoveValueForRepeat(std::vector{3, 5, 3, 7, 5}), (std::vector{3, 5, 7}));
  const std::vector<Pick> picks{{4, "ann"}, {2, "bo"}, {4, "cy"}};
  EXPECT_EQ(tableRemoveValueForRepeat(picks, &Pick::card_id), (std::vector<Pick>{{4, "ann"}, {2, "bo"}}));
  EXPECT_TRUE(tableRemoveValueForRepeat(std::vector<int>{}).empty());
}

}  // namespace
}  // namespace tarvo::utils
