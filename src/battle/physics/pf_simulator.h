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

// The maps that an agent feels, each of which can be switched off. They must outlive their place in the list.
class PFMapList {
 public:
  // Throws std::invalid_argument for a map whose size is not the agent's.
  void add(const PFPotentialsMap& map);
  void clear() { entries_.clear(); }
  void enable(size_t index, bool enabled);
  bool isEnabled(size_t index) const { return index < entries_.size() && entries_[index].enabled; }
  int sum(TilePos tile) const;

 private:
  friend class PFAgent;
  explicit PFMapList(TileExtent size) : size_(size) {}

  struct Entry {
    const PFPotentialsMap* map;
    bool enabled = true;
  };

  TileExtent size_;
  std::vector<Entry> entries_;
};

// An agent is itself a field, which the others avoid.
class PFAgent final : public PFRectPotentialField {
 public:
  static constexpr int DEFAULT_TRAIL_LENGTH = 5;

  // `area` is the side of the agent's square, in tiles.
  PFAgent(TileExtent map_size, TilePos tile, Vec2 screen_position, int area);

  int area() const { return area_; }
  Vec2 screenPosition() const { return screen_pos_; }
  void setSpeed(double speed) { speed_ = speed; }
  // With 0 the agent moves only to get off another's tile.
  void setMaxSpeed(double speed) { max_speed_ = speed; }
  // How much of the agent's own field is taken back out of the sum of its dynamic maps.
  void setSelfPotentialMult(double factor) { self_potenial_mult_ = factor; }
  PFMapList& staticMaps() { return static_maps_; }
  PFMapList& dynamicMaps() { return dynamic_maps_; }

  void setTargetId(int id) { target_id_ = id; }
  void setNoTarget();
  // Pulls the agent to within about `distance` tiles of a square; nothing while it has no target id.
  void setTargetPosition(TilePos position, int distance, int area);
  void setFollowTarget(TilePos position, int area);
  void setKeepDistance(TilePos position, int distance, int area);
  const PFRectPotentialField& getFollowPotential() const { return follow_target_; }
  const PFRectPotentialField& getKeepDistancePotential() const { return keep_distance_; }

  bool hasTrails() const { return !trails_.empty(); }
  void setTrailLength(int length);
  void trimTrails(int length);

  int trailsPotentialsSum(TilePos tile) const;
  int behaviorPotentialsSum(TilePos tile) const;
  double totalPotential(TilePos tile) const;

  // The camp decides which way ties go and which side of the trail is open.
  void nextPosition(Camp camp, double time_step, Size tile_size);

 private:
  TilePos downhillStep(Camp camp) const;
  void layTrail(Camp camp);

  TileExtent map_size_;
  int area_;
  Vec2 screen_pos_;
  double speed_ = 0;
  double max_speed_ = 0;
  double self_potenial_mult_ = 1;
  int target_id_ = 0;
  PFMapList static_maps_;
  PFMapList dynamic_maps_;
  PFRectPotentialField follow_target_;
  PFRectPotentialField keep_distance_;
  std::deque<PFRectPotentialField> trails_;  // oldest first
  int trail_max_len_ = DEFAULT_TRAIL_LENGTH;
};

// Ids count from 1 and are never reused. Removing, targeting and drawing ignore an unknown id; the other operations
// throw std::out_of_range.
class PFSimulator {
 public:
  // `grid[x][y]` is false for a blocked tile.
  PFSimulator(const std::vector<std::vector<bool>>& grid, Size tile_size);
  PFSimulator(const PFSimulator&) = delete;
  PFSimulator& operator=(const PFSimulator&) = delete;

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
  void nextAgentPosition(int id, Camp camp, double time_step) { agent(id).nextPosition(camp, time_step, tile_size_); }

  // Hands `draw` the tiles of the agents' fields as this agent feels them, once it has begun to walk.
  void drawAgentDebugNode(int id, const pf::TileVisitor& draw);

 private:
  Size tile_size_;
  PFStaticPotentialsMap obstacles_potentials_map_;
  PFDynamicPotentialsMap agents_potentials_map_;
  std::map<int, PFAgent> agents_list_;
  int agent_id_cursor_ = 1;
};

}  // namespace tarvo
