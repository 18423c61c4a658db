// The achievement row's progress bar, also when the cell held another achievement before.
#include "views/achievement/achievement_views.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

constexpr double FULL = 345;
constexpr double LAYOUT_WIDTH = 300;

AchievementData achievement(int id, int has_times, int total_times) {
  return {.id = id, .total_times = total_times, .has_times = has_times};
}

TEST(AchievementProgressBar, FollowsTheProgressAndKeepsTheLayoutsWidthWithoutACount) {
  struct Case {
    AchievementData shown;
    double width;
  };
  const Case cases[] = {
      {achievement(1001001, 1, 4), FULL / 4},
      {achievement(1001001, 9, 4), FULL},
      {achievement(1015001, 0, 5), FULL * 5 / 100000},  // lower is better: no placing yet is almost empty
      {achievement(1015001, 2, 5), FULL},
      {achievement(1021001, 3, 0), LAYOUT_WIDTH},  // no count: not the width of the cell's former row
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.shown.id);
    EXPECT_DOUBLE_EQ(achievement::progressBarWidth(each.shown, LAYOUT_WIDTH), each.width);
  }
}

}  // namespace
}  // namespace tarvo
