/*
 * Runs the computer opponent from tick to tick: it waits for its starting power, counts down three
 * timers and, as they run out, plays the best card or releases one hero's ultimate. The card's AI
 * row decides both where it lands and when its hero's ultimate is due. `heroes_` is scratch shared
 * by the landing and firing rules, so a list from `foeHeroes` holds only until the next fill. The
 * number and order of random draws are part of the behaviour, since a replay runs the robot again
 * and must draw alike.
 */
#include "battle/ai/robot_data.h"

#include <algorithm>

#include "base/event_pool.h"
#include "base/log.h"
#include "battle/ai/auto_play.h"
#include "battle/ai/staged_heroes.h"
#include "battle/core/angles.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_random.h"
#include "battle/core/display_define.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/effect_context.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/ai_config.h"

namespace tarvo {
namespace {

// Seconds.
constexpr double THINK_INTERVAL = 0.5;
constexpr double CARD_INTERVAL = 2;
constexpr double QTE_INTERVAL = 2;
constexpr double QTE_DELAY_AFTER_CARD = 1;

constexpr double WORTH_PLAYING = 100;
constexpr double LAST_GASP_HEALTH = 20;

// Goes through the dead from the end of the list; null when the camp has lost no hero.
const BattleUnit* lastFallenHero(const EffectContext& engine, Camp camp) {
  for (const BattleUnit* unit : engine.units().deadUnitList() | std::views::reverse) {
    if (unit->camp == camp && unit->isHero()) return unit;
  }
  return nullptr;
}

}  // namespace

RobotData::RobotData(EffectContext& engine, Camp camp) : engine_(engine), camp_(camp), scorer_(engine, camp) {}

void RobotData::think(double dt) {
  const int power = engine_.getDeckData(camp_).power();
  // Drawn here rather than at set-up, when the generator does not have the battle's seed yet.
  if (!start_power_) {
    const int wanted = power + engine_.random().between(1, 2);
    // With power 5 and a draw of 2 the robot waits for 7, or for 6 if that is the limit. Without
    // the cap it could wait for power that the deck never reaches.
    start_power_ = std::min(wanted, engine_.getDeckData(camp_).powerLimit());
  }
  // The timers stand still during this wait.
  if (*start_power_ > power) return;
  // Zero lets later ticks pass the test above, while the optional stays set and so nothing is
  // drawn again.
  start_power_ = 0;

  // A timer stops at its first value below 0, and the next interval is added to that: -0.1 becomes
  // 0.4 for the next think, so the overshoot is not lost.
  for (double* timer : {&next_think_, &next_card_, &next_qte_}) {
    if (*timer >= 0) *timer -= dt;
  }
  if (next_think_ >= 0) return;
  next_think_ += THINK_INTERVAL;
  // The card comes first because playing one puts off the ultimate: a `next_qte_` of -0.1 becomes
  // 0.9, and the test below then fails in this think.
  if (next_card_ < 0) playBestCard();
  if (next_qte_ < 0) fireUltimate();
}

void RobotData::playBestCard() {
  // While the deck would refuse every card of the hand (too little power, or a field full for all that need room),
  // the best of them could not be played either: the hand is not scored. Only the debug display of the priorities
  // reads the scores of such a hand.
  const DeckData& deck = engine_.getDeckData(camp_);
  const auto refused = [&deck](const CardPtr& card) { return deck.checkCard(*card).has_value(); };
  if (!AI_DEBUG_MODE && std::ranges::all_of(deck.getHandList(), refused)) return;
  const auto [card, score, row] = analysePriority();
  if (!card || score < WORTH_PLAYING) return;
  // Some card of the hand may be playable, yet not the best one. Then no other is tried and the
  // timers stay as they are, so the next think chooses afresh.
  if (const auto refusal = engine_.getDeckData(camp_).pickCard(card)) return;
  engine_.units().addUnit({.card = card,
                           .camp = camp_,
                           .position = selectLandingPosition(*card, *row),
                           .direction = engine_.getBattleRect(camp_).born_dir,
                           .no_record = true});  // a replay runs the robot again
  next_card_ += CARD_INTERVAL;
  next_qte_ += QTE_DELAY_AFTER_CARD;
}

CardChoice RobotData::analysePriority() {
  CardChoice best;
  scorer_.look();
  for (const CardPtr& card : engine_.getDeckData(camp_).getHandList()) {
    const AiRow* row = rowOf(*card);
    if (!row) continue;
    const double score = scorer_.score(*card, *row);
    card->variables.pri_realtime = score;
    // The first card with a row is taken whatever its score, even a negative one; the threshold is
    // the caller's affair.
    if (!best.card || score > best.score) best = {card, score, row};
  }
  return best;
}

const AiRow* RobotData::rowOf(const UnitData& card) {
  const auto known = std::ranges::find(rows_, card.unit_id, &std::pair<int, const AiRow*>::first);
  if (known != rows_.end()) return known->second;
  const AiRow* row = engine_.config().read(AI_CONFIG, card.unit_id);
  if (!row) {
    logWarn("AiConfig lack {} unit id data.", card.unit_id);
    return nullptr;
  }
  // The row pointers are kept as long as the robot lives, so the table must not move its rows
  // meanwhile.
  return rows_.emplace_back(card.unit_id, row).second;
}

Vec2 RobotData::selectLandingPosition(const UnitData& card, const AiRow& row) {
  constexpr int SEARCH_RINGS = 300;
  const BattleRect& rect = engine_.getBattleRect(camp_);
  Vec2 position = rect.calculateOutofBasePosition(landingSpot(card, row));
  position = engine_.getBattleRect(-camp_).calculateOutofBasePosition(position);
  // The other landing types skip the search for a free place.
  if (row.landing_type != LANDING_TYPE_NORMAL) return position;
  return rect.nearestPosCanPlace(position, SEARCH_RINGS, PLACE_FRONT_LIMIT).position;
}

Vec2 RobotData::landingSpot(const UnitData& card, const AiRow& row) {
  constexpr double BESIDE_DISTANCE = 80;
  const BattleRect& rect = engine_.getBattleRect(camp_);
  switch (row.landing_type) {
    case LANDING_TYPE_NORMAL: {
      const Vec2 homewards = spreadTowardsHome(40);  // drawn for both kinds of card
      if (card.info->pos_type == POS_TYPE_FRONT) return rect.calcFrontPosition() + rect.perp_up_vec * jitter(80);
      return rect.calcFrontPosition() + homewards * (card.getAttackRange() * PHYS_ATTACK_SCALE);
    }
    case LANDING_MY_FRONT_AREA_CENTER:
      return rect.calcFrontAreaInfo(heroes_);
    case LANDING_ENEMY_FRONT_AREA_CENTER:
      return engine_.getBattleRect(-camp_).calcFrontAreaInfo(heroes_);
    case LANDING_BESIDE_DANGER_UNIT:
      if (const UnitList& foes = foeHeroes(); !foes.empty()) {
        const BattleUnit* worst = std::ranges::min(foes, {}, [](const BattleUnit* foe) { return foe->info->danger; });
        return worst->position + spreadTowardsHome(30) * BESIDE_DISTANCE;
      }
      break;
    case LANDING_BESIDE_RANDOM_UNIT:
      if (const UnitList& foes = foeHeroes(); !foes.empty()) return foes[engine_.random().index(foes.size())]->position;
      break;
  }
  // Reached when no enemy hero is staged for the two types that need one, or when the landing type
  // is unknown.
  return rect.calcBornPos();
}

const UnitList& RobotData::foeHeroes() {
  heroes_.clear();
  std::ranges::copy(stagedHeroes(engine_, -camp_), std::back_inserter(heroes_));
  return heroes_;
}

// For `most` = 40 a draw of 0 gives 40, and a draw of 80 gives -40.
int RobotData::jitter(int most) { return most - engine_.random().between(0, 2 * most); }

Vec2 RobotData::spreadTowardsHome(int most_degrees) {
  const double degree = utils::pointToStdDegree(engine_.getBattleRect(camp_).foe_direction_vec) + jitter(most_degrees);
  return {utils::fcos(degree), utils::fsin(degree)};
}

void RobotData::fireUltimate() {
  for (BattleUnit* hero : stagedHeroes(engine_, camp_)) {
    if (!tryQte(*hero)) continue;
    // The skill is there, since `tryQte` fails without one.
    Skill& ultimate = *skillOf(hero->ultimate());
    hero->interruptCurrentSkill(true);
    ultimate.triggerSkill();
    engine_.events().fireEvent(EVENT_QTE_KILL, *hero);
    next_qte_ += QTE_INTERVAL;
    return;  // at once: the cast may have changed the list
  }
}

bool RobotData::tryQte(BattleUnit& unit) {
  Skill* ultimate = skillOf(unit.ultimate());
  if (!ultimate || !(ultimate->trigger_type == SKL_TRIGGER_QTE || isManualSkillCharged(*ultimate))) return false;
  // Tested before the firing rule, which may draw a random threshold: the other order would draw
  // for heroes that have nothing to cast at.
  if (!ultimate->canCastWithTarget({.by_hand = true, .sorted = true})) return false;
  // A hero that the robot has no rules for is not the robot's to release, not even at its last gasp.
  const AiRow* row = rowOf(*unit.data);
  // The rule is asked before the health, so its draw takes place even for a hero below 20 per
  // cent. Swapping the two would change the sequence of draws.
  return row && (firingRuleHolds(unit, *row) || healthShare(unit) < LAST_GASP_HEALTH);
}

bool RobotData::firingRuleHolds(BattleUnit& unit, const AiRow& row) {
  // Its unit depends on the rule: per cent of health, a card's power or a number of heroes.
  const int threshold = row.skl_trg_arg1;
  const auto isWeak = [threshold](const BattleUnit* other) { return other && healthShare(*other) < threshold; };
  const auto isCostly = [threshold](const BattleUnit* other) {
    return other && other->data->baseProperty().power >= threshold;
  };
  switch (row.ult_skl_trg_type) {
    case QTE_TRIGGER_ACTIVE:
      return true;
    case QTE_TRIGGER_COVER_NUMBER:
      engine_.getBattleRect(-camp_).calcFrontAreaInfo(heroes_);
      return std::ssize(heroes_) >= threshold;
    case QTE_TRIGGER_LOW_HP_FRIEND:
      return std::ranges::any_of(stagedHeroes(engine_, camp_), isWeak);
    case QTE_TRIGGER_HIGH_POWER_DEAD_FRIEND:
      return isCostly(lastFallenHero(engine_, camp_));
    case QTE_TRIGGER_HIGH_POWER_ENEMY: {
      const UnitList& foes = foeHeroes();
      // A lone enemy hero does not set this off, however costly it is.
      return foes.size() >= 2 && std::ranges::any_of(foes, isCostly);
    }
    case QTE_TRIGGER_RANDOM_HP: {
      // Drawn once and kept with the unit's data: a hero that drew 45 waits until its health is
      // below 45 per cent.
      std::optional<int>& own_threshold = unit.data->variables.random_hp_threshold;
      if (!own_threshold) own_threshold = engine_.random().between(30, 80);
      return healthShare(unit) < *own_threshold;
    }
    case QTE_TRIGGER_HP_THRESHOLD:
      return isWeak(&unit);
    case QTE_TRIGGER_TARGET_LOW_HP:
      return isWeak(unit.target);
  }
  return false;
}

}  // namespace tarvo
