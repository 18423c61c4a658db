// A camp's power and its regeneration: faster while power is low, and faster in the later phases of a battle.
#pragma once

#include <cstddef>
#include <vector>

namespace tarvo {

struct BattleParamRow;

class PowerGauge {
 public:
  static constexpr int HIGH_POWER_DEF = 4;  // from this much power on, points come at the slow rate

  PowerGauge() = default;
  PowerGauge(const BattleParamRow& row, int power, bool regenerates);

  // Keeps the power between 0 and its limit.
  void add(int amount);
  // Counts battle time. True on the tick on which the fast phase begins.
  bool advancePhase(double dt);
  // Counts down to the next point. True when one was gained.
  bool earn(double dt);
  // Divides every interval from the next change of power on.
  void setAccelerate(double ratio) { accelerate_ratio_ = ratio; }

  int power() const { return power_; }
  int limit() const { return limit_; }
  bool full() const { return power_ >= limit_; }
  double powerTime() const { return power_time_; }           // seconds to the next point
  double powerGrowTime() const { return power_grow_time_; }  // seconds that point takes in all
  bool inHighSpeedEnergy() const { return in_high_speed_energy_; }

 private:
  // Seconds per point.
  struct Phase {
    double low_power;
    double high_power;
  };

  // What every tick reads comes first, on 56 bytes: the phase's clock, and the countdown to the next point.
  double elapsed_ = 0;
  double phase_length_ = 0;
  int power_ = 0;
  int limit_ = 0;
  double power_time_ = 0;
  std::size_t phase_ = 0;
  std::vector<Phase> phases_;  // empty in modes without regeneration
  std::size_t fast_phase_ = 3;
  double power_grow_time_ = 0;
  double accelerate_ratio_ = 1;
  bool in_high_speed_energy_ = false;
};

}  // namespace tarvo
