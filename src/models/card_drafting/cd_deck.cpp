/*
 * Keeps a list of cards in a fixed order, other units before magic, then higher power, then lower
 * id, by placing a new card in one pass over a list that must already be in that order.
 */
#include "models/card_drafting/cd_deck.h"

#include "config/tables/param_base_config.h"

namespace tarvo {

CDDeckVO::CDDeckVO() : FixedCostDeckVO(Param::CARD_DRAFT_COST_CAP) {}

namespace {

bool goesBefore(const UnitData& unit, const UnitData& entry) {
  if (!unit.isMagic() && entry.isMagic()) return true;
  if (unit.isMagic() != entry.isMagic()) return false;
  const int cost = unit.baseProperty().power;
  const int other = entry.baseProperty().power;
  return cost > other || (cost == other && unit.id < entry.id);
}

}  // namespace

// The result counts from 1, and 0 means the card was already there: among units of cost 5, 3 and
// 1, a new one of cost 4 gives 2.
int sortInsert(std::vector<CardPtr>& list, const CardPtr& unit) {
  for (auto at = list.begin(); at != list.end(); ++at) {
    if (*at == unit) return 0;
    if (goesBefore(*unit, **at)) {
      const auto placed = list.insert(at, unit);  // may move the list: only then is its start known
      return static_cast<int>(placed - list.begin()) + 1;
    }
  }
  list.push_back(unit);
  return static_cast<int>(list.size());
}

}  // namespace tarvo
