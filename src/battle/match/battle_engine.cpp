/*
 * Runs one battle from its parameters to its result. The constructor completes the parameters,
 * builds the parts and prepares robots and decks; start then sets the battle going, and update
 * turns frame time into fixed ticks. A tick applies recorded operations, runs either the full
 * logic or the frozen one, and then asks the mode's rules for a result. The flags started_,
 * frozen_, result_ and removed_ decide what each call may still do. selfRemove tears the battle
 * down, at the latest from the destructor.
 */
#include "battle/match/battle_engine.h"

#include <array>
#include <map>
#include <string>

#include "base/log.h"
#include "base/mdebug.h"
#include "base/tile_map_data.h"
#include "battle/ai/ai.h"
#include "battle/ai/card_picker.h"
#include "battle/ai/robot_data.h"
#include "battle/buff/aura_manager.h"
#include "battle/buff/buff_factory.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/battle_random.h"
#include "battle/core/battle_trace.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_params.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/mode_rules.h"
#include "battle/physics/astar_proxy.h"
#include "battle/physics/pf_simulator.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_factory.h"
#include "battle/skill/skill_highlights.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/stage_rect.h"
#include "battle/unit/battle_statistics.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/table_lookups.h"
#include "config/tables/battle_param_config.h"
#include "config/tables/hero_trial_info_config.h"
#include "config/tables/rank_battle_config.h"

namespace tarvo {
namespace {

constexpr double DEFAULT_TIME_LIMIT = 300;
constexpr double GAME_OVER_DELAY = 3;
constexpr int RANDOM_SEQUENCE_LENGTH = 1000;

// A replay takes from its record all that the recorded battle took from its parameters.
BattleParams completeFromRecord(const ConfigReader& config, BattleParams params) {
  if (!params.replay()) return params;
  const RecordData& record = *params.record_input;
  params.random_seed = record.random_seed;
  params.robot_pk_type = record.robot_pk_type;
  params.is_mirror = record.watchedView() == VIEW_DEFEND;
  params.min_stage = record.min_stage;
  params.start_wave = record.start_wave;
  params.player = record.makeSetup(config, CAMP_PLAYER);
  params.enemy = record.makeSetup(config, CAMP_ENEMY);
  // The order of these two lines matters: a record in MODE_REALTIME first becomes a replay and
  // then, by the second test, takes the realtime parameters.
  if (params.mode == MODE_REALTIME) params.mode = MODE_REALTIME_REPLAY;
  if (params.mode == MODE_REALTIME_REPLAY) params.battle_param_type = BATTLE_PARAM_REALTIME;
  return params;
}

// For comparing two clients' lock-step traces: the order in which a keyed table gives back its entries.
void traceKeyedTableOrder() {
  if (!mdebug::isOn(&mdebug::Switches::REAL_TIME_DEBUG)) return;
  constexpr std::array<int, 20> KEYS{907, 13,   588, 2,   40, 1001, 77, 306, 19, 650,
                                     8,   1200, 95,  431, 3,  7000, 61, 250, 12, 999};
  std::map<int, char> table;
  for (std::size_t i = 0; i < KEYS.size(); ++i) table[KEYS[i]] = static_cast<char>('a' + i);
  std::string letters;
  // std::map iterates by ascending key, whatever the order of insertion. Keys 2, 3, 8 and 12 hold
  // d, o, k and s, so the text begins with "doks" on every client.
  for (const auto& [key, letter] : table) letters += letter;
  traceLockStep("table test result:{}", letters);
}

// The camp of whoever plays, or played the recorded battle.
Camp playedCamp(const BattleParams& params, Camp local) {
  const auto& record = params.record_input;
  if (!record) return local;
  // Reads the record's own view, whereas is_mirror comes from watchedView(). The camp that played
  // and the side being watched are thus kept apart.
  return record->view == VIEW_DEFEND ? CAMP_ENEMY : CAMP_PLAYER;
}

double readTimeLimit(const ConfigReader& config, std::optional<BattleParamType> type) {
  const BattleParamRow* row = type ? BattleParamConfig::getConfigByType(config, *type) : nullptr;
  // A battle without a parameter type, or with one that has no row, gets the default limit.
  return row ? row->battle_time : DEFAULT_TIME_LIMIT;
}

}  // namespace

// The parameters are completed before the second constructor runs, because the base class already
// needs the final mode, view and time limit.
BattleEngine::BattleEngine(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map, BattleParams params)
    : BattleEngine(config, std::move(tile_map),
                   std::make_unique<const BattleParams>(completeFromRecord(config, std::move(params)))) {}

// Bases are initialised before members, so EffectContext can read params before params_ takes it
// over. After that the initialisers use params_, as params is empty by then.
BattleEngine::BattleEngine(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map,
                           std::unique_ptr<const BattleParams> params)
    : EffectContext(config, std::move(tile_map),
                    {.mode = params->mode,
                     .view = params->is_mirror ? VIEW_DEFEND : VIEW_ATTACK,
                     .trial_arena = params->mode == MODE_ARENA && params->is_trial_arena,
                     .trial_summon_strength = params->trail_extra_radio,
                     .time_limit = readTimeLimit(config, params->battle_param_type)}),
      params_(std::move(params)),
      replay_(params_->replay()),
      playing_camp_(playedCamp(*params_, localCamp())) {
  // Everything below uses the parts made here, the random sequence and the physics layer first of
  // all.
  makeParts();
  // The complement keeps the sequence apart from the generator's own first draws.
  random_sequence_->buildRandomSequence(RANDOM_SEQUENCE_LENGTH, ~static_cast<std::uint64_t>(params_->random_seed));
  physics_->addBlockPolygen(stage_->red_poly_list);
  if (const auto* rank = isRanked() ? config.read(RANK_BATTLE_CONFIG, params_->min_stage) : nullptr) {
    // A percentage becomes a factor: an hp_add of 150 gives 1.5. Without a row the factor keeps
    // its initial value.
    rank_hp_factor_ = rank->hp_add / 100.0;
  }
  if (params_->replay()) logDebug("startReplay : {}", params_->random_seed);
  if (mode_ == MODE_REALTIME) logDebug("{}=================random_seed", params_->random_seed);
  traceKeyedTableOrder();
  initRobot();
  // Comes last, when the sequence has been filled and the robots exist.
  parts_.rules->initDecks();
}

// Each part is lent to the contexts as soon as it is made, since the later ones reach the earlier ones through them.
void BattleEngine::makeParts() {
  Parts& own = parts_;
  own.events = lend(events_, std::make_unique<BattleEventPool>());
  own.random = lend(random_, std::make_unique<BattleRandom>(params_->random_seed));
  own.random_sequence = lend(random_sequence_, std::make_unique<RandomSequence>());
  own.stage = lend(stage_, std::make_unique<StageRect>(*tile_map_));
  for (const Camp camp : CAMPS) {
    own.battle_rects[camp] = lend(battle_rects_[camp], std::make_unique<BattleRect>(*this, *tile_map_, camp));
  }
  own.physics = lend(physics_, std::make_unique<PhysicsLayer>(TICK_INTERVAL));
  own.astar = lend(astar_, std::make_unique<AStarProxy>(*tile_map_));
  own.statistics = lend(statistics_, std::make_unique<BattleStatistics>(*events_));
  for (const Camp camp : CAMPS) {
    const DeckTerms terms{
        .param_type = params_->battle_param_type, .player_level = params_->player_level, .replay = params_->replay()};
    own.decks[camp] = lend(decks_[camp], std::make_unique<DeckData>(*this, camp, terms));
    // Points into the deck itself, so later changes to its lords show here, and the pointer is
    // good only as long as that deck lives.
    camp_lords_[camp] = &own.decks[camp]->lords();
  }
  own.units = lend(units_, std::make_unique<UnitRegistry>(*this));
  own.skill_factory = lend(skill_factory_, std::make_unique<SkillFactory>(units_->unitRoom()));
  own.buff_factory = lend(buff_factory_, std::make_unique<BuffFactory>(config_, units_->unitRoom()));
  // The contexts know the factories under these second names too; both names mean the same object.
  skill_creator_ = skill_factory_;
  buff_creator_ = buff_factory_;
  own.aura_manager = lend(aura_manager_, std::make_unique<AuraManager>(*this));
  auras_ = aura_manager_;
  mind_ = &behaviourTree();
  own.highlights = lend(highlights_, std::make_unique<SkillHighlights>(*this));
  own.recorder = std::make_unique<BattleRecorder>(*this);
  // The rules are given the whole engine, so they are created after all the other parts.
  own.rules = ModeRules::create(*this);
}

BattleEngine::~BattleEngine() {
  // selfRemove also swaps the observer, but only after units and decks are torn down, and returns
  // early if the battle was removed before. Swapping here keeps the teardown from calling a dead
  // observer.
  observer_ = &nobody();  // it may be gone already
  run_with_scene_ = false;
  selfRemove();
}

void BattleEngine::attachPfSimulator(std::unique_ptr<PFSimulator> simulator) {
  pf_simulator_ = std::move(simulator);
  // The indices name agents of the former simulator and mean nothing in the new one.
  pf_indices_.clear();
}

std::optional<int> BattleEngine::pfIndex(const BattleUnit& unit) const {
  const auto found = pf_indices_.find(unit.entity_id);
  // A unit for which no agent was set gives no index, which differs from agent 0.
  return found == pf_indices_.end() ? std::nullopt : std::optional(found->second);
}

void BattleEngine::setPfIndex(const BattleUnit& unit, int agent) { pf_indices_[unit.entity_id] = agent; }

void BattleEngine::initRobot() {
  const std::optional<RobotMode> type = params_->robot_pk_type;
  if (!type) return;
  for (const Camp camp : CAMPS) {
    // Seen from the playing camp: if that is CAMP_ENEMY, ROBOT_MODE_PLAYER_ROBOT drives
    // CAMP_ENEMY. ROBOT_MODE_PK gives both camps a robot.
    const RobotMode own_type = camp == playingCamp() ? ROBOT_MODE_PLAYER_ROBOT : ROBOT_MODE_ENEMY_ROBOT;
    if (*type == own_type || *type == ROBOT_MODE_PK) parts_.robots[camp] = std::make_unique<RobotData>(*this, camp);
  }
  has_robot_ = parts_.robots.player || parts_.robots.enemy;
}

void BattleEngine::initViews(BattleObserver& observer) {
  // A non-null hidden_from_ means that the battle is hidden. A new observer is then just stored,
  // and showToObserver connects it later.
  if (hidden_from_) {
    hidden_from_ = &observer;
    return;
  }
  observer_ = &observer;
  run_with_scene_ = true;
}

void BattleEngine::hideFromObserver() {
  if (hidden_from_ || !run_with_scene_) return;
  hidden_from_ = std::exchange(observer_, &nobody());
  run_with_scene_ = false;
}

void BattleEngine::showToObserver() {
  if (!hidden_from_) return;
  observer_ = std::exchange(hidden_from_, nullptr);
  run_with_scene_ = true;
  // The observer missed what happened while hidden, so a freeze that still lasts and a result
  // already reached are reported now.
  if (frozen_) observer_->onSceneFreezeBegin();
  if (result_) observer_->setGameOver(result_->win, GAME_OVER_DELAY);
}

void BattleEngine::start(double delay) {
  // A second start would record and place the opening units again.
  if (started_ || removed_) return;
  started_ = true;
  if (!params_->replay()) {
    parts_.recorder->startRecord();
    parts_.rules->placeOpeningUnits();
  }
  // The server's frames pace a ranked match.
  running_ = mode_ == MODE_REALTIME;
  // Other modes wait for update to count this down. The test there is for less than zero, so a
  // delay of 0 ends at the first update with a positive dt.
  if (!running_) start_delay_ = delay;
}

void BattleEngine::update(double dt) {
  if (start_delay_ && (*start_delay_ -= dt) < 0) {
    start_delay_.reset();
    running_ = true;
  }
  if (!running_ || (next_tick_ -= dt) > 0) return;
  tick();
  // Moves the countdown to the next point of the tick grid, more than 0 and at most one interval
  // ahead. At 2.5 intervals late, floor(2.5) + 1 = 3 intervals are added and half of one remains.
  // One update therefore runs one tick at most, and ticks missed in a long frame are not made up.
  next_tick_ += TICK_INTERVAL * (std::floor(-next_tick_ / TICK_INTERVAL) + 1);
}

void BattleEngine::tick() {
  if (!started_ || result_ || removed_) return;
  readTraceSwitches();
  // Applied ahead of the frozen test, so an operation that freezes or unfreezes the battle already
  // decides which branch this tick takes.
  parts_.recorder->applyOperationsBeforeTick();
  if (parts_.recorder->replayIsOver()) return onBattleEnd({.win = false, .reason = BattleResult::RECORD_OVER});

  if (frozen_) {
    runFrozen();
  } else {
    runLogic();
  }
  buff_factory_->releaseSpent();
  ++ticks_;
  if (tracing_) traceLockStep("tick {}, {} draws", ticks_, random_->draws());
  if (tick_listener_) tick_listener_(*this);
  // The logic or the listener may have ended the battle; the rules are not asked for a second
  // result.
  if (result_) return;
  if (const auto result = parts_.rules->battleEndCheck()) onBattleEnd(*result);
}

// The order of these steps is part of the lock-step behaviour: two clients that run them
// differently would draw random numbers and change units in a different order.
void BattleEngine::runLogic() {
  constexpr double dt = TICK_INTERVAL;
  time_limit_ -= dt;
  time_elapsed_ += dt;
  events_->fireEvent(EVENT_FIGHT_TIME_CNT, dt);
  for (const Camp camp : CAMPS) battle_rects_[camp]->update();
  for (const Camp camp : CAMPS) decks_[camp]->update(dt);

  // In a replay the rules run only if they follow replays; the recorded operations of the rules
  // are applied right after them in either case.
  if (!replay_ || parts_.rules->followsReplays()) parts_.rules->update(dt);
  if (replay_) parts_.recorder->applyOperationsOfRules();
  // Rules or operations may have ended the battle, and units must not act after that.
  if (result_) return;
  if (hasRobot()) thinkRobots();

  // A freeze may have begun earlier in this same tick. Waiting units then stay out until a later
  // tick finds the battle unfrozen.
  if (!frozen_) units_->addWaitingUnits();
  parts_.highlights->updateHighlight();
  units_->updateObjs(dt);
  physics_->update();
  aura_manager_->update(dt);
  statistics_->updateKillerStatictis(dt);
}

// The battle clock, decks, rules, robots and physics stand still here. Units are still updated,
// and a timed freeze counts down; one without a time lasts until unfreeze is called.
void BattleEngine::runFrozen() {
  parts_.recorder->applyOperationsOfRules();
  units_->updateObjs(TICK_INTERVAL);
  if (freeze_time_ && (*freeze_time_ -= TICK_INTERVAL) < 0) unfreeze();
}

void BattleEngine::thinkRobots() {
  for (const Camp camp : CAMPS) {
    if (parts_.robots[camp]) parts_.robots[camp]->think(TICK_INTERVAL);
  }
  const Camp opponent = -playingCamp();
  // This simpler opponent plays only in battles where the other camp has a robot. The delay is
  // tested last, so it does not run down for a camp with its own robot.
  if (!parts_.robots[opponent] && parts_.rules->passOpeningDelay(TICK_INTERVAL)) {
    pickCard(*this, opponent, {.no_record = true});
  }
}

void BattleEngine::freeze(std::optional<double> seconds) {
  // The longer time wins: 2 seconds asked with 3 left stays at 3. No value removes the end, and a
  // timed call during an endless freeze gives it one.
  freeze_time_ = seconds ? std::optional(std::max(*seconds, freeze_time_.value_or(0))) : std::nullopt;
  // A repeated freeze changes the time alone; units, decks and listeners are not told again.
  if (frozen_) return;
  units_->freeze();
  for (const Camp camp : CAMPS) {
    decks_[camp]->freeze();
    battle_rects_[camp]->freeze();
  }
  frozen_ = true;
  events_->fireEvent(EVENT_BATTLE_FREEZE);
}

void BattleEngine::unfreeze() {
  if (!frozen_) return;
  freeze_time_.reset();
  units_->unfreeze();
  for (const Camp camp : CAMPS) {
    decks_[camp]->unfreeze();
    battle_rects_[camp]->unfreeze();
  }
  // Cleared before the observer and the listeners are called, so that they find the battle
  // running.
  frozen_ = false;
  observer_->onSceneFreezeEnd();
  events_->fireEvent(EVENT_BATTLE_UNFREEZE);
}

void BattleEngine::onBattleEnd(BattleResult result) {
  // The first result stands, and a removed battle gets none.
  if (result_ || removed_) return;
  result_ = result;
  running_ = false;
  start_delay_.reset();
  // Runs before the loop below strips buffs and sets the final poses, so heroes recover with their
  // buffs still on.
  if (isTrialArena()) restoreTrialHeroes();
  logDebug("on battle end check {}.", result.win ? "WIN" : "LOSE");

  // A win means that CAMP_PLAYER won, whichever side the local player has.
  const Camp winner = result.win ? CAMP_PLAYER : CAMP_ENEMY;
  // Works on a copy, since the reactions below may change the registry's own list.
  for (BattleUnit* unit : units_->copyOf(units_->getAliveUnits(CAMP_BOTH))) {
    unit->interruptCurrentSkill();
    unit->removeAllBuffs();
    if (unit->camp == winner) {
      unit->cheer();
    } else {
      unit->lose();
    }
  }
  observer_->setGameOver(result.win, GAME_OVER_DELAY);
}

// The survivors of a trial fight recover a little for the next one.
void BattleEngine::restoreTrialHeroes() {
  const auto* trial = config_.read(HERO_TRAIL_INFO_CONFIG, params_->trial_id);
  if (!trial) return;
  for (BattleUnit* hero : units_->getAliveHeroUnits(CAMP_PLAYER)) {
    if (hero->is_summoned) continue;
    // hp_restore counts in ten-thousandths of the base hp: 1500 on 8000 hp heals 1200. Healing
    // goes through takeDamage with the heal type.
    hero->takeDamage({.value = hero->base_property.hp * trial->hp_restore / 10000, .type = DAMAGE_TYPE_HEAL});
    // power_restore counts in hundredths: 2500 gives 25 energy.
    hero->addEnergy(trial->power_restore / 100.0, true);
  }
}

void BattleEngine::selfRemove() {
  if (removed_) return;
  // Set first, so that a call coming back here during the teardown returns at once, as do start,
  // tick and onBattleEnd.
  removed_ = true;
  running_ = false;
  start_delay_.reset();
  units_->onRemoved();
  for (const Camp camp : CAMPS) decks_[camp]->onRemoved();
  aura_manager_->onRemoved();
  observer_ = &nobody();
  hidden_from_ = nullptr;
  run_with_scene_ = false;
}

}  // namespace tarvo
