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

TileExtent sizeOf(const std::vector<std::vector<bool>>& grid) {
  return {static_cast<int>(grid.size()), grid.empty() ? 0 : static_cast<int>(grid.front().size())};
}

}  // namespace

void PFMapList::add(const PFPotentialsMap& map) {
  if (map.size() != size_) {
    throw std::invalid_argument("All potentials maps should have the same tilesWidth and tilesHeight!");
  }
  entries_.push_back({&map});
}

void PFMapList::enable(size_t index, bool enabled) {
  if (index < entries_.size()) entries_[index].enabled = enabled;
}

int PFMapList::sum(TilePos tile) const {
  int sum = 0;
  for (const auto& [map, enabled] : entries_) sum += enabled ? map->getPotential(tile) : 0;
  return sum;
}

PFAgent::PFAgent(TileExtent map_size, TilePos tile, Vec2 screen_position, int area)
    : PFRectPotentialField(pf::PF_TYPE_REPEL, tile, pf::AGENT, {area, area}),
      map_size_(map_size),
      area_(area),
      screen_pos_(screen_position),
      static_maps_(map_size),
      dynamic_maps_(map_size),
      follow_target_(pf::PF_TYPE_ATTRACT, tile, {}, ONE_TILE),
      keep_distance_(pf::PF_TYPE_REPEL, tile, {}, ONE_TILE) {}

void PFAgent::setNoTarget() {
  target_id_ = 0;
  follow_target_.setData({}, ONE_TILE);
  keep_distance_.setData({}, ONE_TILE);
}

void PFAgent::setTargetPosition(TilePos position, int distance, int area) {
  if (target_id_ <= 0) return;
  setFollowTarget(position, area);
  setKeepDistance(position, distance, area);
}

void PFAgent::setFollowTarget(TilePos position, int area) {
  const int whole_map = (pf::FOLLOW_TARGET_GRADATION + 1) * std::max(map_size_.width, map_size_.height);
  follow_target_.setData({whole_map, pf::FOLLOW_TARGET_GRADATION}, {area, area});
  follow_target_.setPosition(position);
}

void PFAgent::setKeepDistance(TilePos position, int distance, int area) {
  const int tiles = std::max(distance, 1);
  keep_distance_.setData({pf::KEEP_DISTANCE_POTENTIAL, (pf::KEEP_DISTANCE_POTENTIAL + tiles - 1) / tiles},
                         {area, area});
  keep_distance_.setPosition(position);
}

void PFAgent::setTrailLength(int length) {
  trimTrails(length);
  trail_max_len_ = length;
}

void PFAgent::trimTrails(int length) {
  while (hasTrails() && std::ssize(trails_) > length) trails_.pop_front();
}

int PFAgent::trailsPotentialsSum(TilePos tile) const {
  int sum = 0;
  for (const PFRectPotentialField& trail : trails_) sum += trail.getLocalPotential(tile);
  return sum;
}

int PFAgent::behaviorPotentialsSum(TilePos tile) const {
  return follow_target_.getLocalPotential(tile) + keep_distance_.getLocalPotential(tile);
}

double PFAgent::totalPotential(TilePos tile) const {
  return static_maps_.sum(tile) + dynamic_maps_.sum(tile) - self_potenial_mult_ * getLocalPotential(tile) +
         trailsPotentialsSum(tile) + behaviorPotentialsSum(tile);
}

void PFAgent::nextPosition(Camp camp, double time_step, Size tile_size) {
  if (max_speed_ == 0 && dynamic_maps_.sum(getPosition()) < pf::AGENT_OVERLAPPED_POTENTIAL) return;
  const TilePos step = downhillStep(camp);
  layTrail(camp);
  screen_pos_ += utils::tileDirection2screenDirection(step.x, step.y).value_or(Vec2{}) * speed_ * time_step;
  setPosition(utils::coordScreenToTile1(screen_pos_, map_size_, tile_size));
}

TilePos PFAgent::downhillStep(Camp camp) const {
  TilePos best_step;
  double lowest = totalPotential(getPosition());
  for (const TilePos forwards : DIRECTION_ORDER) {
    const TilePos step = camp == CAMP_PLAYER ? forwards : TilePos{-forwards.x, -forwards.y};
    if (!map_size_.contains(getPosition() + step)) continue;
    if (const double potential = totalPotential(getPosition() + step); potential < lowest) {
      lowest = potential;
      best_step = step;
    }
  }
  return best_step;
}

void PFAgent::layTrail(Camp camp) {
  trimTrails(trail_max_len_ - 1);
  if (hasTrails() && trails_.back().getPosition() == getPosition()) return;
  trails_.emplace_back(pf::PF_TYPE_REPEL, getPosition(), pf::TRAIL, TileExtent{area_, area_});
  trails_.back().setDisableMask(DISABLE_MASK[camp]);
}

PFSimulator::PFSimulator(const std::vector<std::vector<bool>>& grid, Size tile_size)
    : tile_size_(tile_size), obstacles_potentials_map_(sizeOf(grid)), agents_potentials_map_(sizeOf(grid)) {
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
  PFAgent& added = agents_list_.try_emplace(id, obstacles().size(), tile, screen_position, area).first->second;
  added.staticMaps().add(obstacles_potentials_map_);
  added.dynamicMaps().add(agents_potentials_map_);
  agents_potentials_map_.addPotentialField(added);
  return id;
}

void PFSimulator::removeAgent(int id) {
  if (!agents_list_.contains(id)) return;
  agents_potentials_map_.removePotentialField(agent(id));
  agents_list_.erase(id);
}

void PFSimulator::setAgentTarget(int id, int target_id, int distance) {
  if (!agents_list_.contains(id) || !agents_list_.contains(target_id)) return;
  agent(id).setTargetId(target_id);
  agent(id).setTargetPosition(agent(target_id).getPosition(), distance, agent(target_id).area());
}

void PFSimulator::setAgentTargetPosition(int id, TilePos position, int distance, int area) {
  if (agents_list_.contains(id)) agent(id).setTargetPosition(position, distance, area);
}

void PFSimulator::drawAgentDebugNode(int id, const pf::TileVisitor& draw) {
  if (!agents_list_.contains(id) || !agent(id).hasTrails() || !agent(id).dynamicMaps().isEnabled(0)) return;
  for (const PFPotentialField* field : agents_potentials_map_.fields()) field->forEachTile(obstacles().size(), draw);
}

}  // namespace tarvo
