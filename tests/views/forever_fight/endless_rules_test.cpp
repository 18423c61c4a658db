// When the endless battle offers a blessing, and what its panel's marks and reward level show.
#include <gtest/gtest.h>

#include "views/forever_fight/endless_rules.h"

namespace tarvo::forever_fight {
namespace {

TEST(EndlessBlessing, EveryFifthWavePassedButNeverAtTheBattlesFirstOrPastTheLastWave) {
  struct Case {
    bool first;
    int passed;
    bool next;
    bool offered;
  };
  const Case cases[] = {
      {true, 0, true, false},    // a battle from wave 1 begins
      {false, 4, true, false},   // wave 5 begins
      {false, 5, true, true},    // wave 6 begins
      {true, 10, true, false},   // a battle from wave 11 begins: no offer at its own first wave
      {false, 15, true, true},   // wave 16 of that battle
      {false, 15, false, false}  // the table has no wave 16
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.passed);
    EXPECT_EQ(offersBlessing(test.first, test.passed, test.next), test.offered);
  }
}

TEST(EndlessPanel, MarksCountTheStretchOfFiveAndTheRewardLevelTheWavesPassed) {
  EXPECT_EQ(waveMarkPlace(1), 1);
  EXPECT_EQ(waveMarkPlace(5), 5);
  EXPECT_EQ(waveMarkPlace(6), 1);
  EXPECT_EQ(waveMarkPlace(11), 1);
  EXPECT_EQ(waveMarkPlace(14), 4);
  EXPECT_EQ(rewardLevelText(0), "");
  EXPECT_EQ(rewardLevelText(10), "Lv.10");
}

}  // namespace
}  // namespace tarvo::forever_fight
