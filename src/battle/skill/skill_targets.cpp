// Whether a skill may be cast now, and at whom.
#include <limits>
#include <tuple>

#include "base/log.h"
#include "battle/core/hit_test.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr double UNLIMITED = std::numeric_limits<double>::infinity();
constexpr double NEIGHBOUR_MARGIN = 60;  // room for a target's radius within the caster's neighbour range
constexpr double FRONT_SECTOR_DEGREES = 120;
constexpr int RANDOM_CANDIDATES = 100;

double roundedSquare(double length) { return utils::round(length * length); }

double planeDistanceSq(const BattleUnit& a, const BattleUnit& b) {
  return utils::vectorDistanceSq(a.phys_position, b.phys_position);
}

bool inReach(const BattleUnit& caster, const BattleUnit& unit, double reach) {
  return planeDistanceSq(caster, unit) <= roundedSquare(reach + unit.radius);
}

}  // namespace

Camp Skill::targetCamp() const { return relativeCamp(data().target_camp, caster_.camp); }
Camp Skill::affectedCamp() const { return relativeCamp(data().affected_camp, caster_.camp); }

void Skill::aimAt(BattleUnit* unit) {
  target = unit;
  target_list.clear();
  if (unit) target_list.push_back(unit);
}

bool Skill::hasLivingTarget() const { return target && target->isAlive(); }

bool Skill::targetFilter(const BattleUnit& unit) const {
  return target_rules_.accepts(unit, caster_) && !(unit.isBase() && engine_.mode() == MODE_ARENA);
}

bool Skill::isInSector(double reach, const BattleUnit& unit) const {
  return utils::checkHitInShape(caster_.phys_position, unit.phys_position, "sector", reach, FRONT_SECTOR_DEGREES,
                                caster_.std_degree, unit.radius);
}

// The cast check.

CastCheck Skill::canCastWithTarget(const CastQuery& query) {
  if (!opened) return CastCheck::badCondition("CAST_NOT_OPENED");
  if (query.by_hand && !caster_.isAlive()) return CastCheck::badCondition("CAST_NO_REQUIRE");
  if (trigger_once_limit && trigger_times > 0) return CastCheck::badCondition("CAST_ONLY_ONCE");
  if (trigger_type == SKL_TRIGGER_SELF_DIE) {
    if (caster_.has(ControlEffect::SILENCE)) {
      ++trigger_times;  // spent, so that the death does not wait for it
      return CastCheck::badCondition("CAST_SILENCE");
    }
    selectTarget(query);
    return {};
  }
  if (const CastCheck check = checkReadiness(query); !check) return check;
  if (const CastCheck check = checkCasterControl(); !check) return check;
  // A unit in flight stands on the parking spot: what it cast would act, or set summons down, there.
  if (caster_.motion.parked() && caster_.current_skill != this) return CastCheck::badState("CAST_IN_ATTACK");
  selectTarget(query);
  if (deck_trigger) return {};
  if (const CastCheck check = checkTargets(); !check) return check;
  // The caster's state first: it lies on a line that the check has read, the phase list on one of its own.
  if (!query.by_hand && caster_.state == STATE_ATTACK && !phase_list.empty()) {
    return CastCheck::badState("CAST_IN_ATTACK");
  }
  return caster_.state == STATE_CHARGING ? CastCheck::badState("CAST_CHARGING") : CastCheck{};
}

bool Skill::refusesOutOfReach(const BattleUnit& unit) const {
  if (!refused_in_cooldown || !(row_marks_ & PLAIN_REACH) || deck_trigger) return false;
  const bool aims_alone =
      target == &unit && target_list.size() == 1 && target_list.front() == &unit && hand_target_list.empty();
  return aims_alone && !inReach(caster_, unit, max_range);
}

CastCheck Skill::previewHandCast() {
  auto before = std::tuple(target, target_list, hand_target_list, deck_trigger, trigger_times);
  const CastCheck check = canCastWithTarget({.by_hand = true, .preview = true});
  std::tie(target, target_list, hand_target_list, deck_trigger, trigger_times) = std::move(before);
  return check;
}

CastCheck Skill::checkReadiness(const CastQuery& query) {
  // Most rows require nothing: that is marked on the skill's first line, and only the others pay for the call.
  if ((row_marks_ & ASKS_REQUIREMENT) && !needRequire()) return CastCheck::badCondition("CAST_NO_REQUIRE");
  const int chance = row_chance_;
  if (chance <= 0 || (chance < 10000 && !query.preview && !random().isHit(chance))) {
    return CastCheck::badCondition("CAST_CHANCE");
  }
  if (coolingDown()) return CastCheck::badCondition("CAST_NO_CD");
  if (trigger_type == SKL_TRIGGER_FULLPOWER && caster_.gauges.fury() < 100) {
    return CastCheck::badCondition("CAST_NO_FULL_POWER");
  }
  if (trigger_type == SKL_TRIGGER_ENERGY && caster_.gauges.energy() < 100) {
    return CastCheck::badCondition("CAST_NO_FULL_ENERGY");
  }
  return {};
}

CastCheck Skill::checkCasterControl() const {
  // Mostly none holds, which one test of the bits answers.
  const ControlEffects& held = caster_.buff_effects;
  if (!held.hasAny(ControlEffect::STUN, ControlEffect::STONE, ControlEffect::SILENCE, ControlEffect::DISARM)) return {};
  if (caster_.has(ControlEffect::STUN)) return CastCheck::badCondition("CAST_STUN");
  if (caster_.has(ControlEffect::STONE)) return CastCheck::badCondition("CAST_STONE");
  if (!is_normalattack && caster_.has(ControlEffect::SILENCE)) return CastCheck::badCondition("CAST_SILENCE");
  return caster_.has(ControlEffect::DISARM) ? CastCheck::badCondition("CAST_DISARM") : CastCheck{};
}

CastCheck Skill::checkTargets() const {
  if (!(row_marks_ & WITHOUT_TARGET)) {
    if (!target || (!target->isAlive() && !dead_trigger)) return CastCheck::noTarget("CAST_NO_TARGET");
    const auto hidden = [](const BattleUnit* unit) { return unit->has(ControlEffect::UNTARGETABLE); };
    if (damage_type != DAMAGE_TYPE_HEAL && std::ranges::all_of(target_list, hidden)) {
      return CastCheck::noTarget("CAST_UNTARGETABLE");
    }
  }
  if (!target) return {};
  const CastCheck check = checkTargetRequirement();
  return check ? checkTargetDistance() : check;
}

CastCheck Skill::checkTargetRequirement() const {
  if (!(row_marks_ & ASKS_REQUIREMENT)) return {};
  const double limit = target_rules_.require_number;
  const bool inverted = target_rules_.require_inverted;
  if (data().trigger_require_type == SKL_REQUIRE_TARGET_HP_LOW) {
    const bool above = target->health.hp() > limit / 100 * target->health.limit();
    if (above != inverted) return CastCheck::noTarget(above ? "CAST_HP_UP" : "CAST_HP_LOW");
  }
  if (data().trigger_require_type == SKL_REQUIRE_POWER_NO_MORE_THAN) {
    const bool above = target->base_property.power > limit;
    if (above != inverted) return CastCheck::noTarget("CAST_POWER_NOT_REQUIRE");
  }
  return {};
}

CastCheck Skill::checkTargetDistance() const {
  if (!(row_marks_ & CHARGES)) {
    return inReach(caster_, *target, max_range) ? CastCheck{} : CastCheck::noTarget("CAST_TOO_FAR");
  }
  const double distance_sq = planeDistanceSq(caster_, *target);
  if (distance_sq > roundedSquare(info().charge_range)) return CastCheck::noTarget("CAST_TOO_FAR");
  const double least = info().charge_min_range > 0 ? info().charge_min_range : MIN_CHARGE_RANGE;
  return distance_sq < roundedSquare(least) ? CastCheck::noTarget("CAST_TOO_NEAR") : CastCheck{};
}

bool Skill::needRequire() const {
  if (data().trigger_require_type == CastRequirement{}) return true;
  const double number = target_rules_.require_number;
  const Camp foes = caster_.getFoeCamp();
  const auto enough = [&](int count) { return (count >= number) != target_rules_.require_inverted; };
  const auto any = [&](Camp side, auto test) { return countHeroes(engine_, side, test) > 0; };
  const auto other = [&](const BattleUnit& hero) { return &hero != &caster_; };
  const auto other_of_race = [&](const BattleUnit& hero) { return &hero != &caster_ && hero.race == number; };
  const auto other_in_range = [&](const BattleUnit& hero) {
    return &hero != &caster_ && planeDistanceSq(caster_, hero) < max_range_sq;
  };

  switch (data().trigger_require_type) {
    case SKL_REQUIRE_HP_UP:
      return caster_.health.hp() > number / 100 * caster_.health.limit();
    case SKL_REQUIRE_HP_LOW:
      return caster_.health.hp() < number / 100 * caster_.health.limit();
    case SKL_REQUIRE_PLAYER_HERO:
      return any(caster_.camp, [&](const BattleUnit& hero) { return data().trigger_require_arg1 == hero.res_name; });
    case SKL_REQUIRE_PLAYER_HERO_NUM:
      return enough(countHeroes(engine_, caster_.camp, other));
    case SKL_REQUIRE_ENEMY_HERO_NUM:
      return enough(countHeroes(engine_, foes));
    case SKL_REQUIRE_BOTH_HERO_NUM:
      return enough(countHeroes(engine_, CAMP_BOTH, other));
    case SKL_REQUIRE_SPECIFIC_RACE:
      return any(caster_.camp, other_of_race);
    case SKL_REQUIRE_ENEMY_SPECIFIC_RACE:
      return any(foes, other_of_race);
    case SKL_REQUIRE_HAND_NEED_RACE:
      return std::ranges::any_of(engine_.getDeckData(caster_.camp).getHandList(),
                                 [&](const CardPtr& card) { return card->info->race == number; });
    case SKL_REQUIRE_GRAVEY_NOT_EMPTY:
      return std::ranges::any_of(units().deadUnitList(),
                                 [&](const BattleUnit* dead) { return dead->camp == camp && dead->isHero(); });
    case SKL_REQUIRE_TARGET_IN_RANGE:
      return caster_.target && planeDistanceSq(caster_, *caster_.target) < roundedSquare(number);
    case SKL_REQUIRE_FRIEND_AND_ENEMY_IN_RANGE:
      return any(caster_.camp, other_in_range) && any(foes, other_in_range);
    case SKL_REQUIRE_MATE:
      return caster_.target && caster_.target->mate == number;
    default:
      return true;
  }
}

// Selection.

void Skill::selectTarget(const CastQuery& query) {
  hand_target_list.clear();
  if (query.target && query.target_list) {
    target = query.target;
    target_list = *query.target_list;  // a queued cast passes this very list
    return;
  }
  aimAt(query.target);
  if (target) return;
  if (isScoredStrategy(target_rules_.strategy)) {
    selectScored(query.sorted);
  } else {
    selectUnscored();
  }
}

double Skill::selectionReach() const {
  if ((row_marks_ & CHARGES) && caster_.state != STATE_CHARGING) return info().charge_range;
  return max_range;  // 0 reaches only the units that touch the caster
}

bool Skill::isTargetKind(const BattleUnit& unit) const {
  return isUnitMatch(unit, targetCamp(), data().target_type) && target_rules_.acceptsRace(unit.race);
}

bool Skill::isCandidate(const BattleUnit& unit, double reach) const {
  if (!isTargetKind(unit) || !targetFilter(unit)) return false;
  return target_rules_.strategy != SECTOR || (isInSector(reach, unit) && !unit.has(ControlEffect::UNTARGETABLE));
}

struct Skill::Scored {
  BattleUnit* unit;
  double score;
  // Equal scores go by these: the order in which the units were met.
  double dis_sq;
  int order;

  // The better candidate first: by score, then nearest, then the first met.
  std::tuple<double, double, int> rank() const { return {-score, dis_sq, order}; }
};

bool Skill::sweepsNeighbours(double reach) const {
  return caster_.rvo_index != INVALID_RVO_INDEX && !(reach + NEIGHBOUR_MARGIN > caster_.neighbour_range);
}

// The sweeps of one camp meet a unit in reach only if one stands within the reach and the camp's largest body.
bool Skill::nobodyElseInReach(double reach) const {
  const Camp wanted = targetCamp();
  if ((wanted != CAMP_PLAYER && wanted != CAMP_ENEMY) || !sweepsNeighbours(reach)) return false;
  const PhysicsLayer& physics = engine_.physics();
  const double swept = caster_.neighbour_range * caster_.neighbour_range;
  const double farthest = std::min(roundedSquare(reach + physics.largestRadius(wanted)), swept);
  return !physics.anyNeighborWithin(caster_.rvo_index, wanted, farthest);
}

void Skill::collectCandidates(double reach, std::pmr::vector<Scored>& candidates) const {
  if (!sweepsNeighbours(reach)) {
    for (BattleUnit* unit : units().getAliveUnits(targetCamp())) {
      if (!inReach(caster_, *unit, reach) || !isCandidate(*unit, reach)) continue;
      candidates.push_back({.unit = unit, .order = static_cast<int>(candidates.size())});
    }
    return;
  }

  // The neighbours count nearest first, and only up to the first that is out of reach, of whichever camp.
  if (isCandidate(caster_, reach)) candidates.push_back({.unit = &caster_, .order = -1});
  std::pair first_too_far{UNLIMITED, 0};
  const Camp wanted = targetCamp();
  // A crowd has few sizes of unit, so the reach of the last size met is kept.
  std::pair reach_of_last{std::numeric_limits<double>::quiet_NaN(), 0.0};
  const auto visit = [&](const Neighbor& near) {
    const std::pair place{near.dis_sq, near.rvo_index};
    if (place > first_too_far) return first_too_far.first;
    if (near.record->radius != reach_of_last.first) {
      reach_of_last = {near.record->radius, roundedSquare(reach + near.record->radius)};
    }
    if (near.dis_sq > reach_of_last.second) {
      first_too_far = place;
    } else if ((wanted == CAMP_BOTH || near.record->camp == wanted) && isCandidate(*near.unit, reach)) {
      candidates.push_back({.unit = near.unit, .dis_sq = near.dis_sq, .order = near.rvo_index});
    }
    return first_too_far.first;
  };
  const auto cut_off = [&] {
    std::erase_if(candidates, [&](const Scored& one) { return std::pair{one.dis_sq, one.order} > first_too_far; });
  };
  const PhysicsLayer& physics = engine_.physics();
  const int index = caster_.rvo_index;
  if (wanted != CAMP_PLAYER && wanted != CAMP_ENEMY) {
    physics.forEachNeighborOutwards(index, caster_.neighbour_range, CAMP_BOTH, visit);
    return cut_off();
  }
  // Only the wanted camp gives candidates. The others can only bring the first unit out of reach nearer, which matters
  // only while there is a candidate that it could cut off.
  physics.forEachNeighborOutwards(index, caster_.neighbour_range, wanted, visit);
  cut_off();
  if (std::ranges::any_of(candidates, [&](const Scored& one) { return one.unit != &caster_; })) {
    physics.forEachOtherNeighborOutwards(index, caster_.neighbour_range, wanted, visit);
    cut_off();
  }
}

// The best first, by their rank. A random pick ranks its candidates by distance and the order they were met in, which
// no two share, so that when it keeps them all any sort orders them as the partial sort does, and sorting so few is
// cheaper by insertion than by a heap.
[[gnu::noinline]] void Skill::keepBest(std::pmr::vector<Scored>& candidates, std::ptrdiff_t wanted) {
  const auto rank = [](const Scored& one) { return one.rank(); };
  const auto kept = candidates.begin() + std::min(wanted, std::ssize(candidates));
  if (kept == candidates.end() && target_rules_.strategy == RANDOM) {
    std::ranges::sort(candidates, {}, rank);
  } else {
    std::ranges::partial_sort(candidates, kept, {}, rank);
  }
  for (auto one = candidates.begin(); one != kept; ++one) target_list.push_back(one->unit);
}

void Skill::selectScored(bool sorted) {
  const TargetStrategy strategy = target_rules_.strategy;
  const double reach = selectionReach();
  BattleUnit* current = caster_.target;
  if (strategy == NEAREST_SEL && target_rules_.number == 1 && current && current->isAlive() &&
      inReach(caster_, *current, reach) && isCandidate(*current, reach)) {
    return aimAt(current);
  }
  if (nobodyElseInReach(reach) && !isCandidate(caster_, reach)) return;
  selectAmongCandidates(reach, sorted);
}

// Out of line, with the room for the candidates on its frame: the selections that end above, most of them, keep to a
// small frame, whose spills then land on lines of the stack that the tick has warm, where the room put them 4 KB
// deeper.
[[gnu::noinline]] void Skill::selectAmongCandidates(double reach, bool sorted) {
  const TargetStrategy strategy = target_rules_.strategy;
  StackList<Scored> list;
  std::pmr::vector<Scored>& candidates = list.items();
  collectCandidates(reach, candidates);
  if (candidates.empty()) return;
  if (strategy != RANDOM) {
    const bool assassin = caster_.isAssassin();
    for (Scored& one : candidates) {
      one.score = strategyScore(strategy, *one.unit, caster_.phys_position) + unitTargetBonus(*one.unit, assassin);
    }
  }
  const std::ptrdiff_t wanted = strategy == RANDOM && !sorted ? RANDOM_CANDIDATES : target_rules_.number;
  // A partial sort that keeps one leaves the least in front, the first met of equals, as this search does.
  if (wanted == 1) {
    target_list.push_back(std::ranges::min_element(candidates, {}, [](const Scored& one) { return one.rank(); })->unit);
  } else {
    keepBest(candidates, wanted);
  }
  target = target_list.back();

  const bool wasted_heal = damage_type == DAMAGE_TYPE_HEAL && target_list.size() == 1 &&
                           target->health.hp() == target->health.limit() && area_origin_ == AreaOrigin::ABSENT &&
                           info().track_type != "chain";
  if (wasted_heal) aimAt(nullptr);
}

void Skill::selectUnscored() {
  switch (target_rules_.strategy) {
    case CASTER:
    case ALL_UNITS:
      return aimAt(&caster_);
    case SPECIFIC_HERO:
    case SPECIFIC_RACE:
    case SPECIFIC_MATE:
      return aimAt(firstSpecificTarget());
    case PLAYER:
      return;
    case HAND_LIST_RACE:
    case HAND_LIST_RACE_OPS:
    case HAND_LIST_ALL:
    case ALL_CARDS:
    case PLAYER_CARDS:
    case PLAYER_HAND_LIST:
      return selectCards();
    case ALL_FRIENDS:
      return selectGroup(camp, false);
    case ALL_ENEMYS:
      return selectGroup(caster_.getFoeCamp(), false);
    case ALL_SUMMONS:
      return selectGroup(camp, true);
    case KILLER:
      return aimAt(caster_.killer);
    case MASTER:
      return aimAt(caster_.master);
    case TRIGGER_SOURCE:
      return aimAt(trigger_source ? trigger_source->unit : nullptr);
    case BASE_ONLY:
      return aimAt(targetCamp() == CAMP_BOTH ? nullptr : units().firstBase(targetCamp()));
    default:
      logError("Unkonwn target type: {}", static_cast<int>(target_rules_.strategy));
  }
}

BattleUnit* Skill::firstSpecificTarget() const {
  const auto is_wanted = [this](const BattleUnit& unit) {
    if (target_rules_.strategy == SPECIFIC_HERO) return info().target_param == unit.res_name;
    return target_rules_.parameter == (target_rules_.strategy == SPECIFIC_RACE ? unit.race : unit.mate);
  };
  for (BattleUnit* unit : units().getAliveUnits(targetCamp())) {
    if (isUnitMatch(*unit, CAMP_BOTH, data().target_type) && is_wanted(*unit) &&
        inReach(caster_, *unit, selectionReach()) && targetFilter(*unit)) {
      return unit;
    }
  }
  return nullptr;
}

void Skill::selectGroup(Camp side, bool summons) {
  for (BattleUnit* unit : units().getAliveUnits(side)) {
    if (summons ? unit->master == &caster_ : unit->isHero() && targetFilter(*unit)) target_list.push_back(unit);
  }
  if (!target_list.empty()) target = target_list.front();
}

void Skill::selectCards() {
  const TargetStrategy strategy = target_rules_.strategy;
  const auto take_from = [&](Camp side) {
    const DeckData& deck = engine_.getDeckData(side);
    const bool whole_deck = strategy == ALL_CARDS || strategy == PLAYER_CARDS;
    for (const CardPtr& card : whole_deck ? deck.getAllList() : deck.getHandList()) {
      if (strategy == HAND_LIST_ALL || target_rules_.acceptsRace(card->info->race)) hand_target_list.push_back(card);
    }
  };
  take_from(camp);
  if (strategy != PLAYER_CARDS && strategy != PLAYER_HAND_LIST) take_from(caster_.getFoeCamp());
  deck_trigger = true;
}

void Skill::pickRandomTarget() {
  if (!(row_marks_ & RANDOM_PICK) || target_list.empty()) return;
  for (auto next = target_list.begin(); next != target_list.end(); ++next) {
    const auto drawn = next + random().between(0, static_cast<int>(target_list.end() - next) - 1);
    std::rotate(next, drawn, drawn + 1);
  }
  target_list.resize(std::min(target_list.size(), static_cast<std::size_t>(target_rules_.number)));
  target = target_list.back();
}

}  // namespace tarvo
