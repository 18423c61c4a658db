// One camp's side of the battlefield: its named points, its directions, and the deploy line that follows its most
// advanced unit. The player's camp holds the rows of high y. All positions are screen positions.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "base/tile_map_data.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/stage/place_manager.h"

namespace tarvo {

struct DeployPlace {
  Vec2 position;
  bool can_place = false;
};

class BattleRect {
 public:
  // A base or landing point that the engine's map lacks is logged as an error and lies at the map's middle.
  // The engine is asked only for the camps' units, which the front line follows (match/front_line.cpp).
  BattleRect(const BattleEngine& engine, const TileMapData& tile_map, Camp camp);

  // Moves the deploy line.
  void update();
  void freeze() { is_update_ = false; }
  void unfreeze() { is_update_ = true; }

  // `place_type` is a PLACE_* code.
  bool checkPosCanPlace(Vec2 position, int place_type) const;
  bool checkTilePosCanPlace(TilePos tile, int place_type) const;
  // The position itself when it is allowed, else the corner of the first allowed tile within `limit` rings of tiles,
  // else the position, not allowed.
  DeployPlace nearestPosCanPlace(Vec2 position, int limit, int place_type) const;

  // Where a unit lands when nobody chose a place.
  Vec2 calcBornPos() const;
  // Replaces `heroes` by those gathered round the camp's front, and gives their centre.
  Vec2 calcFrontAreaInfo(UnitList& heroes) const;
  // Of the front unit and the foe's assassins, the position nearest to the own base.
  Vec2 calcFrontPosition() const;
  Vec2 calculateOutofBasePosition(Vec2 position) const;
  // In object coordinates; metaPoint gives the screen position.
  std::optional<Vec2> getMetaPosByName(std::string_view name) const;

  const BattleUnit* frontUnit() const { return front_unit_; }
  // The deploy line. Its row is a half one when it rests on the middle of a map with an odd number of rows.
  Vec2 stageFrontTilePosition() const { return stage_front_tile_position_; }
  Vec2 stageFrontPosition() const;

  const Camp camp;
  const Camp foe_camp;
  const Direction born_dir;
  const double born_degree;
  const Vec2 our_base_pos;
  const Vec2 enemy_base_pos;
  const Vec2 our_base_born;  // the rear landing points
  const Vec2 enemy_base_born;
  const Vec2 our_front_born;  // the forward landing points
  const Vec2 enemy_front_born;
  const Vec2 direction_vec;  // towards the other base
  const Vec2 foe_direction_vec;
  const Vec2 perp_up_vec;  // across the lane
  const Vec2 perp_down_vec;
  // A building of this camp was hurt within the last half second; the buildings set and clear it.
  bool being_attacked = false;
  // From here to the place manager lies what each tick's update reads, but the camp.
  const TilePos our_front_born_tile;
  const TilePos enemy_front_born_tile;

 private:
  // How far a row lies towards the foe; larger is further ahead.
  double advanceOf(double row) const { return camp == CAMP_PLAYER ? -row : row; }
  const BattleUnit* livingFrontUnit() const;

  const BattleEngine& engine_;
  const TileMapData& tile_map_;
  const BattleUnit* front_unit_ = nullptr;
  Vec2 stage_front_tile_position_;
  bool is_update_ = true;
  PlaceManager places_;
};

}  // namespace tarvo
