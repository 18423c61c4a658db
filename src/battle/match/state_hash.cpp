#include "battle/match/state_hash.h"

#include <bit>

#include "battle/core/battle_random.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/projectile/skill_shot.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

class Hasher {
 public:
  explicit Hasher(std::uint64_t chain) : hash_(chain) {}

  template <typename... Values>
  void add(Values... values) {
    (mix(static_cast<double>(values)), ...);
  }
  std::uint64_t hash() const { return hash_; }

 private:
  void mix(double value) {
    hash_ = std::rotl((hash_ ^ std::bit_cast<std::uint64_t>(value)) * 0x9e3779b97f4a7c15, 29) + 1;
  }

  std::uint64_t hash_;
};

// Sizes and counts are read signed: the same values, each made a double in one instruction where an unsigned one takes
// several.
void addUnit(Hasher& hasher, const BattleUnit& unit) {
  hasher.add(unit.entity_id, unit.camp, unit.state, unit.position.x, unit.position.y, unit.std_degree);
  hasher.add(unit.health.hp(), unit.health.limit(), unit.gauges.energy(), unit.gauges.fury(),
             std::ssize(unit.buff_list));
  hasher.add(unit.target ? unit.target->entity_id : 0);
}

}  // namespace

std::uint64_t stateHash(const BattleEngine& engine, std::uint64_t chain) {
  Hasher hasher(chain);
  const auto draws = static_cast<std::int64_t>(engine.random().draws());  // signed, as the sizes are
  hasher.add(engine.ticks(), engine.timeElapsed(), engine.frozen(), draws);
  const UnitRegistry& units = engine.units();
  // Units, then spells, through one copy of the unit's reading: a second copy would be fetched anew every tick too.
  // So the loops are not unrolled either: the battle's profile had them unrolled into 75 mixes of code in place of 27,
  // fetched every tick for about as many instructions run.
#pragma GCC unroll 1
  for (const UnitList* list : {&units.unitList(), &units.magicList()}) {
#pragma GCC unroll 1
    for (const BattleUnit* unit : *list) addUnit(hasher, *unit);
  }
#pragma GCC unroll 1
  for (const SkillShot* shot : units.projectileList()) hasher.add(shot->entity_id, shot->position.x, shot->position.y);
  for (const Camp camp : CAMPS) {
    const DeckData& deck = engine.getDeckData(camp);
    hasher.add(units.getPeopleCount(camp), std::ssize(deck.deckList()));
#pragma GCC unroll 1
    for (const CardPtr& card : deck.getHandList()) hasher.add(card->deck_index, card->variables.power_realtime);
  }
  return hasher.hash();
}

}  // namespace tarvo
