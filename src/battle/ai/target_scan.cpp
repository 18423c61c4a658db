#include "battle/ai/target_scan.h"

#include <algorithm>
#include <compare>
#include <optional>

#include "battle/physics/physics_layer.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

// Both adjust a squared distance.
constexpr double BASE_PENALTY = 1'000'000;
constexpr double SHOOTER_BONUS = 640'000;
constexpr double SHOOTER_RANGE = 200;

// The lowest rank wins. Ranking spares the scan a sort of all the neighbours.
struct Rank {
  bool can_wait = true;  // false for a hero within reach
  double adjusted_sq = 0;
  double dis_sq = 0;
  int rvo_index = 0;

  friend auto operator<=>(const Rank&, const Rank&) = default;
};

bool isHeroWithin(const Neighbor& foe, double range) {
  return foe.record->hero && foe.dis_sq <= utils::round(range * range);
}

Rank assassinRank(const Neighbor& foe) {
  Rank rank{.adjusted_sq = foe.dis_sq, .dis_sq = foe.dis_sq, .rvo_index = foe.rvo_index};
  if (foe.record->base) rank.adjusted_sq += BASE_PENALTY;
  if (foe.unit->org_attack_range > SHOOTER_RANGE && isHeroWithin(foe, BLINK_MAX_DISTANCE)) {
    rank.adjusted_sq -= SHOOTER_BONUS;
  }
  return rank;
}

Rank fighterRank(const BattleUnit& unit, const Neighbor& foe) {
  const bool base_comes_last = foe.record->base && unit.engine().mode() == MODE_NEW_RESOURCE;
  return {.can_wait = !isHeroWithin(foe, unit.attack_range + foe.record->radius),
          .adjusted_sq = foe.dis_sq + (base_comes_last ? BASE_PENALTY : 0),
          .dis_sq = foe.dis_sq,
          .rvo_index = foe.rvo_index};
}

// The dying and the vanished keep their agents for a while; choosing one would leave the unit standing about.
bool mayBeChosen(const BattleUnit& unit, const ScanRecord& other) {
  return other.camp == unit.getFoeCamp() && other.alive && !other.untargetable &&
         !(other.base && unit.engine().mode() == MODE_ARENA);
}

}  // namespace

TargetScan scanForTarget(const BattleUnit& unit) {
  const bool assassin = unit.isAssassin();
  const bool blinks = unit.assassinBlinks();
  const double all_sq = unit.neighbour_range * unit.neighbour_range;
  std::optional<double> reach_sq;  // of the largest foe hero, once it is needed
  TargetScan scan;
  Rank best;
  // The squared distance beyond which nobody can rank before the best so far. Farther foes rank by at least their
  // distance, but a hero within reach comes before any that is not, and so may come from as far as the reach at the
  // largest foe hero; an assassin's ranks always wait, since a shooter within blinking distance comes nearer by the
  // bonus.
  const auto cared = [&] {
    if (!scan.candidate || assassin) return all_sq;
    if (!best.can_wait) return best.adjusted_sq;
    if (!reach_sq) {
      const double reach = unit.attack_range + unit.engine().units().largestHeroRadius(unit.getFoeCamp());
      reach_sq = utils::round(reach * reach);
    }
    return std::max(best.adjusted_sq, *reach_sq);
  };
  unit.engine().physics().forEachNeighborOutwards(
      unit.rvo_index, unit.neighbour_range, unit.getFoeCamp(), [&](const Neighbor& foe) {
        if (!mayBeChosen(unit, *foe.record)) return cared();
        scan.may_blink = scan.may_blink || (blinks && isHeroWithin(foe, BLINK_MAX_DISTANCE));
        const Rank rank = assassin ? assassinRank(foe) : fighterRank(unit, foe);
        if (!scan.candidate || rank < best) {
          best = rank;
          scan.candidate = foe.unit;
        }
        return cared();
      });
  return scan;
}

BattleUnit* fallbackTarget(const BattleUnit& unit) {
  const UnitRegistry& units = unit.engine().units();
  if (unit.engine().mode() != MODE_ARENA) return units.firstBase(unit.getFoeCamp());
  const UnitList& foes = units.getAliveUnits(unit.getFoeCamp());
  if (foes.empty()) return nullptr;
  return foes[0]->isBase() && foes.size() > 1 ? foes[1] : foes[0];
}

}  // namespace tarvo
