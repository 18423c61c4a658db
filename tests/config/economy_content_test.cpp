// The rules by which the scripts lay out the union, shop, treasure and event tables, which the servers count on.
#include <gmock/gmock.h>

#include "config/config_reader.h"
#include "config/economy_lookups.h"
#include "config/tables/achievement_config.h"
#include "config/tables/activity_sign_multi_config.h"
#include "config/tables/buy_resource_lv_config.h"
#include "config/tables/draw_card_info_config.h"
#include "config/tables/server_name_config.h"
#include "config/tables/shop_require_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "config/tables/treasure_lv_config.h"
#include "config/tables/union_box_info_config.h"
#include "config/tables/union_challenge_config.h"
#include "config/tables/union_challenge_rank_config.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Each chest and rank row is checked against a number worked out from its own id or level, so a
// row added to these tables must fit the formula or the formula must change with it. The row
// counts are asserted separately because a loop over the rows would pass on an empty table.
TEST(EconomyContent, UnionChestsAndRaidsFollowTheirFormulas) {
  const ConfigReader& config = configReader();
  ASSERT_EQ(config.rowNumber(UNION_BOX_INFO_CONFIG), 43);
  for (const UnionBoxInfoRow& chest : config.rows(UNION_BOX_INFO_CONFIG)) {
    const int n = chest.box_level;
    // Level 1 needs 1620 * 1 * 6 = 9720 and level 2 needs 1620 * 2 * 7 = 22680, while their drops
    // are 16101 and 16102.
    EXPECT_EQ(chest.up_level, 1620 * n * (n + 5)) << n;
    EXPECT_EQ(chest.drop_id, 16100 + n) << n;
  }

  // Indexed by chapter id minus one, so the ids must run from 1 to 8 for the lookup below to stay
  // inside the array.
  const std::array suggested{25, 35, 40, 45, 50, 55, 60, 65};
  ASSERT_EQ(config.rowNumber(UNION_CHALLENGE_CONFIG), 8);
  for (const UnionChallengeRow& chapter : config.rows(UNION_CHALLENGE_CONFIG)) {
    // Each chapter owns a block of ten level ids and uses the first five: chapter 1 has 9011 to
    // 9015 and chapter 8 has 9081 to 9085.
    const int first = 9000 + 10 * chapter.id + 1;
    EXPECT_THAT(chapter.boss_level_id, ElementsAre(first, first + 1, first + 2, first + 3, first + 4)) << chapter.id;
    EXPECT_THAT(chapter.item_id, ElementsAre(1, 2, 3, 0, 0)) << chapter.id;
    EXPECT_EQ(chapter.lv, suggested[chapter.id - 1]);
    EXPECT_EQ(chapter.point, 0);
  }

  // Both ends of a band are inclusive, and each band starts one place after the previous one ends,
  // so places 1 to 30 are covered without gap or overlap. The same six bands repeat in all eight
  // chapters, which makes the 48 rows.
  const std::array<std::pair<int, int>, 6> bands{{{1, 1}, {2, 2}, {3, 3}, {4, 10}, {11, 20}, {21, 30}}};
  ASSERT_EQ(config.rowNumber(UNION_CHALLENGE_RANK_CONFIG), 48);
  for (const UnionChallengeRankRow& rank : config.rows(UNION_CHALLENGE_RANK_CONFIG)) {
    // The id carries both keys: 2003 is chapter 2, band 3, which covers place 3 alone and drops
    // 22201 + 10 + 2 = 22213. A band outside 1 to 6 makes bands.at throw instead of reading past
    // the array.
    const int band = rank.id % 1000;
    EXPECT_EQ(rank.chapter, rank.id / 1000);
    EXPECT_EQ(std::pair(rank.low_value, rank.high_value), bands.at(band - 1)) << rank.id;
    EXPECT_EQ(rank.drop_id, 22201 + 10 * (rank.chapter - 1) + band - 1) << rank.id;
  }
}

TEST(EconomyContent, LockedShopCellsNameTheirConditions) {
  // The two arrays are read in parallel, so a condition's type and its parameter must sit at the
  // same index. Cell 5007, for instance, pairs type 1 with 25 and type 2 with 3, and an unused
  // slot holds 0 in both arrays.
  struct Cell {
    int id;
    std::array<int, 2> types, params;
  };
  // A sample of the 72 rows, covering cells with no condition, with one and with two.
  const Cell cells[] = {{5001, {1, 0}, {1, 0}},  {5003, {1, 0}, {10, 0}},  {5006, {1, 0}, {10, 0}},
                        {5007, {1, 2}, {25, 3}}, {5008, {1, 2}, {30, 5}},  {6006, {0, 0}, {0, 0}},
                        {6007, {1, 2}, {35, 7}}, {6008, {1, 2}, {45, 11}}, {7004, {3, 0}, {3, 0}},
                        {7008, {3, 0}, {7, 0}},  {8007, {1, 2}, {30, 8}},  {9008, {1, 2}, {50, 12}},
                        {1008, {0, 0}, {0, 0}},  {4001, {0, 0}, {0, 0}}};
  const ConfigReader& config = configReader();
  EXPECT_EQ(config.rowNumber(SHOP_REQUIRE_CONFIG), 72);
  for (const Cell& cell : cells) {
    const ShopRequireRow* row = config.read(SHOP_REQUIRE_CONFIG, cell.id);
    ASSERT_NE(row, nullptr) << cell.id;
    // The id is the shop type times 1000 plus the cell number, so 6007 must be cell 7 of shop type
    // 6.
    EXPECT_EQ(std::tuple(row->shop_type, row->cell_num), std::tuple(cell.id / 1000, cell.id % 1000));
    EXPECT_EQ(row->cell_type, cell.types) << cell.id;
    EXPECT_EQ(row->cell_param, cell.params) << cell.id;
  }
}

TEST(EconomyContent, PricesOfCopiesAndDrawsRepeatForEveryKindAndDay) {
  const ConfigReader& config = configReader();
  // One price for each successive purchase, the first at index 0. The list is shared by the three
  // kinds, hence 3 * 13 = 39 rows, and row 2004 must cost 100.
  const std::array prices{50, 50, 50, 100, 100, 200, 200, 400, 400, 800, 800, 1200, 1200};
  EXPECT_EQ(config.rowNumber(BUY_RESOURCE_LV_CONFIG), 39);
  for (int kind = 1; kind <= 3; ++kind) {
    for (int n = 1; n <= 13; ++n) {
      const BuyResourceLvRow* row = config.read(BUY_RESOURCE_LV_CONFIG, kind * 1000 + n);
      ASSERT_NE(row, nullptr) << kind << " " << n;
      EXPECT_EQ(std::tuple(row->level_type, row->num, row->diamond), std::tuple(kind, n, prices[n - 1]));
    }
  }
  // Item and amount for each kind of draw. The day does not enter the expected value, so rows 1004
  // and 5004 must both ask for 50000 of item 2.
  const std::array<std::pair<int, int>, 4> costs{{{125, 1}, {1, 120}, {1, 1000}, {2, 50000}}};
  for (int day = 1; day <= 5; ++day) {
    for (int kind = 1; kind <= 4; ++kind) {
      const DrawCardInfoRow* row = config.read(DRAW_CARD_CONFIG, day * 1000 + kind);
      ASSERT_NE(row, nullptr) << day << " " << kind;
      EXPECT_EQ(std::pair(row->item_id, row->num), costs[kind - 1]) << row->id;
    }
  }
  // Row 1 lies outside the day * 1000 + kind numbering that the loop above walks through.
  EXPECT_EQ(config.read(DRAW_CARD_CONFIG, 1)->draw_type, 1);
}

TEST(EconomyContent, TheFirstTreasureOpensItsSkillsAndPartsAsItLevels) {
  const ConfigReader& config = configReader();
  const TreasureInfoRow& horn = *config.read(TREASURE_INFO_CONFIG, 1101);
  // The lists have a fixed length and are filled up with zeros at the end. A part's id is the
  // treasure's id with one more digit, so 1101 owns 11011 to 11013, while 1402 below has six parts
  // and a single zero.
  EXPECT_THAT(horn.treasure_item_id, ElementsAre(11011, 11012, 11013, 0, 0, 0, 0));
  EXPECT_THAT(horn.skill, ElementsAre(5001, 5002, 5003, 5004, 5005, 5006, 5007, 0, 0, 0));
  EXPECT_EQ(horn.skill_ult, 5008);
  EXPECT_THAT(config.read(TREASURE_INFO_CONFIG, 1402)->treasure_item_id,
              ElementsAre(14021, 14022, 14023, 14024, 14025, 14026, 0));

  // Skills open at level 2 and then at every third level, 5, 8 and 11, which equals (level + 1) /
  // 3 in whole numbers: level 4 gives 1 and level 5 gives 2.
  const std::array open{0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
  for (int level = 1; level <= 12; ++level) {
    const TreasureLvRow* row = config.read(TREASURE_LV_CONFIG, treasureLvKey(1101, level));
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->skill_num, open[level - 1]) << level;
    // The value is stored as text with its percent sign, from "6%" at level 1 to "28%" at level
    // 12.
    EXPECT_EQ(row->value, fmt::format("{}%", 4 + 2 * level));
    EXPECT_EQ(row->fight_point, 1000 * level);
    EXPECT_THAT(row->resource_id, ElementsAre(167, 168));
  }
  for (int level = 1; level <= 9; ++level) {
    const TreasureItemLvRow* row = config.read(TREASURE_ITEM_LV_CONFIG, treasureLvKey(11011, level));
    ASSERT_NE(row, nullptr) << level;
    // Both properties share this figure, 100 at level 1 and 260 at level 9, and the third slot
    // stays empty.
    const int value = 80 + 20 * level;
    EXPECT_THAT(row->prop_type, ElementsAre(PROP_HP, PROP_AD, PROP_NONE));
    EXPECT_THAT(row->prop_value, ElementsAre(value, value, 0));
    // A part is raised with its own id as the first resource, and with 167, which the treasure's
    // levels also list, as the second.
    EXPECT_EQ(row->resource_id[0], 11011);
    EXPECT_EQ(row->resource_id[1], 167);
  }
}

TEST(EconomyContent, EventsAndNamesKeepTheirAgreedForm) {
  const ConfigReader& config = configReader();
  const std::array days{3, 7, 12, 20, 28};
  for (int n = 1; n <= 5; ++n) {
    const ActivitySignMultiRow& row = *config.read(DAILYSIGN_MULTI_CONFIG, n);
    EXPECT_EQ(row.cumulative_data, days[n - 1]);
    // Each month takes the next five drops: January has 30401 to 30405, and the fifth row's
    // December drop is 30401 + 55 + 4 = 30460.
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(row.drop_id[month - 1], 30401 + 5 * (month - 1) + n - 1);
  }

  for (int step = 1; step <= 12; ++step) {
    const AchievementRow& castle = *config.read(ACHIEVEMENT_CONFIG, 1001000 + step);
    // Every step names the one before it, and the first names 0, so the chain can be followed back
    // to its start.
    EXPECT_EQ(castle.pre_id, step == 1 ? 0 : 1001000 + step - 1);
    EXPECT_EQ(castle.drop_id, 6600 + step);
  }
  ASSERT_NE(config.read(ACHIEVEMENT_CONFIG, 1020001), nullptr);

  ASSERT_EQ(config.rowNumber(SERVER_NAME_CONFIG), 100);
  for (const ServerNameRow& server : config.rows(SERVER_NAME_CONFIG)) {
    // The prefix changes form after server 60: "S60." has a capital and no space, whereas "s61. "
    // has a small letter and ends in a space.
    const std::string lead =
        server.server_id <= 60 ? fmt::format("S{}.", server.server_id) : fmt::format("s{}. ", server.server_id);
    EXPECT_TRUE(server.server_name.starts_with(lead)) << server.server_name;
    // At least two bytes must follow the prefix, so a name that is only its number fails.
    EXPECT_GT(server.server_name.size(), lead.size() + 1) << server.server_name;
  }
}

}  // namespace
}  // namespace tarvo
