// Agents that keep clear of each other on an empty plane, with no battle around them: what a developer's scene needs
// to try the avoidance by itself. The physics builds it; a screen holds it through this interface alone.
#pragma once

#include <memory>

#include "base/geometry.h"

namespace tarvo {

struct AgentSettings {
  double neighbor_dist = 15;  // how far from its rim the agent notices the rims of others
  int max_neighbors = 10;
  double time_horizon = 0.125;  // seconds for which a chosen velocity keeps clear of other agents
  double time_horizon_obstacle = 0.5;
  double radius = 0;
  double max_speed = 0;
  Vec2 velocity;
};

// Agents count from 0 and a number is never reused; a removed agent keeps its last values.
class AvoidancePlayground {
 public:
  struct Look {
    Vec2 position;
    Vec2 velocity;
    Vec2 wish;  // the velocity it prefers
    double radius = 0;
  };

  virtual ~AvoidancePlayground() = default;

  virtual int addAgent(Vec2 position, const AgentSettings& settings) = 0;
  virtual void removeAgent(int agent) = 0;
  virtual void setWish(int agent, Vec2 velocity) = 0;
  virtual void setMaxSpeed(int agent, double speed) = 0;
  virtual void setNeighborDist(int agent, double distance) = 0;
  virtual Look look(int agent) const = 0;
  // Moves every agent by one step of the playground's time.
  virtual void step() = 0;
};

std::unique_ptr<AvoidancePlayground> makeAvoidancePlayground(double time_step);

}  // namespace tarvo
