// Steering by potential fields: each agent heads for the neighbouring tile where obstacles, other agents, its own trail
// and its target add up to the least. Agents decide in tiles and move in screen positions. Battle units do not use
// it; they move on the physics plane.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/physics/potential_field.h"

namespace tarvo {

// An agent is itself a field, which the others avoid.
class PFAgent final : public PFRectPotentialField {
 public:
  static constexpr int DEFAULT_TRAIL_LENGTH = 5;

  // `area` is the side of the agent's square, in tiles.
  PFAgent(int id, TilePos tile, Vec2 screen_position, int area);
  // The maps below point into the agent.
  PFAgent(const PFAgent&) = delete;
  PFAgent& operator=(const PFAgent&) = delete;

  int id() const { return id_; }
  int area() const { return area_; }
  Vec2 screenPosition() const { return screen_pos_; }
  void setSpeed(double speed) { speed_ = speed; }
  // With 0 the agent moves only to get off another's tile.
  void setMaxSpeed(double speed) { max_speed_ = speed; }
  // How much of the agent's own field is taken back out of the sum of its dynamic maps.
  void setSelfPotentialMult(double factor) { self_potenial_mult_ = factor; }

  // The maps that the agent feels, each of which can be switched off by its place in the list. They must outlive
  // their place there, and all have the size of the first: another size throws std::invalid_argument.
  void addStaticPotenialsMap(const PFPotentialsMap& map) { addMap(static_potentials_maps_, map); }
  void addDynamicPotenialsMap(const PFPotentialsMap& map) { addMap(dynamic_potentials_maps_, map); }
  void removeAllStaticPotentialsMaps() { static_potentials_maps_.clear(); }
  void removeAllDynamicPotentialsMaps() { dynamic_potentials_maps_.clear(); }
  void enableStaticPotentialMap(size_t index, bool enabled) { enable(static_potentials_maps_, index, enabled); }
  void enableDynamicPotentialMap(size_t index, bool enabled) { enable(dynamic_potentials_maps_, index, enabled); }
  bool isStaticPotentialMapEnabled(size_t index) const { return isEnabled(static_potentials_maps_, index); }
  bool isDynamicPotentialMapEnabled(size_t index) const { return isEnabled(dynamic_potentials_maps_, index); }
  // Makes the fields that draw the agent to its target, and the map of its trail, on a map of that size.
  void createBehaviorMap(TileExtent map_size);

  void setTargetId(int id) { target_id_ = id; }
  void setNoTarget();
  // Pulls the agent to within about `distance` tiles of a square; nothing while it has no target id.
  void setTargetPosition(TilePos position, int distance, int area);
  void setFollowTarget(TilePos position, int area);
  void setKeepDistance(TilePos position, int distance, int area);
  const PFRectPotentialField& getFollowPotential() const { return followTargetPotential_; }
  const PFRectPotentialField& getKeepDistancePotential() const { return keepDistancePotential_; }

  bool hasTrails() const { return !trails_.empty(); }
  void setTrailLength(int length);
  // A negative length removes every trail.
  void trimTrails(int length);

  // The agent's own field.
  int getPotential(TilePos tile) const { return getLocalPotential(tile); }
  int staticPotentialsSum(TilePos tile) const { return sum(static_potentials_maps_, tile); }
  int dynamicPotentialsSum(TilePos tile) const { return sum(dynamic_potentials_maps_, tile); }
  int trailsPotentialsSum(TilePos tile) const { return trails_map_.getPotential(tile); }
  int behaviorPotentialsSum(TilePos tile) const { return behavior_map_.getPotential(tile); }
  double totalPotential(TilePos tile) const;

  // The camp decides which way ties go and which side of the trail is open.
  void nextPosition(Camp camp, double time_step, Size tile_size);
  // Hands `draw` the fields of the named dynamic maps that the agent feels.
  void drawDebugNode(const pf::TileVisitor& draw) const;

 private:
  struct MapEntry {
    const PFPotentialsMap* map;
    bool enable = true;
  };
  using MapList = std::vector<MapEntry>;

  void addMap(MapList& list, const PFPotentialsMap& map);
  static void enable(MapList& list, size_t index, bool enabled);
  static bool isEnabled(const MapList& list, size_t index) { return index < list.size() && list[index].enable; }
  static int sum(const MapList& list, TilePos tile);
  TileExtent mapSize() const { return {map_tile_width_, map_tile_height_}; }
  TilePos downhillStep(Camp camp) const;
  void layTrail(Camp camp);
  void dropOldestTrail();

  int id_;
  int area_;
  Vec2 screen_pos_;
  double speed_ = 0;
  double max_speed_ = 0;
  double self_potenial_mult_ = 1;
  int target_id_ = 0;
  int map_tile_width_ = 0;  // both 0 until the first map
  int map_tile_height_ = 0;
  MapList static_potentials_maps_;
  MapList dynamic_potentials_maps_;
  PFRectPotentialField followTargetPotential_;
  PFRectPotentialField keepDistancePotential_;
  PFDynamicPotentialsMap behavior_map_{{}};
  std::deque<PFRectPotentialField> trails_;  // oldest first; a deque keeps them in place for `trails_map_`
  PFDynamicPotentialsMap trails_map_{{}};
  int trail_max_len_ = DEFAULT_TRAIL_LENGTH;
};

// Ids count from 1 and are never reused. Removing, targeting and drawing ignore an unknown id; the other operations
// throw std::out_of_range.
class PFSimulator {
 public:
  // Empty until it is given a grid.
  PFSimulator() = default;
  PFSimulator(const std::vector<std::vector<bool>>& grid, Size tile_size) { initialize(grid, tile_size); }
  PFSimulator(const PFSimulator&) = delete;
  PFSimulator& operator=(const PFSimulator&) = delete;

  // `grid[x][y]` is false for a blocked tile. An empty grid leaves the simulator empty; once it has a grid, it keeps
  // it.
  void initialize(const std::vector<std::vector<bool>>& grid, Size tile_size);

  int addAgent(TilePos tile, Vec2 screen_position, int area);
  void removeAgent(int id);
  PFAgent& agent(int id) { return agents_list_.at(id); }
  const PFStaticPotentialsMap& obstacles() const { return obstacles_potentials_map_; }

  // The pull stays where the target is now: call again as it moves.
  void setAgentTarget(int id, int target_id, int distance);
  void setAgentTargetPosition(int id, TilePos position, int distance, int area);
  void setAgentNoTarget(int id) { agent(id).setNoTarget(); }
  void setAgentSpeed(int id, double speed) { agent(id).setSpeed(speed); }
  void setAgentMaxSpeed(int id, double speed) { agent(id).setMaxSpeed(speed); }
  void setAgentTilePosition(int id, TilePos tile) { agent(id).setPosition(tile); }
  TilePos getAgentTilePosition(int id) const { return agents_list_.at(id).getPosition(); }
  Vec2 getAgentScreenPosition(int id) const { return agents_list_.at(id).screenPosition(); }
  void nextAgentPosition(int id, Camp camp, double time_step) {
    agent(id).nextPosition(camp, time_step, {a_tile_width_, a_tile_height_});
  }

  // Hands `draw` the tiles of the agents' fields as this agent feels them, once it has begun to walk.
  void drawAgentDebugNode(int id, const pf::TileVisitor& draw);

 private:
  double a_tile_width_ = 0;  // in pixels
  double a_tile_height_ = 0;
  int map_tile_width_ = 0;  // in tiles
  int map_tile_height_ = 0;
  PFStaticPotentialsMap obstacles_potentials_map_{{}};
  PFDynamicPotentialsMap agents_potentials_map_{{}};
  std::map<int, PFAgent> agents_list_;
  int agent_id_cursor_ = 1;
};

}  // namespace tarvo
