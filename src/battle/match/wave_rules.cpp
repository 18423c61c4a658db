/*
 * Decides on each tick whether the enemy's next wave enters, and when an endless battle is over.
 * GuardRules::update is the shared loop for waves that guard a base: it asks the subclass whether
 * a wave is due and left, then has it sent, while watch and onUnitDie keep the list of living
 * cards behind those answers. EndlessRules runs its own state machine instead. initDecks must come
 * before the first update, as WaveRules and EndlessRules fill their queues there.
 */
#include "battle/match/wave_rules.h"

#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_params.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/team_builder.h"
#include "battle/skill/skill.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/tables/fight_forever_data_config.h"
#include "config/tables/param_base_config.h"

namespace tarvo {
namespace {

constexpr size_t DEFENDERS_TOLERATED = 1;
constexpr int DEFAULT_LINE_DELAY = 20;
constexpr double REGROUP_DELAY = 1;
constexpr double ENDLESS_WAVE_DELAY = 2;
constexpr double ENDLESS_GRACE = 3;

}  // namespace

void GuardRules::initDecks() {
  dealDeck(CAMP_PLAYER, true);
  giveLordOnly(CAMP_ENEMY);
}

void GuardRules::update(double dt) {
  if (!passOpeningDelay(dt)) return;
  autoFight();
  // Asked before the test below so that its timer runs on every tick. When it says yes,
  // nextWaveIsDue is not called and the wave delay stands still for that tick.
  const bool attacked = baseIsAttacked(dt);
  if (current_wave_alives_.empty()) engine_.events().fireEvent(EVENT_WAVE_PASS);
  if (!(attacked || nextWaveIsDue(dt)) || !hasWaveLeft()) return;
  sendWave();
  // Restarts after any wave, so a base under constant attack calls at most one per interval.
  next_base_attacked_check_time_ = BASE_ATTACKED_CHECK_INTERVAL;
  engine_.events().fireEvent(EVENT_WAVE_NEXT);
}

bool GuardRules::baseIsAttacked(double dt) {
  if (next_base_attacked_check_time_ >= 0) next_base_attacked_check_time_ -= dt;
  const BattleUnit* base = engine_.units().firstBase(CAMP_ENEMY);
  return next_base_attacked_check_time_ < 0 && base && base->is_in_hurt;
}

void GuardRules::onUnitDie(const BattleUnit& unit) { std::erase(current_wave_alives_, unit.data); }

// Adds to the list without clearing it: a wave called early joins those still alive.
void GuardRules::watch(const CardList& wave) {
  // Spells never die as units do.
  std::ranges::remove_copy_if(wave, std::back_inserter(current_wave_alives_), &UnitData::isMagic);
  engine_.events().fireEvent(EVENT_WAVE_PASS);
}

void WaveRules::initDecks() {
  GuardRules::initDecks();
  const std::optional<int> level_id = engine_.params().chapter_id;
  if (!level_id) return;
  for (int number = 1; number <= PveWaveData::WAVES_PER_LEVEL; ++number) {
    PveWaveData wave = PveWaveData::ofLevel(engine_.config(), *level_id, number);
    if (!wave.npc_list.empty()) waves_data_.push_back(std::move(wave));
  }
}

WaveInfo WaveRules::waveInfo() const {
  return {.count = engine_.mode() == MODE_PVE_WAVE ? static_cast<int>(waves_data_.size()) : 0};
}

// The delay runs only while the list is empty, since && stops before the subtraction. It starts at
// 2, so ticks of 0.5 bring the first wave on the fourth; sendWave then leaves it at 0, and later
// waves need no further wait.
bool WaveRules::nextWaveIsDue(double dt) { return current_wave_alives_.empty() && (next_wave_delay_ -= dt) <= 0; }

void WaveRules::sendWave() {
  const CardList wave = buildTeamByWave(engine_, waves_data_.front());
  waves_data_.pop_front();
  next_wave_delay_ = 0;
  watch(wave);
}

// Counts only lines still to come that have units: sizes 3, 0, 2 with next_line_ at 1 give 1.
WaveInfo DefenceRules::waveInfo() const {
  const auto lines = std::span(engine_.params().enemy_deck_param).subspan(next_line_);
  const auto manned = std::ranges::count_if(lines, [](const auto& line) { return !line.empty(); });
  return {.count = static_cast<int>(manned), .delay = lineDelay()};
}

// Subtracts first, so the delay also runs while many defenders stand.
bool DefenceRules::nextWaveIsDue(double dt) {
  return (next_wave_delay_ -= dt) <= 0 && current_wave_alives_.size() <= DEFENDERS_TOLERATED;
}

bool DefenceRules::hasWaveLeft() const { return next_line_ < engine_.params().enemy_deck_param.size(); }

void DefenceRules::sendWave() {
  const std::vector<UnitData>& line = engine_.params().enemy_deck_param[next_line_++];
  if (!line.empty()) watch(buildDefenceLine(engine_, line));
  next_wave_delay_ = lineDelay();
}

double DefenceRules::lineDelay() const {
  return engine_.config().param(Param::RESOURCE_WAVE_INTERVAL, DEFAULT_LINE_DELAY);
}

void EndlessRules::initDecks() {
  dealDeck(CAMP_PLAYER, true);
  engine_.getDeckData(CAMP_ENEMY).initialize({});
  const int first_wave = std::max(1, engine_.params().start_wave);
  // One below the first wave, as sendWaveWhenDue counts up before it sends: a start_wave of 5
  // skips four rows and begins at 4.
  current_wave_index_ = first_wave - 1;
  int number = 0;
  for (const FightForeverDataRow& row : engine_.config().rows(FIGHT_FOREVER_DATA_CONFIG)) {
    if (++number < first_wave) continue;
    PveWaveData wave = PveWaveData::ofFightForever(row);
    if (!wave.npc_list.empty()) waves_data_.push_back(std::move(wave));
  }
}

void EndlessRules::update(double dt) {
  if (!passOpeningDelay(dt)) {
    fight_forever_state_ = FIGHT_FOREVER_BEGIN;
    return;
  }
  // Stands ahead of the return below because the grace also runs while enemies live. If the player
  // has units or cards again when it ends, the battle goes on and battleEndCheck can grant a new
  // one.
  if (fight_forever_end_time_check_ && (*fight_forever_end_time_check_ -= dt) < 0) {
    fight_forever_end_time_check_.reset();
    if (playerIsSpent()) return engine_.victory();
  }
  if (engine_.units().aliveCount(CAMP_ENEMY) > 0) return;
  regroupAfterWave(dt);
  sendWaveWhenDue(dt);
}

// One call can pass through several states. With ticks of 0.5, the clearing tick already takes the
// regroup delay from 1 to 0.5, the next to 0, and the third regroups; sendWaveWhenDue then starts
// on its delay of 2 in that same tick.
void EndlessRules::regroupAfterWave(double dt) {
  if (fight_forever_state_ == FIGHT_FOREVER_IN_WAVE) {
    fight_forever_state_ = FIGHT_FOREVER_WAITING_SEND;
    fight_forever_next_send_time_ = REGROUP_DELAY;
    engine_.events().fireEvent(EVENT_WAVE_PASS);
  }
  if (fight_forever_state_ != FIGHT_FOREVER_WAITING_SEND || (fight_forever_next_send_time_ -= dt) >= 0) return;
  UnitList survivors = engine_.units().getAliveUnits(CAMP_PLAYER);
  std::erase_if(survivors,
                [](const BattleUnit* unit) { return unit->isBase() || unit->unit_type == UNIT_TYPE_LITTLE; });
  regroupTeam(engine_, CAMP_PLAYER, survivors);
  fight_forever_state_ = FIGHT_FOREVER_WAITING_NEXT_WAVE;
  next_wave_delay_ = ENDLESS_WAVE_DELAY;
}

void EndlessRules::sendWaveWhenDue(double dt) {
  if (fight_forever_state_ != FIGHT_FOREVER_WAITING_NEXT_WAVE && fight_forever_state_ != FIGHT_FOREVER_BEGIN) return;
  if ((next_wave_delay_ -= dt) > 0 || waves_data_.empty()) return;
  fight_forever_state_ = FIGHT_FOREVER_IN_WAVE;
  ++current_wave_index_;
  if (!engine_.params().replay()) buildTeamByWave(engine_, waves_data_.front());
  // Dropped in a replay too, so that battleEndCheck sees the same queue there.
  waves_data_.pop_front();
  engine_.events().fireEvent(EVENT_WAVE_NEXT);
}

std::optional<BattleResult> EndlessRules::battleEndCheck() {
  if (timeIsUp()) return BattleResult{.win = true, .reason = BattleResult::TIME_UP};
  if (waves_data_.empty() || !hasBase(CAMP_PLAYER)) return BattleResult{.win = true};
  if (!fight_forever_end_time_check_ && playerIsSpent()) fight_forever_end_time_check_ = ENDLESS_GRACE;
  return std::nullopt;
}

bool EndlessRules::playerIsSpent() const {
  return isWipedOut(CAMP_PLAYER) && engine_.getDeckData(CAMP_PLAYER).getHandList().empty();
}

void EndlessRules::fightforeverBless(int skill_id) {
  BattleUnit* base = engine_.units().firstBase(CAMP_PLAYER);
  if (!base) return;
  // Recorded even if the skill then cannot be made, but not without a base.
  engine_.recorder().recordBlessing(skill_id);
  // The old blessing goes only once the new one is there, so a blessing that cannot be made leaves the old one.
  Skill* blessing = skillOf(base->addSkill(skill_id, 1, true));
  if (!blessing) return;
  if (fight_forever_last_skill_id_) base->removeSkillById(*fight_forever_last_skill_id_);  // the older of the two
  blessing->selectTarget();
  blessing->triggerSkill();
  fight_forever_last_skill_id_ = skill_id;
}

}  // namespace tarvo
