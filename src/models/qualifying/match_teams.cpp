/*
 * Turns one match reply into the two sides of a battle and then into the battle's parameters.
 * buildTeams reads each side's cards, by its own strength or by the drafting table, and shuffles
 * both decks from the reply's seed. If the defender is a robot, its cards are then replaced by a
 * deck built from the config tables. matchBattle takes the finished MatchTeams and adds map and
 * mode. Clients must get equal results from equal replies, so the order of the cards and of the
 * random draws matters; the local uid only sets local_stage and is_mirror.
 */
#include "models/qualifying/match_teams.h"

#include "base/log.h"
#include "battle/core/battle_random.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/table_lookups.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rank_robots_config.h"
#include "config/tables/unit_info_config.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/deck/card_data.h"
#include "models/fight/fight_params.h"
#include "models/player/game_data.h"
#include "proto/qualifying.pb.h"

namespace tarvo {
namespace {

using TarvoProto::qualifying::MatchPlayer;

// The comparison is strict: stage 4 still plays in the castle, stage 5 is the first in the sky.
constexpr int SKY_ABOVE_STAGE = 4;

// The level set here is provisional, since buildTeams overwrites it on both sides; playerLv stays
// as sent unless the side is a robot.
PlayerDesc describe(const MatchPlayer& side) {
  return {.uid = side.uid(),
          .nick = side.name(),
          .icon = utils::headIdToHeadRes(side.imageid()),
          .image = side.imageid(),
          .level = side.baselv(),
          .score = side.rank(),
          .uiRankStage = side.uirankstage(),
          .playerLv = side.playerlv(),
          .RoleID = side.roleid(),
          .laird_id = side.cardlist().usinglordid()};
}

// The lord is the card of the lord's id; the rest are the deck.
CampSetup cardsOf(const MatchPlayer& side) {
  CampSetup setup{.laird_info_list = utils::unpackLairdInfoList(side.cardlist().lordlist()),
                  .treasure_info_list = utils::unpackTreasureInfoList(side.extrainfoforpvp())};
  for (const auto& card : side.cardlist().cards()) {
    CardPtr made = utils::makeCardFromInfo(card);
    if (!made) {
      logWarn("a card {} of a match that the tables lack is left out", card.baseinfo().id());
      continue;
    }
    // If no card has the lord's id, laird_unit keeps its default; if several have it, the last one
    // stands.
    if (made->id == side.cardlist().usinglordid()) {
      setup.laird_unit = *made;
    } else {
      setup.deck.push_back(*made);
    }
  }
  return setup;
}

// A drafting match's cards are known by their ids only: each fights at the drafting table's strength, whatever the
// owner's own card is, and the lord is known by its id's range.
CampSetup draftedCardsOf(const MatchPlayer& side) {
  CampSetup setup;
  const CDProxy& drafting = retrieveCDProxy();
  for (const auto& card : side.cardlist().cards()) {
    const int id = card.baseinfo().id();
    CardPtr made = drafting.makeUnit(id);
    // Skipped without a log line, and the deck is simply one card shorter.
    if (!made) continue;
    if (utils::isLairdIdRange(id)) {
      setup.laird_unit = *made;
    } else {
      setup.deck.push_back(*made);
    }
  }
  return setup;
}

// Both clients shuffle from the match's seed, the attacker's cards first.
void shuffleBoth(MatchTeams& teams) {
  // One generator serves both decks, so the defender's order depends on how many draws the
  // attacker's deck used. A deck of 8 takes 7 draws, one of 0 or 1 takes none. A client that
  // dropped an attacker's card would therefore also order the defender's deck differently.
  BattleRandom random(static_cast<std::uint64_t>(teams.seed));
  for (CampSetup* side : {&teams.attack, &teams.defend}) {
    std::vector<UnitData>& deck = side->deck;
    for (std::size_t last = deck.size(); last > 1; --last) std::swap(deck[last - 1], deck[random.index(last)]);
  }
}

int heroLevelOf(const ConfigReader& config, int stage) {
  const RankBattleRow* row = config.read(RANK_BATTLE_CONFIG, stage);
  return row ? row->hero_lv : 1;
}

}  // namespace

CampSetup makeRobotDeck(const ConfigReader& config, int robot_id, int stage) {
  CampSetup setup;
  const RankRobotsRow* robot = config.read(RANK_ROBOTS_CONFIG, robot_id);
  if (!robot) {
    logWarn("the ranked robot {} has no row: it plays without cards", robot_id);
    return setup;
  }
  const int hero_level = heroLevelOf(config, stage);
  const auto unitOf = [&](int enemy_id) -> CardPtr {
    // An id of 0 or less is never looked up; it gives null, as a missing row does, and the callers
    // then leave that slot out.
    const PveEnemyRow* enemy = enemy_id > 0 ? config.read(PVE_ENEMY_CONFIG, enemy_id) : nullptr;
    if (!enemy) return nullptr;
    const UnitInfoRow* unit = config.read(UNIT_INFO_CONFIG, enemy->unit_id);
    int level = hero_level;
    if (unit && unit->type == UNIT_TYPE_MAGIC) {
      const MagicDataRow* magic = MagicDataConfig::getDataByUnit(config, enemy->unit_id);
      // rank_lv starts at stage 1, so stage 3 reads rank_lv[2]. A stage outside the list, or a
      // spell without a magic row, gives a cap of 0. With a cap of 6, an enemy row of level 9
      // plays at 6 and one of level 4 stays at 4.
      const int stage_cap = magic && stage >= 1 && stage <= std::ssize(magic->rank_lv) ? magic->rank_lv[stage - 1] : 0;
      level = std::min(enemy->level, stage_cap);
    }
    return UnitData::initialize(config, *enemy, level, true);
  };
  if (CardPtr lord = unitOf(robot->laird_id)) setup.laird_unit = *lord;
  for (const int enemy_id : robot->monster_id) {
    if (CardPtr card = unitOf(enemy_id)) setup.deck.push_back(*card);
  }
  return setup;
}

MatchTeams buildTeams(const ConfigReader& config, const TarvoProto::qualifying::MatchRsp& made,
                      std::int64_t local_uid) {
  const bool drafted = made.type() == static_cast<int>(MatchType::CARD_DRAFTING);
  MatchTeams teams{.type = static_cast<MatchType>(made.type()),
                   .seed = made.seed(),
                   .attack = drafted ? draftedCardsOf(made.attack()) : cardsOf(made.attack()),
                   .defend = drafted ? draftedCardsOf(made.defend()) : cardsOf(made.defend()),
                   .attack_desc = describe(made.attack()),
                   .defend_desc = describe(made.defend())};
  // A uid that is on neither side leaves local_stage empty.
  if (made.attack().uid() == local_uid) teams.local_stage = made.attack().uirankstage();
  if (made.defend().uid() == local_uid) teams.local_stage = made.defend().uirankstage();
  // Has to run before the robot's deck is put in below, which keeps its table order; shuffling
  // later would mix that deck too.
  shuffleBoth(teams);
  teams.max_stage = std::max(made.attack().uirankstage(), made.defend().uirankstage());
  teams.min_stage = std::min(made.attack().uirankstage(), made.defend().uirankstage());
  // Drafting matches are excepted: there even a defender with a low uid keeps the cards that the
  // reply lists.
  if (made.defend().uid() <= HIGHEST_ROBOT_UID && teams.type != MatchType::CARD_DRAFTING) {
    teams.is_robot = true;
    // Replaces the whole setup, the lord and treasure lists from the reply included. Without a
    // robot row the side has no cards, and its description stays as the reply gave it.
    teams.defend = makeRobotDeck(config, static_cast<int>(made.defend().uid()), teams.max_stage);
    if (const RankRobotsRow* robot = config.read(RANK_ROBOTS_CONFIG, static_cast<int>(made.defend().uid()))) {
      PlayerDesc& desc = teams.defend_desc;
      desc.level = desc.playerLv = robot->robot_level;
      desc.nick = robot->robot_name;
      desc.icon = utils::headIdToHeadRes(robot->robot_res);
      desc.image = robot->robot_res;
      const PveEnemyRow* lord = config.read(PVE_ENEMY_CONFIG, robot->laird_id);
      // The robot's role is found through its lord: enemy row, then unit, then hero. If a step
      // finds nothing, the RoleID from the reply remains.
      if (const HeroDataRow* hero = lord ? HeroDataConfig::getDataByUnit(config, lord->unit_id) : nullptr) {
        desc.RoleID = hero->hero_id;
      }
    }
  }
  // Both sides show the hero level of the higher stage, so this must follow the robot block, which
  // sets a level of its own. Stages 3 and 5 both read the row of stage 5.
  teams.attack_desc.level = teams.defend_desc.level = heroLevelOf(config, teams.max_stage);
  teams.is_mirror = local_uid != made.attack().uid();
  logInfo("buildTeamData: is mirror: {}, is robot: {}, random seed:{}", teams.is_mirror, teams.is_robot, teams.seed);
  return teams;
}

BattleParams matchBattle(const MatchTeams& teams) {
  const MapStyleId style =
      std::max(teams.min_stage, teams.defend_desc.uiRankStage) > SKY_ABOVE_STAGE ? MAP_ARENA_SKY : MAP_ARENA_CASTLE;
  // The attacker is the player camp on both clients, even where the local player defends;
  // is_mirror alone carries that difference, so the simulated sides stay the same.
  BattleParams battle{.mode = MODE_REALTIME,
                      .battle_param_type = BATTLE_PARAM_REALTIME,
                      .random_seed = teams.seed,
                      .map = styledMap(style, TMX_PVE),
                      .player = teams.attack,
                      .enemy = teams.defend,
                      .is_mirror = teams.is_mirror,
                      .min_stage = teams.type == MatchType::CARD_DRAFTING ? 0 : teams.min_stage,
                      .player_desc = teams.attack_desc,
                      .enemy_desc = teams.defend_desc};
  if (teams.is_robot) battle.robot_pk_type = ROBOT_MODE_ENEMY_ROBOT;
  return battle;
}

}  // namespace tarvo
