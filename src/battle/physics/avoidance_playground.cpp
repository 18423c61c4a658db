// The playground is the battle's own avoidance, seen through the few calls that a scene makes.
#include "battle/core/avoidance_playground.h"

#include "battle/physics/avoidance_simulator.h"

namespace tarvo {
namespace {

// Hands each call on to one simulator that it owns, so agent numbers are the simulator's own and
// stay valid as others leave. The setters move nobody: positions change only in `step`.
class SimulatorPlayground final : public AvoidancePlayground {
 public:
  explicit SimulatorPlayground(double time_step) : simulator_(time_step) {}

  // The neighbour limit in `settings` is clamped to 0 through 10, so 25 is kept as 10.
  int addAgent(Vec2 position, const AgentSettings& settings) override {
    return simulator_.addAgent(position, settings);
  }
  void removeAgent(int agent) override { simulator_.removeAgent(agent); }
  void setWish(int agent, Vec2 velocity) override { simulator_.setAgentPrefVelocity(agent, velocity); }
  // At zero or below the agent stands whatever its wish, yet others still keep clear of it.
  void setMaxSpeed(int agent, double speed) override { simulator_.setAgentMaxSpeed(agent, speed); }
  void setNeighborDist(int agent, double distance) override { simulator_.setAgentNeighborDist(agent, distance); }
  // Removal zeroes the velocity, while position, wish and radius keep their last values.
  Look look(int agent) const override {
    return {.position = simulator_.getAgentPosition(agent),
            .velocity = simulator_.getAgentVelocity(agent),
            .wish = simulator_.getAgentPrefVelocity(agent),
            .radius = simulator_.getAgentRadius(agent)};
  }
  void step() override { simulator_.doStep(); }

 private:
  AvoidanceSimulator simulator_;
};

}  // namespace

std::unique_ptr<AvoidancePlayground> makeAvoidancePlayground(double time_step) {
  return std::make_unique<SimulatorPlayground>(time_step);
}

}  // namespace tarvo
