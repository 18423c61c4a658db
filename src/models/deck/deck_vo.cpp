/*
 * Answers what a deck holds and whether another card fits. The checks reach the caps through
 * virtual methods, so a mode's deck changes its cost cap by overriding `requireCost` alone. Totals
 * are summed afresh from the shared card objects on each call, so nothing here has to be kept in
 * step when a card changes.
 */
#include "models/deck/deck_vo.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/param_base_config.h"
#include "models/building/building_proxy.h"

namespace tarvo {
namespace {

constexpr int REQUIRE_COUNT = 1;

}  // namespace

DeckVO::DeckVO() : config(configReader().read(DECK_INFO_CONFIG, 1)) {}

// Without an altar, or a row for its level, the cap is 0 and any card with a positive cost is
// refused.
int DeckVO::requireCost() const {
  const BuildingDataVO* altar = retrieveBuildingProxy().dataBuildingByID(BUILDING_ALTAR_ID);
  const BuildingLvInfoRow* level = altar ? altar->currLevelConfig() : nullptr;
  return level ? level->deck_power : 0;
}

// `require` and `require_prop` run in parallel: a `require` of {3, 1} with a `require_prop` of {5,
// 8} gives 8. No value means that the number of cards is not capped.
std::optional<int> DeckVO::requireCount() const {
  for (std::size_t i = 0; config && i < config->require.size(); ++i) {
    if (config->require[i] == REQUIRE_COUNT) return config->require_prop[i];
  }
  return std::nullopt;
}

// The number is tested first, so a full deck reports that even when the cost would not fit either.
// Reaching the cost cap exactly is allowed: with a cap of 30 and a total of 27, a card of 3 fits
// and one of 4 does not.
Verdict DeckVO::addCardCheck(const UnitData& unit) const {
  if (const auto cap = requireCount(); cap && std::ssize(unit_list) >= *cap) return refuse("DECK_CARD_TOO_MUCH");
  return totalCost() + unit.baseProperty().power > requireCost() ? refuse("DECK_POWER_TOO_MUCH") : ALLOWED;
}

// A replacement leaves the number of cards as it was, so only the difference in cost counts. The
// old card is taken to be in the deck.
Verdict DeckVO::replaceCardCheck(const UnitData& old_unit, const UnitData& new_unit) const {
  const int difference = new_unit.baseProperty().power - old_unit.baseProperty().power;
  return totalCost() + difference > requireCost() ? refuse("DECK_POWER_TOO_MUCH") : ALLOWED;
}

int DeckVO::getUnitIndexByID(int id) const {
  const auto found = std::ranges::find(unit_list, id, &UnitData::id);
  return found == unit_list.end() ? 0 : static_cast<int>(found - unit_list.begin()) + 1;
}

int DeckVO::totalCost() const {
  int cost = 0;
  for (const CardPtr& card : unit_list) cost += card->baseProperty().power;
  return cost;
}

// The cast keeps the fraction: a total of 7 over 2 cards gives 3.5. The empty test avoids a
// division by zero.
double DeckVO::avgCost() const { return unit_list.empty() ? 0 : totalCost() / static_cast<double>(unit_list.size()); }

std::vector<int> DeckVO::getCardIds() const {
  std::vector<int> ids;
  for (const CardPtr& card : unit_list) ids.push_back(card->id);
  return ids;
}

bool DeckVO::hasCard(int id) const { return std::ranges::count(unit_list, id, &UnitData::id) > 0; }

bool DeckVO::hasCardInstance(const CardPtr& unit) const { return std::ranges::count(unit_list, unit) > 0; }

// With cards A B C D, moving 2 to 4 swaps them into A D C B, while moving 2 to 9 closes the gap
// and gives A C D B.
bool DeckVO::exchangeUnit(int from, int to) {
  const auto holds = [this](int position) { return position >= 1 && position <= std::ssize(unit_list); };
  if (!holds(from) || from == to) return false;
  const auto moved = unit_list.begin() + (from - 1);
  if (holds(to)) {
    std::iter_swap(moved, unit_list.begin() + (to - 1));
  } else {
    std::rotate(moved, moved + 1, unit_list.end());
  }
  return true;
}

void DeckVO::cleanAll() {
  cleanDeck();
  cleanLaird();
}

// Both decks then point to the same card objects. `config` and the `modify` mark of the target
// stay as they were.
void DeckVO::copyDeck(const DeckVO& other) {
  unit_list = other.unit_list;
  laird_data_ = other.laird_data_;
}

FixedCostDeckVO::FixedCostDeckVO(int cost_param) : cost_max_(configReader().param(cost_param)) {}
ArenaDeckVO::ArenaDeckVO() : FixedCostDeckVO(Param::ARENA_DECK_COST_CAP) {}
TrialDeckVO::TrialDeckVO() : FixedCostDeckVO(Param::ARENA_DECK_COST_CAP) {}
ForeverFightDeckVO::ForeverFightDeckVO() : FixedCostDeckVO(Param::FOREVER_DECK_COST_CAP) {}

}  // namespace tarvo
