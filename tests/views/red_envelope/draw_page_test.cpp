// The chests of the lucky draw: each bar shows the progress within its own stretch of draws.
#include <gtest/gtest.h>

#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo::red_envelope {
namespace {

// The stretch of a bar runs from the unlock before it, or from 0 for the first, up to its own. At
// 45 draws the third bar covers 30 to 60, so it shows (45 - 30) / 30, or 50 percent, and the two
// after it stay at 0.
TEST(ChestProgress, EachBarFillsItsOwnStretch) {
  const std::vector<int> unlocks{10, 30, 60, 100, 150};
  struct Case {
    int draws;
    std::vector<double> percents;
    std::vector<bool> reached;
  };
  // Reaching the exact count is enough: 150 draws open the chest at 150. Past the last unlock, as
  // at 400, the bars stay at 100.
  const Case cases[] = {
      {45, {100, 100, 50, 0, 0}, {true, true, false, false, false}},
      {0, {0, 0, 0, 0, 0}, {false, false, false, false, false}},
      {150, {100, 100, 100, 100, 100}, {true, true, true, true, true}},
      {400, {100, 100, 100, 100, 100}, {true, true, true, true, true}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.draws);
    const std::vector<ChestProgress> progress = chestProgress(each.draws, unlocks);
    ASSERT_EQ(progress.size(), unlocks.size());
    for (std::size_t i = 0; i < progress.size(); ++i) {
      EXPECT_DOUBLE_EQ(progress[i].percent, each.percents[i]) << i;
      EXPECT_EQ(progress[i].reached, each.reached[i]) << i;
    }
  }
}

}  // namespace
}  // namespace tarvo::red_envelope
