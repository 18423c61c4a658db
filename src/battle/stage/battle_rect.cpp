/*
 * Fixes one camp's points, directions and landing tiles from the map at construction, then answers
 * where its units may be put down. Checks by screen position are turned into checks by tile, which
 * join the deploy line's row with the placeable tiles in places_. The default landing point hangs
 * on the same line while a front unit lives.
 */
#include "battle/stage/battle_rect.h"

#include <string>

#include "base/log.h"
#include "battle/stage/stage_rect.h"
#include "battle/stage/tile_coords.h"
#include "battle/stage/vector_math.h"

namespace tarvo {
namespace {

using utils::vectorNormalize;
using utils::vectorRound;

// How far behind the deploy line units land when nobody chose a place.
constexpr double BACKWARDS_DISTANCE = 200;

// Names are told from the player's side, so the other camp's our_base_pos comes from "enemy_base".
// Rounding comes after the fallback, so the map's middle turns into whole numbers too.
Vec2 campPoint(const TileMapData& map, Camp camp, const char* suffix) {
  const std::string name = std::string(camp == CAMP_PLAYER ? "our_" : "enemy_") + suffix;
  const std::optional<Vec2> point = metaPoint(map, name);
  if (!point) logError("The battle map lacks the point \"{}\"", name);
  return vectorRound(point.value_or(map.contentSize().center()));
}

}  // namespace

// Members are initialised in the order of their declaration, and later ones read earlier ones: the
// directions need the base points, the deploy line needs tile_map_ and our_front_born_tile. Moving
// a declaration can make one read an unset value.
BattleRect::BattleRect(const BattleEngine& engine, const TileMapData& tile_map, Camp own_camp)
    : camp(own_camp),
      foe_camp(-camp),
      born_dir(camp == CAMP_PLAYER ? UP_RIGHT : DOWN_LEFT),
      born_degree(camp == CAMP_PLAYER ? 45 : -135),
      our_base_pos(campPoint(tile_map, camp, "base")),
      enemy_base_pos(campPoint(tile_map, foe_camp, "base")),
      our_base_born(campPoint(tile_map, camp, "born1")),
      enemy_base_born(campPoint(tile_map, foe_camp, "born1")),
      our_front_born(campPoint(tile_map, camp, "born2")),
      enemy_front_born(campPoint(tile_map, foe_camp, "born2")),
      direction_vec(vectorNormalize(enemy_base_pos - our_base_pos)),
      foe_direction_vec(vectorNormalize(our_base_pos - enemy_base_pos)),
      perp_up_vec(vectorNormalize(camp == CAMP_PLAYER ? Vec2{-2, 1} : Vec2{2, -1})),
      perp_down_vec(-perp_up_vec),
      our_front_born_tile(utils::coordScreenToTile(our_front_born, tile_map)),
      enemy_front_born_tile(utils::coordScreenToTile(enemy_front_born, tile_map)),
      engine_(engine),
      tile_map_(tile_map),
      stage_front_tile_position_{tile_map_.map_size.width / 2.0, static_cast<double>(our_front_born_tile.y)},
      places_(tile_map_) {}

Vec2 BattleRect::stageFrontPosition() const {
  return vectorRound(utils::coordTileToScreen(stage_front_tile_position_, tile_map_));
}

bool BattleRect::checkPosCanPlace(Vec2 position, int place_type) const {
  return checkTilePosCanPlace(utils::coordScreenToTile(position, tile_map_), place_type);
}

bool BattleRect::checkTilePosCanPlace(TilePos tile, int place_type) const {
  if (place_type == PLACE_NO_LIMIT) return true;
  // The line's own row is refused too. With the line at 20, the player's row 20 gives -20 >= -20
  // and fails, while row 21 gives -21 >= -20 and goes on to the tile check.
  if (place_type == PLACE_FRONT_LIMIT && advanceOf(tile.y) >= advanceOf(stage_front_tile_position_.y)) return false;
  return places_.isPlaceable(tile);
}

DeployPlace BattleRect::nearestPosCanPlace(Vec2 position, int limit, int place_type) const {
  const auto allowed = [&](TilePos tile) { return checkTilePosCanPlace(tile, place_type); };
  const TilePos start = utils::coordScreenToTile(position, tile_map_);
  // searchRings begins at ring 1, so the start tile needs its own test.
  if (allowed(start)) return {position, true};
  const std::optional<TilePos> found = places_.searchRings(start, limit, allowed);
  return {found ? utils::coordTileToScreen(*found, tile_map_) : position, found.has_value()};
}

Vec2 BattleRect::calcBornPos() const {
  // foe_direction_vec points back to the own base: a line at (600, 400) and a direction of (-0.6,
  // -0.8) give (480, 240).
  return livingFrontUnit() ? vectorRound(stageFrontPosition() + foe_direction_vec * BACKWARDS_DISTANCE)
                           : our_front_born;
}

std::optional<Vec2> BattleRect::getMetaPosByName(std::string_view name) const {
  const MapObject* object = metaObject(tile_map_, name);
  return object ? std::optional(object->position) : std::nullopt;
}

}  // namespace tarvo
