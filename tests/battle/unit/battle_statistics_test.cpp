// What the result screens are told: each unit's amounts, under the name it had when it last counted one.
#include <gmock/gmock.h>

#include <string>

#include "battle/unit/battle_statistics.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

// The tables as they stand now.
StatisticEntry entryOf(const BattleUnit& unit, Statistic kind) {
  // The lookup goes by the unit's present camp and its entity id, and at() throws if the unit has
  // counted nothing of that kind. The entry is returned by value, so later amounts do not change
  // it.
  return unit.engine().statistics().table(unit.camp, kind).at(unit.entity_id);
}

TEST(BattleStatistics, EachKindSumsAUnitsAmountsUnderTheNameItLastCountedWith) {
  TestBattle battle;
  BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0});
  BattleUnit& other = battle.addUnit(CAMP_PLAYER, {50, 0});
  BattleStatistics& statistics = battle.engine().statistics();
  // Copied now, because the unit's name is replaced further down and the old one is still compared
  // after that.
  const std::string born(hero.res_name);
  statistics.doStatistic(Statistic::HIT, &hero, 30);
  statistics.doStatistic(Statistic::HIT, &other, 2);
  statistics.doStatistic(Statistic::HIT, &hero, 12);
  statistics.doStatistic(Statistic::HEAL, &hero, 5);
  // An amount without a unit is dropped: the HIT table still has two entries and the hero's sum
  // stays 30 + 12 = 42.
  statistics.doStatistic(Statistic::HIT, nullptr, 5);
  EXPECT_EQ(entryOf(hero, Statistic::HIT).value, 42);
  EXPECT_EQ(entryOf(hero, Statistic::HIT).res, born);
  EXPECT_EQ(entryOf(hero, Statistic::HIT).card, hero.data);
  EXPECT_FALSE(entryOf(hero, Statistic::HIT).summoned);
  EXPECT_EQ(entryOf(hero, Statistic::HEAL).value, 5);
  EXPECT_EQ(entryOf(other, Statistic::HIT).value, 2);
  EXPECT_EQ(statistics.table(CAMP_PLAYER, Statistic::HIT).size(), 2);
  // Tables have an entry just for units that counted something, so the other hero is absent here
  // rather than present with 0.
  EXPECT_FALSE(statistics.table(CAMP_PLAYER, Statistic::HEAL).contains(other.entity_id));
  EXPECT_TRUE(statistics.table(CAMP_PLAYER, Statistic::HURT).empty());
  EXPECT_TRUE(statistics.table(CAMP_ENEMY, Statistic::HIT).empty());

  // A transformation: the next amount of a kind brings that kind's name up to date, and only that kind's.
  const std::string other_form = "other_form";
  hero.res_name = other_form;
  statistics.doStatistic(Statistic::HIT, &hero, 1);
  EXPECT_EQ(entryOf(hero, Statistic::HIT).value, 43);
  EXPECT_EQ(entryOf(hero, Statistic::HIT).res, other_form);
  // No healing was counted since the change of name, so this entry keeps the old one.
  EXPECT_EQ(entryOf(hero, Statistic::HEAL).res, born);
  // A copy of the record keeps what it was given.
  const StatisticRecord kept = statistics.record();
  // The live table moves on to 44 while the copy stays at 43.
  statistics.doStatistic(Statistic::HIT, &hero, 1);
  EXPECT_EQ(kept[CAMP_PLAYER][static_cast<int>(Statistic::HIT)].at(hero.entity_id).value, 43);
  EXPECT_EQ(entryOf(hero, Statistic::HIT).value, 44);
}

TEST(BattleStatistics, ASummonsNameIsMarked) {
  TestBattle battle;
  BattleUnit& hero = battle.addUnit(CAMP_ENEMY, {0, 0});
  // The summon shares its master's card, so the flag and the mark in its name are what tell the
  // two apart.
  BattleUnit& summon = battle.engine().units().deploy(
      {.card = hero.data, .camp = CAMP_ENEMY, .position = hero.position, .summoned = true, .master = &hero});
  ASSERT_TRUE(summon.is_summoned);
  BattleStatistics& statistics = battle.engine().statistics();
  statistics.doStatistic(Statistic::HURT, &summon, 7);
  // A second amount under an unchanged name: the mark must stay a single one while the sum grows
  // to 14.
  statistics.doStatistic(Statistic::HURT, &summon, 7);
  EXPECT_EQ(entryOf(summon, Statistic::HURT).res, "#" + std::string(summon.res_name));
  EXPECT_TRUE(entryOf(summon, Statistic::HURT).summoned);
  EXPECT_EQ(entryOf(summon, Statistic::HURT).value, 14);
  const std::string other_form = "other_form";
  summon.res_name = other_form;
  statistics.doStatistic(Statistic::HURT, &summon, 1);
  // A new name gets the mark again, so it must be added on each renaming and not just when the
  // entry is made.
  EXPECT_EQ(entryOf(summon, Statistic::HURT).res, "#other_form");
}

}  // namespace
}  // namespace tarvo::test
