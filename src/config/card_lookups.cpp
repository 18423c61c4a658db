/*
 * Finds the table rows behind a card id, a unit id or a ranking score. A card id leads first to a
 * hero or spell row, by its range, and from there to the unit row; a missing row gives null or 0
 * along the way. The score lookups pick a tier and then measure the score from that tier's lower
 * end.
 */
#include "config/card_lookups.h"

#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/table_lookups.h"
#include "config/tables/battle_show_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

constexpr double HEAD_ROOM = 30;

int lowestScore(const RankBattleRow& tier) { return tier.total_point - tier.rank_point; }

}  // namespace

int CardInfo::unitId() const { return hero ? hero->unit_id : magic ? magic->unit_id : 0; }

namespace utils {

CardInfo getCardInfo(int card_id) {
  if (inMagicIdRange(card_id)) return {.magic = configReader().read(MAGIC_DATA_CONFIG, card_id)};
  return {.hero = configReader().read(HERO_DATA_CONFIG, card_id)};
}

const UnitInfoRow* getUnitInfo(int card_id) {
  const int unit_id = getCardInfo(card_id).unitId();
  return unit_id > 0 ? configReader().read(UNIT_INFO_CONFIG, unit_id) : nullptr;
}

const HeroDataRow* getHeroInfoByUnitID(int unit_id) { return HeroDataConfig::getDataByUnit(configReader(), unit_id); }

bool isHeroCanPlayTryGame(int hero_id) { return configReader().read(BATTLE_SHOW_CONFIG, hero_id) != nullptr; }

Size getUnitRawSize(const UnitInfoRow& unit) {
  // A row without a height is taken to be twice as tall as its centre: center_y 40 gives 80, and
  // 110 with the head room.
  return {2.0 * unit.collide_radius, (unit.height > 0 ? unit.height : 2 * unit.center_y) + HEAD_ROOM};
}

const RankBattleRow* getRankBattleConfigByScore(int score) {
  const RankBattleRow* reached = nullptr;
  for (const RankBattleRow& tier : configReader().rows(RANK_BATTLE_CONFIG)) {
    // The first row is taken whatever its score, so a score below every tier still gets one. After
    // that the highest tier already begun wins. A tier with total_point 300 and rank_point 100
    // begins at 200, so a score of 250 stands 50 points into it.
    if (!reached || (lowestScore(tier) <= score && tier.total_point > reached->total_point)) reached = &tier;
  }
  return reached;
}

RankStanding splitRankBattleScore(int score) {
  const RankBattleRow* tier = getRankBattleConfigByScore(score);
  return tier ? RankStanding{tier->id, score - lowestScore(*tier)} : RankStanding{};
}

}  // namespace utils
}  // namespace tarvo
