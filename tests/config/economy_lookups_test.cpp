/*
 * Checks lookups that turn a level, a trophy count or a place into an opening or a reward, mostly
 * at the edges of their ranges.
 */
#include "config/economy_lookups.h"

#include <gmock/gmock.h>

#include "config/config_reader.h"

namespace tarvo {
namespace {

TEST(EconomyLookups, DefenceLinesOpenByLevel) {
  EXPECT_THAT(ResGrowConfig::getOpenList(configReader()), testing::ElementsAre(0, 1, 10, 25));
}

TEST(EconomyLookups, MoreTrophiesNeverGiveAWorseStage) {
  using CupRewardConfig::StageReward;
  // 5001 trophies must give the same stage as 5000, so a count above the sampled top still finds
  // one.
  const std::pair<int, StageReward> cases[] = {{0, {7, 1}}, {65, {4, 36}}, {5000, {1, 1}}, {5001, {1, 1}}};
  for (const auto& [trophies, reward] : cases) {
    EXPECT_EQ(CupRewardConfig::stageReward(configReader(), trophies), reward) << trophies;
  }
}

TEST(EconomyLookups, PlacesBeyondTheLastRangeEarnNothing) {
  EXPECT_EQ(CupRewardConfig::rankRewardLevel(configReader(), 10), 4);
  // Place 101 has no range and yields 0 rather than the last range's reward, and so does place
  // 25000 below.
  EXPECT_EQ(CupRewardConfig::rankRewardLevel(configReader(), 101), 0);
  EXPECT_EQ(MasterArenaReward::coinsPerHour(configReader(), 700), 20);
  EXPECT_EQ(MasterArenaReward::coinsPerHour(configReader(), 25000), 0);
}

}  // namespace
}  // namespace tarvo
