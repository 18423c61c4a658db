// The tile-map town: its placed buildings and the figures that it brings on and clears; the figures' kinds are in
// tile_home_units.cpp and the works they take on in tile_home_works.cpp.
#include "models/building/tile_home.h"

#include <algorithm>

#include "battle/core/angles.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/building_info.h"
#include "config/tables/home_work_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/building/notifications.h"
#include "models/deck/deck_proxy.h"

namespace tarvo {
namespace {

// Config rows for monsters, both ends included; addMonster draws one at random.
constexpr int MONSTER_FIRST = 90;
constexpr int MONSTER_LAST = 94;
constexpr double MONSTER_SCALE = 1.2;
// The most heroes that resetAllUnits brings on.
constexpr int HERO_UNITS = 3;
// Ids of cards that never walk the town; resetAllUnits and addStandIn both pass over them.
constexpr std::array<int, 2> NOT_IN_TOWN{63, 48};
constexpr double UNIT_SCALE = 0.5;
constexpr double COACH_SCALE = 0.6;
constexpr int COACH_ENEMY = 95;

}  // namespace

// ---- Placed buildings

TilePos ItemData::tileEnterPos() const { return {tile_pos.x, tile_pos.y - tile_size.height / 2}; }

// A building where home work is already going on still counts, selected or not.
bool ItemData::homeWorkEnable() const {
  return state == ITEM_STATE::IDLE || state == ITEM_STATE::HOMEWORKING || state == ITEM_STATE::HOMEWORKING_CLICK;
}

// The selectable states and their selected twins lie ten apart.
ITEM_STATE ItemData::findNormalState(ITEM_STATE state) {
  // Only selected states are shifted, for example IDLE_CLICK 40 to IDLE 30. Others must pass
  // unchanged: taking ten from IDLE would give 20, which is BUILDING_CLICK.
  switch (state) {
    case ITEM_STATE::BUILDING_CLICK:
    case ITEM_STATE::IDLE_CLICK:
    case ITEM_STATE::UPGRADING_CLICK:
    case ITEM_STATE::WORKING_CLICK:
    case ITEM_STATE::HOMEWORKING_CLICK:
      return static_cast<ITEM_STATE>(static_cast<int>(state) - 10);
    default:
      return state;
  }
}

ITEM_STATE ItemData::findClickState(ITEM_STATE state) {
  // The reverse shift, IDLE 30 to IDLE_CLICK 40. A state that is already selected is returned as
  // it is, since ten more would turn 40 into UPGRADING. PRE_BUILD and NONE have no twin.
  switch (state) {
    case ITEM_STATE::BUILDING:
    case ITEM_STATE::IDLE:
    case ITEM_STATE::UPGRADING:
    case ITEM_STATE::WORKING:
    case ITEM_STATE::HOMEWORKING:
      return static_cast<ITEM_STATE>(static_cast<int>(state) + 10);
    default:
      return state;
  }
}

// ---- The town

TileHome::TileHome() {
  // Each list is a road, and neighbours in it are joined both ways. Several roads repeat the same
  // beginning and part later. The last one shares no point with the rest, so the coaches' road
  // cannot be reached from the heroes' paths. Point numbers go up to 58, the MAP_VERTEX that the
  // graph is built with.
  static constexpr std::initializer_list<std::initializer_list<int>> MAP{{1, 2, 3, 4, 5, 6, 7, 8},
                                                                         {1, 2, 3, 9, 10, 11, 12, 13, 14},
                                                                         {1, 2, 3, 9, 10},
                                                                         {1, 15, 16, 17},
                                                                         {1, 8, 7, 18, 19, 20},
                                                                         {1, 8, 7, 21, 22, 23, 24},
                                                                         {1, 8, 7, 21, 22, 23, 25},
                                                                         {1, 2, 3, 4, 5, 26, 27, 28, 29, 30},
                                                                         {27, 45},
                                                                         {27, 47},
                                                                         {27, 46},
                                                                         {32, 33, 58, 36, 39, 42}};
  for (const auto& chain : MAP) {
    // Stops one short of the end, as each step joins a point to its successor: {27, 45} yields the
    // single edge 27-45.
    for (auto point = chain.begin(); std::next(point) != chain.end(); ++point) {
      graph_.insertTwoWayEdge(*point, *std::next(point));
    }
  }
  works_.initialize();
}

HomeUnit& TileHome::addUnit(std::shared_ptr<const UnitData> data, Vec2 position, int point) {
  auto unit = std::make_unique<HomeUnit>(
      *this, std::move(data),
      CommonUnitParams{.entity_id = nextEntityId(), .scale = UNIT_SCALE, .direction = DOWN_RIGHT}, point);
  unit->position = position;
  // Taken before the pointer is moved away. The unit lives on the heap, so the reference survives
  // growth of the list, but not the removal of the unit.
  HomeUnit& added = *unit;
  units_.push_back(std::move(unit));
  return added;
}

// Adds a coach without looking for an existing one; addAllCoaches makes that check.
CoachUnit& TileHome::addCoach(int item_id) {
  auto unit = std::make_unique<CoachUnit>(*this, UnitData::initializeByPveId(configReader(), COACH_ENEMY),
                                          CommonUnitParams{.entity_id = nextEntityId(),
                                                           .camp = CAMP_BOTH,
                                                           .scale = COACH_SCALE,
                                                           .ai_behavior = BEHAVIOR_COACH,
                                                           .direction = DOWN_LEFT},
                                          item_id);
  CoachUnit& added = *unit;
  units_.push_back(std::move(unit));
  return added;
}

MonsterUnit& TileHome::addMonster(int work_id) {
  const int row = randomBetween(MONSTER_FIRST, MONSTER_LAST);
  auto unit = std::make_unique<MonsterUnit>(*this, UnitData::initializeByPveId(configReader(), row),
                                            CommonUnitParams{.entity_id = nextEntityId(),
                                                             .camp = CAMP_ENEMY,
                                                             .scale = MONSTER_SCALE,
                                                             .ai_behavior = BEHAVIOR_MONSTER,
                                                             .direction = UP_LEFT},
                                            work_id);
  MonsterUnit& added = *unit;
  units_.push_back(std::move(unit));
  return added;
}

void TileHome::addAllMonsters() {
  for (const int building : works_.monsterWorks()) addMonster(building);
}

void TileHome::resetAllUnits() {
  // Only heroes are removed, so monsters and coaches keep their places and a repeated call does
  // not double the heroes.
  clearHomeUnits();
  const DeckPtr deck = retrieveDeckProxy().getDeck(retrieveDeckProxy().currentDeckId());
  int added = 0;
  for (const int card_id : deck ? deck->getCardIds() : std::vector<int>{}) {
    // Counts heroes that were placed, not cards looked at. A deck of a spell, card 63 and three
    // other heroes still brings on all three.
    if (added == HERO_UNITS) break;
    const CardPtr card = retrieveDeckProxy().dataCardUnitByID(card_id);
    if (!card || card->isMagic() || std::ranges::count(NOT_IN_TOWN, card_id) > 0) continue;
    const int point = randomBetween(1, 20);
    // A way point whose position has not been set puts the hero at the origin.
    addUnit(card, pointToPos(point).value_or(Vec2{}), point);
    ++added;
  }
}

void TileHome::addStandIn(Vec2 position, int point) {
  std::vector<CardPtr> free;
  for (const CardPtr& card : retrieveDeckProxy().getCardLibrary()) {
    // Only live heroes block a card: one that has fallen but is not yet freed may be chosen again,
    // and a monster or coach with the same id does not count.
    const bool in_town = std::ranges::any_of(units_, [&](const auto& unit) {
      return dynamic_cast<const HomeUnit*>(unit.get()) && !unit->is_dead && unit->data && unit->data->id == card->id;
    });
    if (card && !card->isMagic() && std::ranges::count(NOT_IN_TOWN, card->id) == 0 && !in_town) {
      free.push_back(card);
    }
  }
  // An empty list would otherwise make the random range run from 0 to -1 and index nothing.
  if (free.empty()) return;
  addUnit(free[static_cast<std::size_t>(randomBetween(0, static_cast<int>(free.size()) - 1))], position, point);
}

// An item that is missing from the mask or false there is left alone, so a coach under way is not
// called off. A marked item gets a new coach, or a fresh round if its coach has ended; one in the
// middle of a round carries on.
void TileHome::addAllCoaches(const std::map<int, bool>& mask) {
  for (const int item_id : {ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_FOOD}) {
    const auto marked = mask.find(item_id);
    if (marked == mask.end() || !marked->second) continue;
    CoachUnit* coach = nullptr;
    for (const auto& unit : units_) {
      if (auto* each = dynamic_cast<CoachUnit*>(unit.get()); each && each->item_id == item_id) coach = each;
    }
    if (!coach) {
      addCoach(item_id);
    } else if (coach->coach_state == CoachUnit::STATE_END) {
      coach->reset();
    }
  }
}

std::optional<Vec2> TileHome::getCoachPosition(int item_id) const {
  for (const auto& unit : units_) {
    if (auto* coach = dynamic_cast<const CoachUnit*>(unit.get()); coach && coach->item_id == item_id) {
      return coach->position;
    }
  }
  return std::nullopt;
}

// Covers every kind of figure that has unit data, monsters and coaches included, and an id may
// occur more than once.
std::vector<int> TileHome::getUnitMask() const {
  std::vector<int> ids;
  for (const auto& unit : units_) {
    if (!unit->is_dead && unit->data) ids.push_back(unit->data->id);
  }
  return ids;
}

// Frees the fallen, so pointers and references to them end here.
void TileHome::clearDieUnits() {
  std::erase_if(units_, [](const auto& unit) { return unit->is_dead; });
}

void TileHome::clearHomeUnits() {
  std::erase_if(units_, [](const auto& unit) { return dynamic_cast<const HomeUnit*>(unit.get()) != nullptr; });
}

ItemData& TileHome::addItem(int building_id, TilePos tile, ITEM_STATE state) {
  // Ids start at 1 and are not reused after a removal, because the counter only rises.
  const int id = ++item_ids_;
  const BuildingInfoRow* info = configReader().read(BUILDING_INFO, building_id);
  // A building without a config row keeps a null building_info and takes up one tile. The place is
  // not checked here; confirmItem does that.
  return items_[id] = {.item_id = id,
                       .building_info = info,
                       .tile_size = info ? TileExtent{info->wide, info->length} : TileExtent{1, 1},
                       .tile_pos = tile,
                       .state = state};
}

ItemData* TileHome::itemData(int item_id) {
  const auto found = items_.find(item_id);
  return found == items_.end() ? nullptr : &found->second;
}

// The anchor is the upper corner and lies outside the footprint: a 2 by 2 building at (5, 5)
// covers columns and rows 3 and 4.
bool TileHome::isFreePlace(const ItemData& item, TilePos tile) const {
  const auto covers = [](TilePos anchor, TileExtent size) {
    return std::pair{TilePos{anchor.x - size.width, anchor.y - size.height}, anchor};
  };
  const auto [low, high] = covers(tile, item.tile_size);
  // The anchor may equal the map size, since the last tile covered is one below it.
  if (low.x < 0 || low.y < 0 || high.x > map_size_.width || high.y > map_size_.height) return false;
  return std::ranges::none_of(items_, [&](const auto& entry) {
    const ItemData& other = entry.second;
    // The item's own present footprint must not block it, or it could not be moved by a single
    // tile.
    if (other.item_id == item.item_id) return false;
    const auto [other_low, other_high] = covers(other.tile_pos, other.tile_size);
    // Strict comparisons let buildings touch: one ending at 3 and one starting at 3 do not
    // overlap.
    return low.x < other_high.x && other_low.x < high.x && low.y < other_high.y && other_low.y < high.y;
  });
}

// Moves without a check, so a dragged building may lie over others until confirmItem judges the
// place.
void TileHome::moveItem(int item_id, TilePos tile) {
  if (ItemData* item = itemData(item_id)) item->tile_pos = tile;
}

// On refusal the state and position stay as they were, and the caller can move the item and try
// again.
bool TileHome::confirmItem(int item_id) {
  ItemData* item = itemData(item_id);
  if (!item || !isFreePlace(*item, item->tile_pos)) return false;
  item->state = ITEM_STATE::IDLE;
  return true;
}

void TileHome::clearSelection() {
  // Runs over all items, which is harmless for unselected ones because findNormalState returns
  // their state unchanged.
  for (auto& [id, item] : items_) item.state = ItemData::findNormalState(item.state);
}

std::optional<Vec2> TileHome::pointToPos(int point) const {
  const auto found = positions_.find(point);
  return found == positions_.end() ? std::nullopt : std::optional(found->second);
}

// Steps the figures at a fixed interval, however often it is called, and at most once a call. With
// next_tick_ at 0 and a dt of 0.35, one step of 0.1 is made and next_tick_ ends at 0.05; the
// missed steps are dropped.
void TileHome::update(double dt) {
  if (!running_) return;
  next_tick_ -= dt;
  if (next_tick_ > 0) return;
  while (next_tick_ <= 0) next_tick_ += TICK_INTERVAL;
  // A step may add a unit, so the list is walked by index.
  for (std::size_t i = 0; i < units_.size(); ++i) {
    // Checked at each turn, because an earlier figure's step may have marked this one dead.
    if (!units_[i]->is_dead) units_[i]->step(TICK_INTERVAL);
  }
  // The dead are removed only after the walk, as erasing during it would shift the indexes and
  // skip figures.
  clearDieUnits();
  ++ticks_;
}

}  // namespace tarvo
