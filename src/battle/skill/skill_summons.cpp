// The units that a skill summons, the cards that it hands out and the costs that it changes.
#include "base/log.h"
#include "base/numbers.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"
#include "config/tables/param_base_config.h"

namespace tarvo {
namespace {

// The last resort for the distance: an order's own value goes first, then the row's
// `call_distance` unless that is 0.
constexpr double CALL_DISTANCE = 150;
constexpr double FAN_DEGREES = 120;
constexpr int MIDDLE_SPREAD_DEGREES = 30;
constexpr double SUMMON_DEPLOY_TIME = 0.1;
constexpr double CARD_FLIGHT_TIME = 0.5;

// The first entries of `protal_card_id` and of `card_power`.
enum HandOutMode { AT_ONCE = 1, AFTER_FLIGHT = 2 };
// The first entry of `card_power` that makes the second one the new cost. With any other first
// entry the second is added to the cost.
constexpr int SET_COST = 1;

// In the endless mode the player's summons run out, or they would pile up from wave to wave. Bears are spared.
void limitEndlessLife(BattleUnit& summon) {
  if (summon.res_name == "xlb" || summon.res_name == "dlb") return;
  summon.liveFor(summon.engine().config().param(Param::FOREVER_SUMMON_SECONDS));
}

// The cost asked for, or one less when no hero has it.
int summonablePower(const ConfigReader& config, int wanted) {
  // A wanted cost of 0 or less counts as 1. Only this cost is looked up: if no visible hero costs
  // 8, the answer is 7, whether or not a hero costs 7.
  const int power = std::max(1, wanted);
  const bool exists = !visibleHeroes(config, [power](const UnitInfoRow& unit) { return unit.power == power; }).empty();
  return exists ? power : power - 1;
}

}  // namespace

// Summons.

bool Skill::callLimitReached() const { return caster_.call_limit > 0 && caster_.summoned_count >= caster_.call_limit; }

// The limit is tested here before the first unit and again in `summonFan` after each unit of a
// pair, so a call can end with part of its fan.
UnitList Skill::call(const CallOrder& order) {
  if (callLimitReached()) return {};
  UnitList summons = summonFan(order);
  // This goes by the skill's own camp, not by `order.camp`, so units that a player's skill sets
  // down for the other side get the limit too.
  if (engine_.mode() == MODE_FIGHT_FOREVER && camp == CAMP_PLAYER) {
    for (BattleUnit* unit : summons) limitEndlessLife(*unit);
  }
  return summons;
}

UnitList Skill::summonFan(const CallOrder& order) {
  const int count = order.cards ? static_cast<int>(order.cards->size()) : order.list.count;
  const Camp side = order.camp.value_or(camp);
  const BattleRect& rect = engine_.getBattleRect(side);
  const double base_angle = utils::pointToStdDegree(rect.foe_direction_vec) + order.degree_offset;
  // For its own camp the skill sets units down around the caster, for another camp around the
  // front of that camp's stage.
  const Vec2 reference = extraCallReferencePosition(side == camp ? caster_.position : rect.stageFrontPosition());
  const double distance = order.distance.value_or(data().call_distance != 0 ? data().call_distance : CALL_DISTANCE);
  // The distance handed over grows with `attack_counter`: 150 with a counter of 2 makes 300.
  const CallFan fan = extraCallDegreeScaleAndDistance({order.degree_scale, distance * attack_counter});

  std::size_t cards_taken = 0;
  const auto next_card = [&]() -> CardPtr {
    if (!order.cards) return buildCallUnitData(order.list.type, order.list.argument, order.ratio);
    // Once the cards have run out this gives null, which `summon` turns into no unit.
    return cards_taken < order.cards->size() ? (*order.cards)[cards_taken++] : nullptr;
  };
  UnitList summons;
  const auto set_down = [&](CardPtr card, double offset) {
    const Vec2 heading{utils::fcos(base_angle + offset), utils::fsin(base_angle + offset)};
    if (BattleUnit* unit = summon(std::move(card), order, reference + heading * fan.distance)) summons.push_back(unit);
  };

  // Units go outwards in pairs. Four units at a scale of 1 make two pairs and a step of 120 / 4 =
  // 30, so they stand at 30, -30, 60 and -60 degrees from the base angle. With fewer than two
  // units the loop does not run, and nothing is divided by 0.
  const int pairs = count / 2;
  for (int pair = 1; pair <= pairs * fan.degree_scale; ++pair) {
    for (const int sign : {1, -1}) {
      set_down(next_card(), sign * pair * (FAN_DEGREES / (2 * pairs) * fan.degree_scale));
      if (callLimitReached()) return summons;
    }
  }
  if (count % 2 == 1) {
    // Building the card and picking the angle can both draw from `random()`. As arguments of one
    // call their order would be unspecified, so the card is built first, in a statement of its
    // own.
    CardPtr card = next_card();
    set_down(std::move(card), middleSummonAngle() * fan.degree_scale);
  }
  return summons;
}

double Skill::middleSummonAngle() {
  const std::vector<double>& range = data().call_degree_range;
  if (range.size() != 2) return random().between(-MIDDLE_SPREAD_DEGREES, MIDDLE_SPREAD_DEGREES);
  // Equal bounds fix the angle and take no draw.
  return range[0] == range[1] ? range[0] : random().between(truncateTo(range[0]), truncateTo(range[1]));
}

BattleUnit* Skill::summon(CardPtr card, const CallOrder& order, Vec2 point) {
  if (!card) return nullptr;
  const Camp side = order.camp.value_or(camp);
  BattleUnit* unit =
      units().addUnit({.card = std::move(card),
                       .camp = side,
                       .position = resetCallPosition(nearestGround(engine_, side, utils::vectorRound(point))),
                       .direction = engine_.getBattleRect(side).born_dir,
                       .scale = COMMON_UNIT_SCALE * order.unit_scale,
                       .summoned = true,
                       .deploy_extra = order.deploy_time.value_or(SUMMON_DEPLOY_TIME),
                       .master = &caster_});
  if (!unit) return nullptr;
  showEffectOnArrival(info().call_effect.empty() ? std::string_view("common_summon") : info().call_effect, *unit);
  // The row gives milliseconds and the buff takes seconds: 8000 becomes 8 before `extraCallTime`.
  // At 0 or less no lifetime buff is given.
  if (data().call_time > 0) unit->createBuff(BUFF_SUMMON_LIFETIME, extraCallTime(data().call_time / 1000.0));
  return unit;
}

CardPtr Skill::buildCallUnitData(CallType type, int argument, double ratio_factor) {
  const ConfigReader& config = engine_.config();
  const bool from_table = caster_.isMagic() || caster_.isBase() || type == CALL_TYPE_BY_ID_FROM_LEVEL;
  Progression progression = from_table ? summonTableProgression(caster_) : ownProgression(caster_);
  // `call_ratio` is in ten-thousandths: 5000 with a factor of 1.5 gives a multiplier of 0.75.
  progression.multiplier = data().call_ratio / 10000.0 * ratio_factor;
  // A summon raised by the table's strength for the caster's level is made without the camp's treasures.
  if (type == CALL_TYPE_BY_ID_FROM_LEVEL) progression.treasures = {};
  const auto draw = [&](const HeroFilter& filter) {
    return UnitData::initializeFromDatabase(config, random(), filter, progression);
  };

  switch (type) {
    case CALL_TYPE_BY_ID:
    case CALL_TYPE_BY_ID_FROM_LEVEL:
      return engine_.skillFactory().summonPrints().byLevel(config, argument, progression);
    case CALL_TYPE_BY_RACE:
      return draw({.race = argument});
    case CALL_TYPE_BY_MATE:
      return draw({.mate = argument});
    case CALL_TYPE_BY_QUALITY:
      return draw({.quality = argument});
    case CALL_TYPE_BY_POWER:
      return draw({.power = summonablePower(config, argument)});
    case CALL_TYPE_BY_POWER_LIMIT:
      return draw({.max_power = std::max(0, argument)});
    // A copy takes its strength from the target alone; the progression above, and with it the
    // ratio, is not used.
    case CALL_TYPE_BY_COPY_TARGET: {
      if (!target) return nullptr;
      CardPtr copy = UnitData::initializeByUnitData(*target->data);
      // The target's current base values replace those the copy was made with, but only the
      // `PropertySet` part is assigned.
      static_cast<PropertySet&>(copy->editBaseProperty()) = target->getBaseProperty();
      return copy;
    }
  }
  logError("bad call type {}! check your spell.", static_cast<int>(type));
  return nullptr;
}

// Cards.

void Skill::protalCardToHandlist() {
  // `protal_card_id` holds the mode, the card's id and the count, in that order. In the delayed
  // mode this call deals nothing and only starts the wait.
  if (data().protal_card_id[0] == AT_ONCE) handOutRowCards();
  if (data().protal_card_id[0] != AFTER_FLIGHT) return;
  protal_delay_.start(CARD_FLIGHT_TIME);
  setUpdateWhenIdle(true);
  // The delay runs for either camp; only the picture of the flight is kept to the local one.
  if (camp == engine_.localCamp()) engine_.observer().showCardFlight(*this);
}

void Skill::handOutRowCards() { doProtalCardToHandlist(data().protal_card_id[1], data().protal_card_id[2]); }

void Skill::doProtalCardToHandlist(int card_id, int count) {
  // The caster's own upgrades, but not its camp's treasures, which the summons have.
  Progression progression = ownProgression(caster_);
  progression.treasures = {};
  for (int i = 0; i < count; ++i) {
    // Each round builds a card of its own, so `adjustCardPower` changes one card at a time. The
    // first that cannot be built ends the hand-out.
    CardPtr card = UnitData::initializeByLevel(engine_.config(), card_id, progression);
    if (!card) return;
    adjustCardPower(*card);
    engine_.getDeckData(caster_.camp).getACard(std::move(card));
  }
}

void Skill::changeCardCosts() {
  const int value = data().card_power[1];
  cost_changes_.clear();
  for (const CardPtr& card : hand_target_list) {
    int& cost = card->variables.power_realtime;
    const int changed = std::max(0, data().card_power[0] == SET_COST ? value : cost + value);
    // The change noted is the one really made, after the floor of 0. A cost of 2 lowered by 3
    // becomes 0 and notes -2, so `stageOut` brings back 2 and not 3. The card is noted as well,
    // because the next selection clears `hand_target_list`.
    cost_changes_.push_back({card, changed - cost});
    cost = changed;
  }
  // An enemy's skill can change the local hand too, but only one's own shows its effect there.
  events().fireEvent(EVENT_COST_UPDATE, camp == engine_.localCamp() ? info().impact_effect : std::string_view());
}

void Skill::stageOut() {
  if (data().card_power.size() >= 2) {
    // The list is emptied as it is taken, so a second `stageOut` cannot undo the same change
    // twice.
    for (const auto& [card, change] : std::exchange(cost_changes_, {})) {
      int& cost = card->variables.power_realtime;
      // A set cost goes back to the card's base cost, not to what it was before the cast. An added
      // one is subtracted again, which keeps changes made by others in the meantime, down to 0.
      cost = data().card_power[0] == SET_COST ? card->baseProperty().power : std::max(0, cost - change);
    }
    events().fireEvent(EVENT_COST_UPDATE, {});
  }
  doStageOut();
}

}  // namespace tarvo
