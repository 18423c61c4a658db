/*
 * Turns a battle description into a Fight, loads it and keeps it in fight_. The two start calls
 * complete the description in prepare, which stores a Fight that has no engine yet, and then queue
 * tasks, of which loadMapTask builds the engine. True from them means only that the loading began,
 * as a bad map shows up later in that task. loadFight and loadIntoLoading take the description as
 * complete and build the engine at once. Until the engine exists, loadedFight answers null even
 * though fight_ is set.
 */
#include "models/fight/battle_proxy.h"

#include <array>
#include <set>

#include "base/log.h"
#include "battle/match/battle_engine.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/fight/deck_building.h"
#include "models/fight/solo_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/loading/preloading.h"
#include "models/loading/routes.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

constexpr std::array COMMON_EFFECTS{"Effect/chengzhu/B/fapai_appear.csb", "Effect/chengzhu/B/fapai_appear_up.csb",
                                    "Effect/fangren2.csb", "Effect/fangren2c.csb", "Effect/cikechuchang.csb"};
// With the map task's 1 and the 5 given to the delay, or the 5 of a match's all_load, the weights
// add up to 100.
constexpr double PRELOAD_WEIGHT = 94;

constexpr int OPENER_SCRIPT = 0;
constexpr int OPENER_ENEMY_LORD = 515;
constexpr int OPENER_ENEMY_LEVEL = 1;
// The lessons are timed to the battle, so every newcomer meets the same one.
constexpr std::int64_t OPENER_SEED = 1;
// Fight::setUpOpener looks for cards 105, 109 and 110 in these two decks, so an id taken out here
// leaves its unit off the field, with a warning in the log.
const std::vector<int> OPENER_PLAYER_DECK{105, 108, 106, 107};
const std::vector<int> OPENER_ENEMY_DECK{109, 110, 111, 112};

// Keeps the order and the repeats of ids. An id without a row, or a row that makes no card, is
// left out, so the result can be shorter than ids.
std::vector<UnitData> enemyRowCards(const std::vector<int>& ids) {
  std::vector<UnitData> cards;
  for (const int id : ids) {
    const PveEnemyRow* row = configReader().read(PVE_ENEMY_CONFIG, id);
    if (const CardPtr card = row ? UnitData::initialize(configReader(), *row) : nullptr) cards.push_back(*card);
  }
  return cards;
}

// The set drops repeats, and upper_bound(0) skips zero and negative ids: steps naming {0, 12} and
// {12, 7} give the cards of 7 and 12.
std::vector<UnitData> scriptedCards(const std::vector<OpenerStep>& script) {
  std::set<int> ids;
  for (const OpenerStep& step : script) ids.insert(step.monster_id.begin(), step.monster_id.end());
  return enemyRowCards({ids.upper_bound(0), ids.end()});
}

// Every unit that the description names.
std::vector<CardPtr> castOf(const FightParams& params) {
  std::vector<CardPtr> cast;
  const auto add = [&cast](const std::vector<UnitData>& cards) {
    for (const UnitData& card : cards) cast.push_back(std::make_shared<UnitData>(card));
  };
  // The player's own hero speaks in stories and lessons, whatever the decks hold.
  if (const int role = retrievePlayerProxy().playerRoleHeroID(); role > 0) {
    if (const std::optional<UnitData> hero = plainLord(role, 1)) add({*hero});
  }
  for (const CampSetup* side : {&params.battle.player, &params.battle.enemy}) {
    if (side->laird_unit) add({*side->laird_unit});
    add(side->deck);
  }
  add(params.battle.npc_deck_data.getUnitDataList());
  add(scriptedCards(params.script_config));
  // A replay places every unit from its record, as often as it was played, and both lords.
  if (params.battle.record_input) {
    const RecordData& record = *params.battle.record_input;
    for (const RecordOpData& operation : record.op_list) {
      if (operation.op != RECORD_OP_ADD_UNIT) continue;
      if (CardPtr card = cardFromRecord(configReader(), operation.unit_basic_data)) cast.push_back(std::move(card));
    }
    for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY}) {
      const std::optional<UnitBasicData>& lord = record.sides[camp].lord_basic_data;
      if (!lord || lord->id == 0) continue;
      if (CardPtr card = cardFromRecord(configReader(), *lord)) cast.push_back(std::move(card));
    }
  }
  return cast;
}

// The cast is gathered when the task is made, not when it runs, so the decks must be filled in by
// then; afterwards the task needs nothing from params.
LoadingTask preloadTask(const FightParams& params) {
  return utils::makePreloadTask(PRELOAD_WEIGHT, [cast = castOf(params)](SmoothLoader& loader) {
    for (const char* effect : COMMON_EFFECTS) utils::smoothLoadRes(loader, effect);
    utils::smoothLoadAnim(loader, cast, true);
  });
}

PlayerDesc describeLord(const std::optional<UnitData>& lord) {
  return lord ? PlayerDesc{.nick = lord->info->name, .icon = lord->info->icon_res, .level = lord->level} : PlayerDesc{};
}

// A side that the mode has not named goes by its lord.
void describeSides(BattleParams& battle) {
  if (battle.replay() || battle.mode == MODE_REALTIME) return;
  const PlayerProxy& player = retrievePlayerProxy();
  if (battle.player_desc.nick.empty()) {
    // The whole description is replaced first, so the player's uid, level and name have to be
    // written after it. The icon stays the lord's, and so does the name while the player has none.
    battle.player_desc = describeLord(battle.player.laird_unit);
    battle.player_desc.uid = player.playerUID();
    battle.player_desc.level = player.playerLevel();
    if (!player.playerName().empty()) battle.player_desc.nick = player.playerName();
  }
  if (battle.enemy_desc.nick.empty()) battle.enemy_desc = describeLord(battle.enemy.laird_unit);
}

void leaveOpener() {
  // The guide starts with the starter map once the opening battle is saved as seen.
  if (isNewBier()) newbieGuide().save(0);
  if (!isNewbieMapCompleted()) return openView(LOADING_SCENE, {NEWBIE_MAP_SCENE.with()});
  retrieveLoadingProxy().startHomeLoading();
}

}  // namespace

bool BattleProxy::startFightLoading(const FightRoute& scene, FightParams params, bool build_decks) {
  if (!prepare(std::move(params), build_decks)) return false;
  retrieveLoadingProxy().startCommonLoading(
      scene.with({fight_}), {utils::makeDelayLoadingTask(5, 0.5), preloadTask(fight_->params), loadMapTask()});
  return true;
}

bool BattleProxy::startRtsFightLoading(const FightRoute& scene, FightParams params, bool build_decks,
                                       LoadingTask all_load) {
  if (!prepare(std::move(params), build_decks)) return false;
  retrieveLoadingProxy().startCommonLoading(scene.with({fight_}),
                                            {preloadTask(fight_->params), loadMapTask(), std::move(all_load)});
  return true;
}

bool BattleProxy::prepare(FightParams params, bool build_decks) {
  if (const Result<> built = build_decks ? buildDecks(params) : Result<>{}; !built) {
    // fight_ is still the previous battle here, so isInFightScene tells whether that one is on
    // screen.
    giveUp(built.error());
    // A retry has closed the result screen, and there is no other way out of the old battle.
    if (isInFightScene()) retrieveLoadingProxy().startHomeLoading();
    return false;
  }
  // Names come from the lords, which buildDecks may have only just filled in.
  describeSides(params.battle);
  // Stays false until Fight::empty, or a failed map load, sets it to true again.
  retrieveSoloProxy().setCanSolo(false);
  fight_ = std::make_shared<Fight>(std::move(params));
  return true;
}

// The task keeps its own pointer to the Fight, so it loads the one it was made for even if fight_
// changes meanwhile. On a bad map it drops fight_ and allows duels again before sending the player
// home, and answers 0 instead of 100.
LoadingTask BattleProxy::loadMapTask() {
  return {1, [fight = fight_](double) {
            if (const Result<> loaded = fight->load(); !loaded) {
              BattleProxy& proxy = retrieveBattleProxy();
              proxy.fight_ = nullptr;
              retrieveSoloProxy().setCanSolo(true);
              proxy.giveUp(loaded.error());
              retrieveLoadingProxy().startHomeLoading();
              return 0.0;
            }
            return 100.0;
          }};
}

void BattleProxy::giveUp(std::string_view reason) {
  logError("the battle cannot be loaded: {}", reason);
  floatMsg(tr("BATTLE_LOAD_FAILED"));
}

bool BattleProxy::loadIntoLoading(const FightRoute& scene, FightParams params, LoadingTask& preload) {
  // Made before loadFight, which takes params by move, and so also set when the map is bad.
  preload = preloadTask(params);
  const FightPtr fight = loadFight(std::move(params));
  if (fight) retrieveLoadingProxy().setNextScene(scene.with({fight}));
  return fight != nullptr;
}

FightParams BattleProxy::openerParams() {
  // The seed must not be 0 for the battle to repeat, as Fight::load puts the server's time in
  // place of 0.
  FightParams params{.battle = {.mode = MODE_OPENER,
                                .battle_param_type = BATTLE_PARAM_OPENER,
                                .random_seed = OPENER_SEED,
                                .map = styledMap(MAP_ARENA_SKY)},
                     .fight_end_cb = {*this, [](bool, Fight&) { leaveOpener(); }},
                     .fight_pause_cb = {*this, [](Fight&) { leaveOpener(); }}};
  if (const auto* script = configReader().read(OPENER_CONFIG, OPENER_SCRIPT)) params.script_config = *script;
  // A player who has not chosen a role yet still needs a lord, or the battle would be lost at once.
  const int role = retrievePlayerProxy().playerRoleHeroID();
  params.battle.player = {.deck = enemyRowCards(OPENER_PLAYER_DECK),
                          .laird_unit = plainLord(role > 0 ? role : LAIRD_DEFAULT_ID, 1)};
  params.battle.enemy = {.deck = enemyRowCards(OPENER_ENEMY_DECK),
                         .laird_unit = plainLord(OPENER_ENEMY_LORD, OPENER_ENEMY_LEVEL)};
  return params;
}

FightPtr BattleProxy::loadFight(FightParams params) {
  const auto fight = std::make_shared<Fight>(std::move(params));
  if (const Result<> loaded = fight->load(); !loaded) {
    giveUp(loaded.error());
    return nullptr;
  }
  // fight_ changes only now, so a bad map leaves the previous battle in place.
  return fight_ = fight;
}

// loadedFight has to be asked first, as engine() dereferences a pointer that is null until the map
// is read.
bool BattleProxy::isInFightScene() const { return loadedFight() && fight_->engine().runWithScene(); }

}  // namespace tarvo
