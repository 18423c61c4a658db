#include "battle/stage/battle_rect.h"

#include <string>

#include "base/log.h"
#include "battle/ai/staged_heroes.h"
#include "battle/stage/stage_rect.h"
#include "battle/stage/tile_coords.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_data.h"

namespace tarvo {
namespace {

using utils::vectorDistanceSq;
using utils::vectorNormalize;
using utils::vectorRound;

// How far behind the deploy line units land when nobody chose a place.
constexpr double BACKWARDS_DISTANCE = 200;

Vec2 campPoint(const BattleEngine& engine, Camp camp, const char* suffix) {
  const std::string name = std::string(camp == CAMP_PLAYER ? "our_" : "enemy_") + suffix;
  const std::optional<Vec2> point = metaPoint(engine.tileMap(), name);
  if (!point) logError("The battle map lacks the point \"{}\"", name);
  return vectorRound(point.value_or(engine.tileMap().contentSize().center()));
}

}  // namespace

BattleRect::BattleRect(const BattleEngine& engine, Camp own_camp)
    : camp(own_camp),
      foe_camp(-camp),
      born_dir(camp == CAMP_PLAYER ? UP_RIGHT : DOWN_LEFT),
      born_degree(camp == CAMP_PLAYER ? 45 : -135),
      our_base_pos(campPoint(engine, camp, "base")),
      enemy_base_pos(campPoint(engine, foe_camp, "base")),
      our_base_born(campPoint(engine, camp, "born1")),
      enemy_base_born(campPoint(engine, foe_camp, "born1")),
      our_front_born(campPoint(engine, camp, "born2")),
      enemy_front_born(campPoint(engine, foe_camp, "born2")),
      our_front_born_tile(utils::coordScreenToTile(our_front_born, engine.tileMap())),
      enemy_front_born_tile(utils::coordScreenToTile(enemy_front_born, engine.tileMap())),
      direction_vec(vectorNormalize(enemy_base_pos - our_base_pos)),
      foe_direction_vec(vectorNormalize(our_base_pos - enemy_base_pos)),
      perp_up_vec(vectorNormalize(camp == CAMP_PLAYER ? Vec2{-2, 1} : Vec2{2, -1})),
      perp_down_vec(-perp_up_vec),
      engine_(engine),
      tile_map_(engine.tileMap()),
      places_(tile_map_),
      stage_front_tile_position_{tile_map_.map_size.width / 2.0, static_cast<double>(our_front_born_tile.y)} {}

void BattleRect::update() {
  if (!is_update_) return;
  front_unit_ = nullptr;
  double front_advance = 0;
  for (const BattleUnit* unit : engine_.units().getAliveUnits(camp)) {
    const double advance = advanceOf(utils::coordScreenToTile(unit->position, tile_map_).y);
    if ((front_unit_ && advance <= front_advance) || unit->isBase() || unit->data->isAssassin()) continue;
    front_unit_ = unit;
    front_advance = advance;
  }

  double line = advanceOf(our_front_born_tile.y);
  if (front_unit_ && front_advance > line)
    line = std::min(front_advance + 1, advanceOf(tile_map_.map_size.height / 2.0));
  stage_front_tile_position_.y = advanceOf(line);  // the mapping is its own inverse
}

Vec2 BattleRect::stageFrontPosition() const {
  return vectorRound(utils::coordTileToScreen(stage_front_tile_position_, tile_map_));
}

bool BattleRect::checkPosCanPlace(Vec2 position, int place_type) const {
  return checkTilePosCanPlace(utils::coordScreenToTile(position, tile_map_), place_type);
}

bool BattleRect::checkTilePosCanPlace(TilePos tile, int place_type) const {
  if (place_type == PLACE_NO_LIMIT) return true;
  if (place_type == PLACE_FRONT_LIMIT && advanceOf(tile.y) >= advanceOf(stage_front_tile_position_.y)) return false;
  return places_.isPlaceable(tile);
}

DeployPlace BattleRect::nearestPosCanPlace(Vec2 position, int limit, int place_type) const {
  const auto allowed = [&](TilePos tile) { return checkTilePosCanPlace(tile, place_type); };
  const TilePos start = utils::coordScreenToTile(position, tile_map_);
  if (allowed(start)) return {position, true};
  const std::optional<TilePos> found = places_.searchRings(start, limit, allowed);
  return {found ? utils::coordTileToScreen(*found, tile_map_) : position, found.has_value()};
}

const BattleUnit* BattleRect::livingFrontUnit() const {
  return front_unit_ && front_unit_->isAlive() ? front_unit_ : nullptr;
}

Vec2 BattleRect::calcBornPos() const {
  return livingFrontUnit() ? vectorRound(stageFrontPosition() + foe_direction_vec * BACKWARDS_DISTANCE)
                           : our_front_born;
}

Vec2 BattleRect::calcFrontAreaInfo(UnitList& heroes) const {
  const Vec2 front = livingFrontUnit() ? front_unit_->position : our_front_born;
  heroes.clear();
  Vec2 sum;
  for (BattleUnit* hero : stagedHeroes(engine_, camp)) {
    if (vectorDistanceSq(hero->position, front) > utils::round(MAGIC_SMART_RANGE * MAGIC_SMART_RANGE)) continue;
    heroes.push_back(hero);
    sum = vectorRound(sum + hero->position);
  }
  return heroes.empty() ? front : sum / static_cast<double>(heroes.size());
}

Vec2 BattleRect::calcFrontPosition() const {
  if (!livingFrontUnit()) return our_base_born;
  std::optional<Vec2> nearest;
  const auto consider = [&](Vec2 position) {
    if (!nearest || vectorDistanceSq(position, our_base_pos) < vectorDistanceSq(*nearest, our_base_pos)) {
      nearest = position;
    }
  };
  for (const BattleUnit* foe : stagedHeroes(engine_, foe_camp)) {
    if (foe->info->occupation == OCCUPATION_ASSASSIN) consider(foe->position);
  }
  consider(front_unit_->position);
  return *nearest;
}

Vec2 BattleRect::calculateOutofBasePosition(Vec2 position) const {
  constexpr double BASE_AREA_SQ = 100 * 100;
  constexpr double STEP = 64;
  constexpr int MAX_STEPS = 11;
  if (!front_unit_) return position;
  const Vec2 step = vectorNormalize(front_unit_->position - position) * STEP;
  for (int steps = 0; steps < MAX_STEPS && vectorDistanceSq(position, our_base_pos) < BASE_AREA_SQ; ++steps) {
    position += step;
  }
  return position;
}

std::optional<Vec2> BattleRect::getMetaPosByName(std::string_view name) const {
  const MapObject* object = metaObject(tile_map_, name);
  return object ? std::optional(object->position) : std::nullopt;
}

}  // namespace tarvo
