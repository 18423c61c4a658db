// How many lord experience items the upgrade layer asks for.
#include <gtest/gtest.h>

#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

TEST(LairdLevel, ItemsFinishTheLevelAndNoneAreAskedAtTheTop) {
  // 30 experience an item: 25 at level 1, 600 at level 10.
  EXPECT_EQ(itemsStillNeeded(1, 0), 1);
  EXPECT_EQ(itemsStillNeeded(10, 0), 20);
  EXPECT_EQ(itemsStillNeeded(10, 590), 1);
  EXPECT_EQ(itemsStillNeeded(10, 700), 0) << "never below 0";
  EXPECT_EQ(itemsStillNeeded(70, 0), 0);
}

}  // namespace
}  // namespace tarvo::laird
