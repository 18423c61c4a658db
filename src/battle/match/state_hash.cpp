#include "battle/match/state_hash.h"

#include "battle/core/battle_random.h"
#include "battle/core/hash_chain.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/projectile/skill_shot.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr std::size_t UNIT_VALUES = 12;
constexpr std::size_t SHOT_VALUES = 3;
// Of the values noted before, those mixed after each unit's: their chain runs beside the loads of the next units.
constexpr std::size_t MIXED_A_UNIT = 4;

// Sizes and counts are read signed: the same values, each made a double in one instruction where an unsigned one takes
// several.
void addUnit(HashChain::Writer& values, const BattleUnit& unit) {
  values.add(unit.entity_id, unit.camp, unit.state, unit.position.x, unit.position.y, unit.std_degree);
  values.add(unit.health.hp(), unit.health.limit(), unit.gauges.energy(), unit.gauges.fury(),
             std::ssize(unit.buff_list));
  values.add(unit.target ? unit.target->entity_id : 0);
}

}  // namespace

void noteState(HashChain& chain, const BattleEngine& engine) {
  const UnitRegistry& units = engine.units();
  std::size_t count = 4 + UNIT_VALUES * (units.unitList().size() + units.magicList().size()) +
                      SHOT_VALUES * units.projectileList().size();
  for (const Camp camp : CAMPS) count += 2 + 2 * engine.getDeckData(camp).getHandList().size();
  HashChain::Writer values = chain.note(count);

  const auto draws = static_cast<std::int64_t>(engine.random().draws());  // signed, as the sizes are
  values.add(engine.ticks(), engine.timeElapsed(), engine.frozen(), draws);
  // Units, then spells, through one copy of the unit's reading: a second copy would be fetched anew every tick too.
  // So the loops are not unrolled either: the battle's profile had them unrolled into 75 mixes of code in place of 27,
  // fetched every tick for about as many instructions run.
#pragma GCC unroll 1
  for (const UnitList* list : {&units.unitList(), &units.magicList()}) {
#pragma GCC unroll 1
    for (const BattleUnit* unit : *list) {
      addUnit(values, *unit);
      chain.mixWritten(values, MIXED_A_UNIT);
    }
  }
#pragma GCC unroll 1
  for (const SkillShot* shot : units.projectileList()) values.add(shot->entity_id, shot->position.x, shot->position.y);
  for (const Camp camp : CAMPS) {
    const DeckData& deck = engine.getDeckData(camp);
    values.add(units.getPeopleCount(camp), std::ssize(deck.deckList()));
#pragma GCC unroll 1
    for (const CardPtr& card : deck.getHandList()) values.add(card->deck_index, card->variables.power_realtime);
  }
  // The rest is worked off in the next tick, after the updates of the units, whose work runs beside the mixes.
  chain.spreadOver(units.unitList().size());
}

std::uint64_t stateHash(const BattleEngine& engine, std::uint64_t chain) {
  HashChain hashes(chain);
  noteState(hashes, engine);
  return hashes.hash();
}

}  // namespace tarvo
