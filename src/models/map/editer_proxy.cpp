/*
 * Holds the player's defence layout while it is edited: units placed on the map, keyed by index,
 * and the units left in hand, sorted strongest first. The server's positions are matched against
 * the player's cards, which fills both sets, and the editing scene is launched unless the fetch
 * was a quiet one. Adding and removing carry a unit between the sets under the same index, and
 * changes are told by notification. The placement rules need the tile map, so readTilePosFromMap()
 * must run before a move can be accepted. Saving sends the whole layout.
 */
#include "models/map/editer_proxy.h"

#include <algorithm>
#include <fstream>

#include "base/files.h"
#include "base/log.h"
#include "base/resources.h"
#include "battle/stage/tile_coords.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "proto/set_defence.h"

namespace tarvo {
namespace {

constexpr std::string_view EDITOR_BG_RES = "UI_res/battle_map/fight_bg_resource.jpg";
constexpr std::string_view EDITOR_BG_TYPE = "jpg";
constexpr std::string_view META_GROUP = "meta";

// A unit without data costs nothing, so the sums and comparisons below need no check of their own.
int costOf(const MapUnitVO& unit) { return unit.unit_data ? unit.unit_data->baseProperty().power : 0; }

// Hand order: level, then star, then cost, each highest first.
bool beats(const MapUnitVO& a, const MapUnitVO& b) {
  // The tuples compare field by field, so star counts only at equal level and cost only at equal
  // star. Units without data get zeros.
  const auto key = [](const MapUnitVO& unit) {
    return unit.unit_data ? std::tuple{unit.unit_data->level, unit.unit_data->star, costOf(unit)} : std::tuple{0, 0, 0};
  };
  return key(a) > key(b);
}

// Rounds up: 3 gives 2, and 2 gives 1.
int halfUp(int side) { return (side + 1) / 2; }

}  // namespace

// Footprints are square and at least one tile wide, also when the data is missing or its area is
// 0.
TileExtent MapUnitVO::tileSize() const {
  const int side = unit_data && unit_data->info ? std::max(unit_data->info->area, 1) : 1;
  return {side, side};
}

// ---- The server

bool EditerProxy::reqInfo(int from_type) {
  from_type_ = from_type;
  // Read by loadInfo() when the reply comes: false launches the editing scene, true only fills the
  // layout.
  try_fetch_info_ = false;
  sendInfo(false);
  return true;
}

void EditerProxy::tryFetchDefenceInfo() {
  try_fetch_info_ = true;
  sendInfo(true);
}

void EditerProxy::sendInfo(bool quiet) {
  auto asking = request(*this, pb::CSSetDefenceCmd_info);
  asking->set_pad(1);
  asking.quietly(quiet).send([this](const pb::set_defence::InfoRsp& reply) {
    std::vector<CardPosition> positions;
    for (const auto& sent : reply.poitionlist().poitions()) {
      positions.push_back({sent.cardid(), {sent.x(), sent.y()}});
    }
    loadInfo(positions);
  });
}

// Splits the player's cards into placed units and hand. A card is taken out of the candidates once
// placed, so a second position for it finds nothing and is logged, and what remains becomes the
// hand.
void EditerProxy::loadInfo(const std::vector<CardPosition>& positions) {
  std::vector<MapUnitVO> candidates;
  for (const CardPtr& card : retrieveDeckProxy().getLibraryUnitList()) {
    // Cards in the hero id range alone can be part of the layout.
    if (!utils::isHeroIdRange(card->id)) continue;
    candidates.push_back({card->id, card, static_cast<int>(candidates.size()) + 1});
  }
  std::vector<MapUnitVO> placed;
  for (const CardPosition& position : positions) {
    const auto found = std::ranges::find(candidates, position.card_id, &MapUnitVO::id);
    if (found == candidates.end()) {
      logInfo("defence layout: card {} is not among the player's cards, or is placed twice", position.card_id);
      continue;
    }
    found->tile_pos = position.tile;
    // Copied before the erase, which ends the life of the element found points to.
    placed.push_back(*found);
    candidates.erase(found);
  }
  map_data_.clear();
  // With no usable card there is nothing to edit, so the map stays empty and no scene is launched.
  if (placed.empty() && candidates.empty()) return;
  setMapUnitData(std::move(placed), std::move(candidates));
  if (try_fetch_info_) return;

  launchBattle({.scene = DEFENCE_SCENE,
                .params = editorParams({.from_type = from_type_}),
                .build_decks = false,
                .retry = false});
}

FightParams EditerProxy::editorParams(LayoutSceneExtras extras) {
  FightParams params = styledParams(MODE_EDITER, BATTLE_PARAM_PVE, MAP_RESOURCE, TMX_RESOURCE);
  params.battle.battle_param_type.reset();  // the layout is only shown: nobody deals or plays
  params.battle.map.bg_res = EDITOR_BG_RES;
  params.battle.map.bg_type = EDITOR_BG_TYPE;
  params.extras = std::move(extras);
  return params;
}

bool EditerProxy::reqSaveInfo() {
  auto saving = request(*this, pb::CSSetDefenceCmd_saveInfo);
  auto& list = *saving->mutable_poitionlist();
  // The full list goes out, not the changes since the last save, so units taken off the map are
  // simply absent from it.
  for (const CardPosition& position : getCardPositionList()) {
    auto& sent = *list.add_poitions();
    sent.set_cardid(position.card_id);
    sent.set_x(position.tile.x);
    sent.set_y(position.tile.y);
  }
  saving.send([](const pb::set_defence::SaveInfoRsp& reply) {
    if (reply.result() == 0) {
      sendNotification(NOTI_MESSAGE_SHOW, tr("DEFENCE_SAVE_SUCCESS"));
    } else {
      showErrorInfo(reply.result());
    }
  });
  return true;
}

// ---- The layout

void EditerProxy::setMapUnitData(std::vector<MapUnitVO> placed, std::optional<std::vector<MapUnitVO>> hand) {
  map_data_.clear();
  int key = 0;
  for (MapUnitVO& unit : placed) {
    unit.index = ++key;
    map_data_[key] = std::move(unit);
  }
  if (!hand) return;
  hand_data_.clear();
  for (MapUnitVO& unit : *hand) {
    // Hidden cards and units without data are left out and use up no number.
    if (!unit.unit_data || !unit.unit_data->visible) continue;
    unit.index = ++key;
    insertIntoHand(std::move(unit));
  }
}

void EditerProxy::insertIntoHand(MapUnitVO unit) {
  // Goes before the first held unit it beats. Since beats() is strict, an equal unit lands behind
  // those already there, and a unit that beats none goes to the end.
  const auto place = std::ranges::find_if(hand_data_, [&](const MapUnitVO& held) { return beats(unit, held); });
  hand_data_.insert(place, std::move(unit));
}

// The unit is taken by value, so a caller may pass an element of the hand itself; the erase below
// does not touch this copy.
void EditerProxy::addUnit(MapUnitVO unit, TilePos tile) {
  std::erase_if(hand_data_, [&](const MapUnitVO& held) { return held.index == unit.index; });
  unit.tile_pos = tile;
  unit.state = MapUnitState::IDLE;
  map_data_[unit.index] = std::move(unit);
  // The empty optional stands for a change of the sets as a whole, where changeUnitPos() and
  // changeState() name the one unit concerned.
  sendNotification(NOTI_UNIT_DATA_CHANGED, std::optional<int>{});
}

void EditerProxy::removeUnit(int index) {
  const auto found = map_data_.find(index);
  if (found == map_data_.end()) return;
  // Moved out before the entry is erased. The unit keeps its index, so addUnit() can put it back
  // under the same key.
  MapUnitVO unit = std::move(found->second);
  map_data_.erase(found);
  unit.state = MapUnitState::IDLE;
  insertIntoHand(std::move(unit));
  sendNotification(NOTI_UNIT_DATA_CHANGED, std::optional<int>{});
}

void EditerProxy::changeUnitPos(int index, TilePos tile) {
  MapUnitVO* unit = placed(index);
  if (!unit) return;
  unit->tile_pos = tile;
  sendNotification(NOTI_UNIT_DATA_CHANGED, std::optional<int>{index});
}

void EditerProxy::setMoveableUnit(int index) {
  // At most one unit is the movable one, so the former goes back to its normal state before the
  // new index is kept.
  clearMoveableUnit();
  curr_moveable_unit_ = index;
}

void EditerProxy::clearMoveableUnit() {
  if (!curr_moveable_unit_) return;
  // If the unit has left the map meanwhile, changeState() finds nothing and the stored index is
  // still cleared.
  changeUnitToNormalState(*curr_moveable_unit_);
  curr_moveable_unit_.reset();
}

void EditerProxy::changeUnitToClickState(int index) { changeState(index, &MapUnitVO::findClickState); }
void EditerProxy::changeUnitToNormalState(int index) { changeState(index, &MapUnitVO::findNormalState); }

// The target state comes from the mapping passed in, applied to the present state. If the mapping
// gives the same state back, nothing is changed or told.
void EditerProxy::changeState(int index, MapUnitState (*to)(MapUnitState)) {
  MapUnitVO* unit = placed(index);
  if (!unit || to(unit->state) == unit->state) return;
  unit->state = to(unit->state);
  sendNotification(NOTI_UNIT_DATA_CHANGED, std::optional<int>{index});
}

MapUnitVO* EditerProxy::placed(int index) {
  const auto found = map_data_.find(index);
  return found == map_data_.end() ? nullptr : &found->second;
}

const MapUnitVO* EditerProxy::placedUnit(int index) const {
  const auto found = map_data_.find(index);
  return found == map_data_.end() ? nullptr : &found->second;
}

// ---- The rules

bool EditerProxy::canMoveCheck(TilePos tile, TileExtent size, int index) const {
  if (!map_ || !utils::tileRangeCheck(tile, size, *map_) || !map_->map_size.contains(tile)) return false;
  // The offset points at the middle of the footprint: a 3-wide unit covers the tiles from -3 to -1
  // relative to its corner and gives -2, a 2-wide one gives -1.
  if (!place_manager_.checkTilePosCanPlace(tile, size, {-halfUp(size.width), -halfUp(size.height)})) return false;
  return std::ranges::none_of(map_data_, [&](const auto& entry) {
    const auto& [key, unit] = entry;
    const TileExtent other = unit.tileSize();
    // Footprints collide when they overlap on both axes. A 2-wide unit at x 5 covers 3 and 4; a
    // 3-wide one at 8 covers 5 to 7 and is clear, as 8 is not below 5 + 3, while at 7 it would
    // share tile 4.
    return key != index && tile.x < unit.tile_pos.x + size.width && tile.x > unit.tile_pos.x - other.width &&
           tile.y < unit.tile_pos.y + size.height && tile.y > unit.tile_pos.y - other.height;
  });
}

bool EditerProxy::isEnoughCost(const MapUnitVO& unit) const {
  // Using up the cost exactly is allowed: with 10 left, a unit of 10 fits and one of 11 does not.
  // A refusal also shows the player a message.
  if (getRemainCost() >= costOf(unit)) return true;
  sendNotification(NOTI_MESSAGE_SHOW, tr("DEFENCE_SAVE_LESS_COST"));
  return false;
}

TilePos EditerProxy::nearestTilePosCanPlace(Vec2 point, int limit, int area) const {
  return place_manager_.nearestTilePosCanPlace(point, limit, area);
}

Vec2 EditerProxy::nearestPosCanPlace(Vec2 point, int limit, int area) const {
  return place_manager_.nearestPosCanPlace(point, limit, area);
}

// Keeps a copy of the map for the placement rules and sets up the place manager with it. A null
// map changes nothing, so an earlier one stays in use.
void EditerProxy::readTilePosFromMap(const TileMapData* map) {
  if (!map) return;
  const ObjectGroup* meta = map->objectGroup(META_GROUP);
  for (auto& [key, unit] : map_data_) {
    // The default tile means not yet placed, so positions from the server are kept. The others are
    // looked up by key: unit 3 takes the place of the object named unit3, or stays where it is if
    // there is none.
    if (unit.tile_pos != TilePos{} || !meta) continue;
    if (const MapObject* object = meta->object("unit" + std::to_string(key))) {
      unit.tile_pos = utils::coordScreenToTile(utils::coordObjToScreen(object->position, *map), *map);
    }
  }
  map_ = *map;
  place_manager_.initialize(*map);
}

std::optional<int> EditerProxy::posToUnit(TilePos tile) const {
  for (const auto& [key, unit] : map_data_) {
    const TileExtent size = unit.tileSize();
    // The tile position is the corner just past the footprint, so the lower bound counts and the
    // upper does not: a 2-wide unit at (5, 5) covers 3 and 4 on each axis, and tile 5 is outside.
    if (tile.x >= unit.tile_pos.x - size.width && tile.x < unit.tile_pos.x && tile.y >= unit.tile_pos.y - size.height &&
        tile.y < unit.tile_pos.y) {
      return key;
    }
  }
  return std::nullopt;
}

// ---- What the views and the battle read

std::vector<CardPtr> EditerProxy::getDeckList() const {
  std::vector<CardPtr> deck;
  for (const auto& [key, unit] : map_data_) deck.push_back(unit.unit_data);
  return deck;
}

std::vector<CardPosition> EditerProxy::getCardPositionList() const {
  std::vector<CardPosition> positions;
  // Placed units must have their data here, as in layoutUnits() and hasDeck(); loadInfo() gives it
  // to them from the player's cards.
  for (const auto& [key, unit] : map_data_) positions.push_back({unit.unit_data->id, unit.tile_pos});
  return positions;
}

std::vector<LayoutUnit> EditerProxy::layoutUnits() const {
  std::vector<LayoutUnit> layout;
  for (const auto& [key, unit] : map_data_) {
    layout.push_back({.unit_data = *unit.unit_data,
                      .tile_pos = {static_cast<double>(unit.tile_pos.x), static_cast<double>(unit.tile_pos.y)},
                      .tile_size = unit.tileSize().width});
  }
  return layout;
}

int EditerProxy::getCueUseCost() const {
  int used = 0;
  for (const auto& [key, unit] : map_data_) used += costOf(unit);
  return used;
}

int EditerProxy::getMaxCost() const {
  const PlayerLvRow* row = configReader().read(PLAYER_LEVEL_CONFIG, retrievePlayerProxy().playerLevel());
  // A level without a row allows no cost at all.
  return row ? row->defense_cost : 0;
}

// Rounds up, so one card beyond a full page opens another, and an empty hand has 0 pages.
int EditerProxy::handMaxPage() const { return (getHandCardNum() + CARD_COUNT_PER_PAGE - 1) / CARD_COUNT_PER_PAGE; }

// Pages count from 1. If a page held 8 cards, page 3 of a hand of 17 would run from 16 to 17 and
// give one card. Pages below 1 or past the end give an empty list.
std::vector<MapUnitVO> EditerProxy::handUnitByPage(int page) const {
  const int first = std::max(page - 1, 0) * CARD_COUNT_PER_PAGE;
  const int last = std::min(page * CARD_COUNT_PER_PAGE, getHandCardNum());
  if (page < 1 || first >= last) return {};
  return {hand_data_.begin() + first, hand_data_.begin() + last};
}

bool EditerProxy::hasDeck(int card_id) const {
  return std::ranges::any_of(map_data_, [&](const auto& entry) { return entry.second.unit_data->id == card_id; });
}

MapUnitVO EditerProxy::createMapUnit(int id, int index) {
  const PveEnemyRow* row = configReader().read(PVE_ENEMY_CONFIG, id);
  // An id without a row still gives a unit, with no data; it then costs 0 and takes one tile.
  return {id, row ? UnitData::initialize(configReader(), *row) : nullptr, index};
}

void EditerProxy::readData(int chapter) {
  // Reading the current chapter again keeps the units as they are, with any changes made to them.
  if (index_ == chapter) return;
  index_ = chapter;
  map_data_.clear();
  if (auto units = utils::mapUnitsFromNpcDeck(chapter, 1)) {
    for (auto& [slot, unit] : *units) {
      unit.index = slot;
      // Cleared so that readTilePosFromMap() places the unit from the map's objects.
      unit.tile_pos = {};
      map_data_[slot] = std::move(unit);
    }
  }
  file_path_ = fmt::format("{}{}{}", DATA_FILE_NAME_PREFIX, chapter, DATA_FILE_NAME_POSTFIX);
  const Path path = resources().writablePath() / file_path_;
  // Passing an error code keeps exists() from throwing. If the check fails it counts as no file,
  // and the write is tried.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    // Creates the chapter's file with an empty line. A failed write is logged and the units read
    // above remain usable.
    if (const Result<> written = writeFileAtomic(path, "\r\n"); !written) logWarn("{}", written.error());
  }
}

}  // namespace tarvo
