/*
 * Answers questions by following ids from one config table to the next, with a fallback wherever a
 * row can be missing. A head value leads to a hero, its unit and then a picture, and a level leads
 * to its deck, the boss and then a name. Nothing is stored here, so each call reads the tables
 * again.
 */
#include "models/player/game_data.h"

#include <algorithm>
#include <array>

#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/head_info.h"
#include "config/tables/avatar_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/resource_data_config.h"
#include "config/tables/server_grouping_config.h"
#include "config/tables/unit_info_config.h"
#include "models/hero_battle/hero_battle_proxy.h"

namespace tarvo::utils {
namespace {

constexpr int DECK_OF_ENEMIES = 1;

bool isHeroBattle(ItemSource source) {
  using enum ItemSource;
  return source == LEVEL || source == ELITE_LEVEL || source == CHAPTER || source == ELITE_CHAPTER;
}

bool canChallenge(int level_id) { return retrieveHeroBattleProxy().isCanChallengeByLevelID(level_id); }

}  // namespace

std::string unitIdToHeadRes(int unit_id) {
  const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_id);
  return unit ? unit->icon_res : "default";
}

std::string headIdToHeadRes(int head_value) {
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, getPlayerHeadID(head_value));
  // A missing hero is passed on as unit 0, which gives "default" unless the table has a row 0.
  return unitIdToHeadRes(hero ? hero->unit_id : 0);
}

std::string headFrameIdToRes(int frame_id) {
  const AvatarInfoRow* frame = configReader().read(AVATAR_INFO_CONFIG, frame_id);
  // An unknown frame takes the default frame's picture, and the name is empty only when that row
  // is missing too.
  if (!frame) frame = configReader().read(AVATAR_INFO_CONFIG, PLAYER_HEAD_INFO_FRAME_ID_DEFAULT);
  return frame ? frame->res_name : "";
}

std::string getStageTitle(int stage) {
  const RankBattleRow* row = configReader().read(RANK_BATTLE_CONFIG, stage);
  return row ? row->rank_name : "";
}

std::optional<int> buildingToWords(int building_id) {
  constexpr std::array WORDS{2, 6, 1, 4, 14, 5, 6, 7, 8, 9, 10};
  // The range check comes first because the difference is used as an index: the first building
  // gives 0 and so 2, the next gives 1 and so 6. A building added to the range needs its entry in
  // WORDS.
  if (building_id < HOME_BUILDING_ID_STAR || building_id > HOME_BUILDING_ID_END) return std::nullopt;
  return WORDS[static_cast<std::size_t>(building_id - HOME_BUILDING_ID_STAR)];
}

bool isCanFetchResourceByHeroBattle(int item_id) {
  const ResourceDataRow* row = configReader().read(RESOURCE_DATA_CONFIG, item_id);
  for (std::size_t i = 0; row && i < row->source_type.size(); ++i) {
    // The two lists run in parallel, so source_param needs an entry for each source_type. The
    // parameter is read as a level id only after the source has proved to be a hero battle.
    if (isHeroBattle(row->source_type[i]) && canChallenge(row->source_param[i])) return true;
  }
  return false;
}

std::optional<ServerArea> getServerAreaByServerID(int server_id) {
  // The table is keyed by start_server, so it is in that order.
  for (int group = 1; const ServerGroupingRow& row : configReader().rows(SERVER_GROUPING_CONFIG)) {
    // Both ends belong to the group. With rows 1 to 10 and 11 to 30, server 13 is in group 2 at
    // position 3. A server in no row gives nullopt.
    if (row.start_server <= server_id && server_id <= row.end_server) {
      return ServerArea{group, server_id - row.start_server + 1};
    }
    ++group;
  }
  return std::nullopt;
}

std::optional<int> getBossHeroIDByLevelID(int level_id) {
  const ConfigReader& config = configReader();
  const LevelInfoRow* level = config.read(LEVEL_INFO_CONFIG, level_id);
  const NpcDeckRow* deck = level ? config.read(NPC_DECK_CONFIG, level->npc_deck_id) : nullptr;
  if (!deck || deck->boss_id == 0) return std::nullopt;
  // In a deck of enemies boss_id is a row of the enemy table and leads through its unit to the
  // hero. In other decks it is returned as the hero id itself.
  if (deck->deck_type != DECK_OF_ENEMIES) return deck->boss_id;
  const PveEnemyRow* enemy = config.read(PVE_ENEMY_CONFIG, deck->boss_id);
  const HeroDataRow* hero = enemy ? getHeroInfoByUnitID(enemy->unit_id) : nullptr;
  return hero ? std::optional(hero->hero_id) : std::nullopt;
}

std::string getBossNameByLevelID(int level_id) {
  const UnitInfoRow* unit = getUnitInfo(getBossHeroIDByLevelID(level_id).value_or(0));
  return unit ? unit->name : "unknown";
}

}  // namespace tarvo::utils
