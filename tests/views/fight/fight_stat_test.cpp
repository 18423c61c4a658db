/*
 * Checks how fight statistics are ranked into rows and how a single row draws them. The ranking
 * test fills a record by camp and statistic and reads back the built rows. The drawing test hands
 * entries straight to a cell, so it does not depend on the ranking.
 */
#include "config/config_reader.h"
#include "tests/support/battle/test_battle.h"
#include "tests/support/engine/stage.h"
#include "views/fight/result/fight_stat_layer.h"

namespace tarvo::fight {
namespace {

class FightStatTest : public test::StageTest {
 protected:
  static StatisticEntry entry(int card_id, double value, bool summoned = false) {
    return {"", value, UnitData::initializeByLevel(configReader(), card_id), summoned};
  }
  // Returns a reference so that indexing the result with a new id inserts into the record itself.
  static StatisticTable& hits(StatisticRecord& record, Camp camp) {
    return record[camp][static_cast<std::size_t>(Statistic::HIT)];
  }
};

TEST_F(FightStatTest, EachSideListsItsBestFiveAgainstTheBestOfBoth) {
  StatisticRecord record;
  // Values rise with the id, so the expected descending order cannot come from insertion order,
  // and 100 and 200 must drop out.
  for (int id = 1; id <= 7; ++id) hits(record, CAMP_PLAYER)[id] = entry(1, id * 100.0);
  hits(record, CAMP_ENEMY)[8] = entry(10, 50);
  hits(record, CAMP_ENEMY)[9] = entry(10, 900);
  record[CAMP_PLAYER][static_cast<std::size_t>(Statistic::HEAL)][1] = entry(1, 5);

  const FightStatRows rows = FightStatRows::build(&record, Statistic::HIT);
  ASSERT_EQ(rows.count(), FightStatRows::SHOWN);
  std::vector<double> mine;
  for (const StatisticEntry* shown : rows.sides[0]) mine.push_back(shown->value);
  EXPECT_EQ(mine, (std::vector<double>{700, 600, 500, 400, 300}));
  ASSERT_EQ(rows.sides[1].size(), 2u);
  EXPECT_EQ(rows.sides[1][0]->value, 900);
  // The total is the larger of the two sides' best values, max(700, 900), not a sum;
  EXPECT_EQ(rows.total, 900);

  EXPECT_EQ(FightStatRows::build(&record, Statistic::HURT).count(), 0);
  EXPECT_EQ(FightStatRows::build(&record, Statistic::HEAL).total, 5);
  EXPECT_EQ(FightStatRows::build(nullptr, Statistic::HIT).count(), 0);
}

TEST_F(FightStatTest, ARowShowsWhatEachSideHas) {
  auto& cell = scene().add<FightStatLayerCell>();
  const StatisticEntry summoned = entry(1, 412.9, true);
  // False sets the bar to its final scale at once: 412.9 / 825.8 = 0.5. The value label drops the
  // fraction, where rounding would give 413.
  cell.setData(&summoned, nullptr, {825.8, 825.8}, false);
  EXPECT_TRUE(cell.get("Node_1").isVisible());
  EXPECT_FALSE(cell.get("Node_2").isVisible());
  EXPECT_TRUE(cell.get("Node_1:is_summon").isVisible());
  EXPECT_TRUE(cell.get("Node_1:Image_star").isVisible());
  EXPECT_EQ(cell.get<Text>("Node_1:Text_value").text(), "412");
  EXPECT_DOUBLE_EQ(cell.get("Node_1:Sprite_value").scaleX(), 0.5);

  const StatisticEntry spell = entry(1001, 40);
  cell.setData(nullptr, &spell, {80, 80});
  EXPECT_FALSE(cell.get("Node_1").isVisible());
  EXPECT_FALSE(cell.get("Node_2:is_summon").isVisible());
  EXPECT_FALSE(cell.get("Node_2:Image_star").isVisible());
  EXPECT_DOUBLE_EQ(cell.get("Node_2:Sprite_value").scaleX(), 0);  // it grows from nothing
  // Steps slightly past the growth time so the bar has reached 40 / 80 = 0.5.
  director().advance(FightStatLayerCell::BAR_GROW_SECONDS + 0.1);
  EXPECT_DOUBLE_EQ(cell.get("Node_2:Sprite_value").scaleX(), 0.5);
}

}  // namespace
}  // namespace tarvo::fight
