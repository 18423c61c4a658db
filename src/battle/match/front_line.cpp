// The parts of a camp's side that follow its units: the front unit, which carries the deploy line, and the places
// worked out from it and from the heroes on the field.
#include <limits>

#include "battle/ai/staged_heroes.h"
#include "battle/match/battle_engine.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/tile_coords.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_data.h"

namespace tarvo {

using utils::vectorDistanceSq;
using utils::vectorNormalize;
using utils::vectorRound;

void BattleRect::update() {
  if (!is_update_) return;
  // Read once: for all the compiler knows, what the loop writes could be the map's.
  const TileExtent map_size = tile_map_.map_size;
  const Size tile_size = tile_map_.tile_size;
  // Rows are compared as they are, whole numbers, turned so that the front unit's is the least. Which unit leads
  // changes from tick to tick, so the lead is kept without a branch.
  const int turn = advanceOf(1) < 0 ? 1 : -1;
  const BattleUnit* front = nullptr;
  int front_rank = std::numeric_limits<int>::max();  // behind every row, so that the first unit takes the lead
  for (const BattleUnit* unit : engine_.units().aliveVanguard(camp)) {
    const int rank = turn * utils::coordScreenToTile1(unit->position, map_size, tile_size).y;
    const bool ahead = rank < front_rank;  // of units on one row the earliest stays in front
    front = ahead ? unit : front;
    front_rank = ahead ? rank : front_rank;
  }
  front_unit_ = front;
  const double front_advance = advanceOf(front ? turn * front_rank : 0);

  double line = advanceOf(our_front_born_tile.y);
  if (front_unit_ && front_advance > line)
    line = std::min(front_advance + 1, advanceOf(tile_map_.map_size.height / 2.0));
  stage_front_tile_position_.y = advanceOf(line);  // the mapping is its own inverse
}

const BattleUnit* BattleRect::livingFrontUnit() const {
  return front_unit_ && front_unit_->isAlive() ? front_unit_ : nullptr;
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

}  // namespace tarvo
