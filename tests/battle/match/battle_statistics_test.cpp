// What the result screens are told: each unit's amounts, under the name it had when it last counted one.
#include <gmock/gmock.h>

#include <string>

#include "battle/match/battle_statistics.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

TEST(BattleStatistics, EachKindSumsAUnitsAmountsUnderTheNameItLastCountedWith) {
  TestBattle battle;
  BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0});
  BattleStatistics& statistics = battle.engine().statistics();
  const std::string born(hero.res_name);
  statistics.doStatistic(Statistic::HIT, &hero, 30);
  statistics.doStatistic(Statistic::HIT, &hero, 12);
  statistics.doStatistic(Statistic::HEAL, &hero, 5);
  const StatisticEntry& hit = statistics.table(CAMP_PLAYER, Statistic::HIT).at(hero.entity_id);
  const StatisticEntry& heal = statistics.table(CAMP_PLAYER, Statistic::HEAL).at(hero.entity_id);
  EXPECT_EQ(hit.value, 42);
  EXPECT_EQ(hit.res, born);
  EXPECT_EQ(hit.card, hero.data);
  EXPECT_FALSE(hit.summoned);
  EXPECT_EQ(heal.value, 5);
  EXPECT_TRUE(statistics.table(CAMP_PLAYER, Statistic::HURT).empty());
  EXPECT_TRUE(statistics.table(CAMP_ENEMY, Statistic::HIT).empty());

  // A transformation: the next amount of a kind brings that kind's name up to date, and only that kind's.
  const std::string other_form = "other_form";
  hero.res_name = other_form;
  statistics.doStatistic(Statistic::HIT, &hero, 1);
  EXPECT_EQ(hit.value, 43);
  EXPECT_EQ(hit.res, other_form);
  EXPECT_EQ(heal.res, born);
  // Back to a name of the same text that lies elsewhere: the same name.
  const std::string born_again = born;
  hero.res_name = born_again;
  statistics.doStatistic(Statistic::HEAL, &hero, 1);
  statistics.doStatistic(Statistic::HIT, &hero, 1);
  EXPECT_EQ(heal.res, born);
  EXPECT_EQ(hit.res, born);
  EXPECT_EQ(hit.value, 44);
}

TEST(BattleStatistics, ASummonsNameIsMarked) {
  TestBattle battle;
  BattleUnit& hero = battle.addUnit(CAMP_ENEMY, {0, 0});
  BattleUnit& summon = battle.engine().units().deploy(
      {.card = hero.data, .camp = CAMP_ENEMY, .position = hero.position, .summoned = true, .master = &hero});
  ASSERT_TRUE(summon.is_summoned);
  BattleStatistics& statistics = battle.engine().statistics();
  statistics.doStatistic(Statistic::HURT, &summon, 7);
  statistics.doStatistic(Statistic::HURT, &summon, 7);
  const StatisticEntry& hurt = statistics.table(CAMP_ENEMY, Statistic::HURT).at(summon.entity_id);
  EXPECT_EQ(hurt.res, "#" + std::string(summon.res_name));
  EXPECT_TRUE(hurt.summoned);
  EXPECT_EQ(hurt.value, 14);
  const std::string other_form = "other_form";
  summon.res_name = other_form;
  statistics.doStatistic(Statistic::HURT, &summon, 1);
  EXPECT_EQ(hurt.res, "#other_form");
}

}  // namespace
}  // namespace tarvo::test
