/*
 * Moves agents across a tile grid by descending summed potentials, one neighbouring tile at a
 * time. The simulator owns one map of obstacles and one of agents; each agent is registered as a
 * field in the second and also reads it back, so it has to subtract itself. Targets and trails
 * live in maps private to the agent. A move picks a step, marks the tile being left, shifts the
 * screen position and derives the new tile from that. The grid must be given before agents are
 * added.
 */
#include "battle/physics/pf_simulator.h"

#include <algorithm>
#include <stdexcept>

#include "battle/core/angles.h"
#include "battle/stage/tile_coords.h"

namespace tarvo {
namespace {

// The player's order, forwards first; the enemy's is its opposite.
constexpr TilePos DIRECTION_ORDER[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, 1}, {1, 1}};
// A trail pushes an agent away from where it came from, but not onwards.
constexpr PerCamp<pf::Mask> DISABLE_MASK{.player = {{{0, 1, 1}, {0, 1, 1}, {0, 1, 1}}},
                                         .enemy = {{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}}};
constexpr TileExtent ONE_TILE{1, 1};

// Expects columns of equal length, since the height is read off the first one: 3 columns of 5
// tiles give {3, 5}.
TileExtent sizeOf(const std::vector<std::vector<bool>>& grid) {
  return {static_cast<int>(grid.size()), grid.empty() ? 0 : static_cast<int>(grid.front().size())};
}

}  // namespace

PFAgent::PFAgent(int id, TilePos tile, Vec2 screen_position, int area)
    : PFRectPotentialField(pf::PF_TYPE_REPEL, tile, pf::AGENT, {area, area}),
      id_(id),
      area_(area),
      screen_pos_(screen_position),
      followTargetPotential_(pf::PF_TYPE_ATTRACT, tile, {}, ONE_TILE),
      keepDistancePotential_(pf::PF_TYPE_REPEL, tile, {}, ONE_TILE) {}

void PFAgent::addMap(MapList& list, const PFPotentialsMap& map) {
  if (map_tile_width_ == 0 && map_tile_height_ == 0) {
    map_tile_width_ = map.getTileWidth();
    map_tile_height_ = map.getTileHeight();
  } else if (map.size() != mapSize()) {
    throw std::invalid_argument("All potentials maps should have the same tilesWidth and tilesHeight!");
  }
  list.push_back({&map});
}

void PFAgent::enable(MapList& list, size_t index, bool enabled) {
  if (index < list.size()) list[index].enable = enabled;
}

int PFAgent::sum(const MapList& list, TilePos tile) {
  int sum = 0;
  for (const auto& [map, enabled] : list) sum += enabled ? map->getPotential(tile) : 0;
  return sum;
}

// Both maps are replaced here, so trails that already exist have to be registered again in the new
// one.
void PFAgent::createBehaviorMap(TileExtent map_size) {
  keepDistancePotential_.setDebugName("keep distance");
  followTargetPotential_.setDebugName("follow target");
  behavior_map_ = PFDynamicPotentialsMap(map_size);
  behavior_map_.addPotentialField(keepDistancePotential_);
  behavior_map_.addPotentialField(followTargetPotential_);
  trails_map_ = PFDynamicPotentialsMap(map_size);
  trails_map_.setDebugName("trails map");
  for (const PFRectPotentialField& trail : trails_) trails_map_.addPotentialField(trail);
}

void PFAgent::setNoTarget() {
  target_id_ = 0;
  followTargetPotential_.setData({}, ONE_TILE);
  keepDistancePotential_.setData({}, ONE_TILE);
}

void PFAgent::setTargetPosition(TilePos position, int distance, int area) {
  if (target_id_ <= 0) return;
  setFollowTarget(position, area);
  setKeepDistance(position, distance, area);
}

void PFAgent::setFollowTarget(TilePos position, int area) {
  // The peak scales with the longer side so that the slope spans it: with a gradation of 5 on a 30
  // by 20 map it is 6 * 30 = 180, which is 36 steps of 5.
  const int whole_map = (pf::FOLLOW_TARGET_GRADATION + 1) * std::max(map_tile_width_, map_tile_height_);
  followTargetPotential_.setData({whole_map, pf::FOLLOW_TARGET_GRADATION}, {area, area});
  followTargetPotential_.setPosition(position);
}

void PFAgent::setKeepDistance(TilePos position, int distance, int area) {
  // At least 1, because the next statement divides by it.
  const int tiles = std::max(distance, 1);
  // The gradation is rounded up so that `tiles` steps use up the whole potential: 100 over 3 tiles
  // gives 34, and 3 * 34 covers 100 where 3 * 33 would leave 1.
  keepDistancePotential_.setData({pf::KEEP_DISTANCE_POTENTIAL, (pf::KEEP_DISTANCE_POTENTIAL + tiles - 1) / tiles},
                                 {area, area});
  keepDistancePotential_.setPosition(position);
}

void PFAgent::setTrailLength(int length) {
  trimTrails(length);
  trail_max_len_ = length;
}

void PFAgent::trimTrails(int length) {
  while (hasTrails() && std::ssize(trails_) > std::max(length, 0)) dropOldestTrail();
}

void PFAgent::dropOldestTrail() {
  // The field must leave the map before the pop destroys it.
  trails_map_.removePotentialField(trails_.front());
  trails_.pop_front();
}

double PFAgent::totalPotential(TilePos tile) const {
  // The dynamic sum includes this agent's own field. With a factor of 1, 140 on a tile of which
  // 100 is its own counts as 40.
  return staticPotentialsSum(tile) + dynamicPotentialsSum(tile) - self_potenial_mult_ * getPotential(tile) +
         trailsPotentialsSum(tile) + behaviorPotentialsSum(tile);
}

void PFAgent::nextPosition(Camp camp, double time_step, Size tile_size) {
  // This sum still contains the agent's own field, unlike totalPotential(). `max_speed_` is only
  // compared with 0; the distance moved comes from `speed_`.
  if (max_speed_ == 0 && dynamicPotentialsSum(getPosition()) < pf::AGENT_OVERLAPPED_POTENTIAL) return;
  // Chosen before the trail is laid, so the mark on the current tile does not affect this step.
  const TilePos step = downhillStep(camp);
  layTrail(camp);
  screen_pos_ += utils::tileDirection2screenDirection(step.x, step.y).value_or(Vec2{}) * speed_ * time_step;
  // The tile follows from the screen position, so it may stay the same over several calls, and a
  // tile set through setPosition() alone lasts only until the next move.
  setPosition(utils::coordScreenToTile1(screen_pos_, mapSize(), tile_size));
}

TilePos PFAgent::downhillStep(Camp camp) const {
  TilePos best_step;
  double lowest = totalPotential(getPosition());
  for (const TilePos forwards : DIRECTION_ORDER) {
    const TilePos step = camp == CAMP_PLAYER ? forwards : TilePos{-forwards.x, -forwards.y};
    if (!mapSize().contains(getPosition() + step)) continue;
    // Strictly lower, so a tie with the current tile keeps the agent there, and among equal
    // neighbours the earliest in the order wins: at 10 with 7 on both {0, -1} and {-1, -1}, a
    // player agent takes {0, -1}.
    if (const double potential = totalPotential(getPosition() + step); potential < lowest) {
      lowest = potential;
      best_step = step;
    }
  }
  return best_step;
}

void PFAgent::layTrail(Camp camp) {
  // Makes room for the new trail: with a maximum of 5, four are kept and the fifth is added below.
  // The trim also runs when the agent has not left its tile, so it then holds at most four.
  trimTrails(trail_max_len_ - 1);
  // Without this check, each call made on the same tile would stack another repelling field there.
  if (hasTrails() && trails_.back().getPosition() == getPosition()) return;
  PFRectPotentialField& trail =
      trails_.emplace_back(pf::PF_TYPE_REPEL, getPosition(), pf::TRAIL, TileExtent{area_, area_});
  trail.setDisableMask(DISABLE_MASK[camp]);
  trails_map_.addPotentialField(trail);
}

void PFAgent::drawDebugNode(const pf::TileVisitor& draw) const {
  for (const auto& [map, enabled] : dynamic_potentials_maps_) {
    if (enabled) map->drawDebugNode(draw);
  }
}

void PFSimulator::initialize(const std::vector<std::vector<bool>>& grid, Size tile_size) {
  const TileExtent size = sizeOf(grid);
  if (size.width == 0 || map_tile_width_ > 0) return;  // the obstacles stay as they were first given
  map_tile_width_ = size.width;
  map_tile_height_ = size.height;
  a_tile_width_ = tile_size.width;
  a_tile_height_ = tile_size.height;
  // The fresh map holds no fields, so an agent registered earlier would no longer be in it.
  agents_potentials_map_ = PFDynamicPotentialsMap(size);
  agents_potentials_map_.setDebugName("agents potential map");
  obstacles_potentials_map_ = PFStaticPotentialsMap(size);
  for (size_t x = 0; x < grid.size(); ++x) {
    for (size_t y = 0; y < grid[x].size(); ++y) {
      if (grid[x][y]) continue;
      const TilePos tile{static_cast<int>(x), static_cast<int>(y)};
      obstacles_potentials_map_.addPotentialField(PFRadialPotentialField(pf::PF_TYPE_REPEL, tile, pf::OBSTACLES));
    }
  }
}

int PFSimulator::addAgent(TilePos tile, Vec2 screen_position, int area) {
  const int id = agent_id_cursor_++;
  // Built in place because agents cannot be copied. Map nodes do not move, so the addresses handed
  // out stay valid as other agents come and go.
  PFAgent& added = agents_list_.try_emplace(id, id, tile, screen_position, area).first->second;
  added.addStaticPotenialsMap(obstacles_potentials_map_);
  agents_potentials_map_.addPotentialField(added);
  added.addDynamicPotenialsMap(agents_potentials_map_);
  added.createBehaviorMap(obstacles().size());
  return id;
}

void PFSimulator::removeAgent(int id) {
  if (!agents_list_.contains(id)) return;
  // Unregistered before the erase destroys the field. Agents that targeted this one keep their
  // pull towards the last position given.
  agents_potentials_map_.removePotentialField(agent(id));
  agents_list_.erase(id);
}

void PFSimulator::setAgentTarget(int id, int target_id, int distance) {
  if (!agents_list_.contains(id) || !agents_list_.contains(target_id)) return;
  // The id comes first, since setTargetPosition() returns early without a positive one. The
  // target's own area sizes the fields.
  agent(id).setTargetId(target_id);
  agent(id).setTargetPosition(agent(target_id).getPosition(), distance, agent(target_id).area());
}

// Only shifts the pull of an agent that already has a target: before setAgentTarget(), or after
// setAgentNoTarget(), it changes nothing.
void PFSimulator::setAgentTargetPosition(int id, TilePos position, int distance, int area) {
  if (agents_list_.contains(id)) agent(id).setTargetPosition(position, distance, area);
}

void PFSimulator::drawAgentDebugNode(int id, const pf::TileVisitor& draw) {
  // Trails serve as the sign of having walked; trimming them all stops the drawing until the next
  // one is laid.
  if (agents_list_.contains(id) && agent(id).hasTrails()) agent(id).drawDebugNode(draw);
}

}  // namespace tarvo
