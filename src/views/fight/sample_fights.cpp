/*
 * Builds ready-made battles, a boss card and battle statistics from the config tables with fixed
 * ids, levels and numbers. A battle starts as a general set of parameters with both camps filled,
 * and setUpMode then bends it to the mode, so the decks must be in place before that step. The
 * boss team found in the tables serves both the boss mode and the single boss card. Loading goes
 * through the battle proxy, which also supplies the opener's parameters.
 */
#include "views/fight/sample_fights.h"

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/level_info_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/unit_info_config.h"
#include "models/fight/battle_proxy.h"

namespace tarvo::fight {
namespace {

constexpr int ENEMY_LORD = 515;
constexpr int ENEMY_LEVEL = 10;
constexpr int WAVE_BATTLE = 3;
constexpr size_t TEAM_SIZE = 5;

UnitData sampleCard(int id, int level) {
  const CardPtr card = UnitData::initializeByLevel(configReader(), id, {.level = level, .star = 2});
  // An id the tables can't build gives a default UnitData instead of nothing, so a deck keeps the
  // length and order of its id list.
  return card ? *card : UnitData{};
}

std::vector<UnitData> sampleCards(const std::vector<int>& ids, int level) {
  std::vector<UnitData> cards;
  for (const int id : ids) cards.push_back(sampleCard(id, level));
  return cards;
}

NpcDeckData firstBossTeam() {
  for (const NpcDeckRow& row : configReader().rows(NPC_DECK_CONFIG)) {
    // A row counts when its first monster is the boss itself; this is what lets sampleBoss look
    // for the boss in slot 1.
    if (row.boss_id == 0 || row.monster_id[0] != row.boss_id) continue;
    NpcDeckData team{.deck_id = row.deck_id};
    // The slot advances past empty places too: monsters {40, 0, 41} land in slots 1 and 3, and
    // slot 2 gets no entry.
    for (int slot = 1; const int id : row.monster_id) {
      if (id > 0) team.npc_list[slot] = *UnitData::initializeByPveId(configReader(), id);
      ++slot;
    }
    return team;
  }
  return {};
}

int firstWaveLevel() {
  for (const LevelInfoRow& level : configReader().rows(LEVEL_INFO_CONFIG)) {
    if (level.battle_type == WAVE_BATTLE) return level.level_id;
  }
  return 0;
}

void setUpMode(BattleParams& battle) {
  switch (battle.mode) {
    case MODE_ARENA:
      battle.battle_param_type = BATTLE_PARAM_ARENA;
      battle.map = styledMap(MAP_ARENA, TMX_ARENA);
      for (CampSetup* side : {&battle.player, &battle.enemy}) {
        // Magic cards go before the cut. Of eight cards with two magic ones, six units remain and
        // five stay; cutting first could leave just three.
        std::erase_if(side->deck, [](const UnitData& card) { return card.isMagic(); });
        // The size is checked because resize would also pad a shorter deck with default cards.
        if (side->deck.size() > TEAM_SIZE) side->deck.resize(TEAM_SIZE);
      }
      break;
    case MODE_REALTIME:
      battle.battle_param_type = BATTLE_PARAM_REALTIME;
      battle.map = styledMap(MAP_ARENA_CASTLE);
      break;
    case MODE_BOSS:
      battle.battle_param_type = BATTLE_PARAM_BOSS;
      battle.map = styledMap(MAP_FIRE, TMX_BOSS);
      battle.npc_deck_data = firstBossTeam();
      break;
    case MODE_NEW_RESOURCE:
      battle.map = styledMap(MAP_RESOURCE, TMX_RESOURCE);
      battle.enemy_deck_param = {sampleCards({10, 14}, ENEMY_LEVEL), sampleCards({20, 21}, ENEMY_LEVEL),
                                 sampleCards({26, 12}, ENEMY_LEVEL)};
      break;
    case MODE_PVE_WAVE:
      battle.map = styledMap(MAP_FOREST);
      battle.chapter_id = firstWaveLevel();
      break;
    default:
      battle.robot_pk_type = ROBOT_MODE_ENEMY_ROBOT;
  }
}

}  // namespace

FightParams sampleFightParams(BattleMode mode, std::vector<int> card_ids, int level) {
  if (card_ids.empty()) card_ids = {1, 19, 4, 1001, 2, 6, 8, 17, 1004, 46, 31, 13};
  FightParams params{.battle = {.mode = mode, .random_seed = 7, .map = styledMap(MAP_COMMON)},
                     .game_speed_sys_name = mode == MODE_REALTIME ? "" : "sample"};
  BattleParams& battle = params.battle;
  battle.player = {.deck = sampleCards(card_ids, level), .laird_unit = sampleCard(LAIRD_DEFAULT_ID, level)};
  battle.enemy = {.deck = sampleCards({10, 14, 20, 12, 11, 57, 21, 25, 26, 24}, ENEMY_LEVEL),
                  .laird_unit = sampleCard(ENEMY_LORD, ENEMY_LEVEL)};
  const auto describe = [](const UnitData& lord, int rank) {
    return PlayerDesc{.nick = lord.info->name, .icon = lord.info->icon_res, .level = lord.level, .score = rank};
  };
  battle.player_desc = describe(*battle.player.laird_unit, 128);
  battle.enemy_desc = describe(*battle.enemy.laird_unit, 97);
  // This runs last because the arena case trims the decks filled above, and the map set at the
  // start is a default that some modes replace.
  setUpMode(battle);
  return params;
}

CardPtr sampleBoss() {
  const NpcDeckData team = firstBossTeam();
  const auto boss = team.npc_list.find(1);
  // No suitable row means an empty team, which comes out as null here.
  return boss == team.npc_list.end() ? nullptr : std::make_shared<UnitData>(boss->second);
}

FightStatArgs sampleStatistics() {
  StatisticRecord record;
  const auto credit = [&](Camp camp, int entity_id, int card_id, std::array<double, 3> values, bool summoned = false) {
    const auto card = std::make_shared<const UnitData>(sampleCard(card_id, 20));
    for (std::size_t kind = 0; kind < values.size(); ++kind) {
      // A zero leaves no entry, so unit 4 is listed under the first kind alone. Records are keyed
      // by entity and not by card: entities 1 and 7 both use card 1 and stay apart.
      if (values[kind] > 0) record[camp][kind][entity_id] = {std::string(card->res_name), values[kind], card, summoned};
    }
  };
  credit(CAMP_PLAYER, 1, 1, {4210.5, 1830, 0});
  credit(CAMP_PLAYER, 2, 19, {2980, 3320, 640});
  credit(CAMP_PLAYER, 3, 4, {1544, 920, 0});
  credit(CAMP_PLAYER, 4, 1001, {3710, 0, 0});
  credit(CAMP_PLAYER, 5, 2, {860, 410, 1220});
  credit(CAMP_PLAYER, 6, 6, {620, 300, 900}, true);
  credit(CAMP_PLAYER, 7, 1, {410, 2200, 0});
  credit(CAMP_ENEMY, 8, 10, {2660, 5120, 0});
  credit(CAMP_ENEMY, 9, 14, {1320, 2010, 450});
  credit(CAMP_ENEMY, 10, 20, {980, 1660, 0});
  return {record};
}

FightArgs sampleFight(BattleMode mode) {
  if (mode == MODE_OPENER) return {retrieveBattleProxy().loadFight(retrieveBattleProxy().openerParams())};
  return {retrieveBattleProxy().loadFight(sampleFightParams(mode))};
}

}  // namespace tarvo::fight
