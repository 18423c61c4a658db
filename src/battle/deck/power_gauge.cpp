#include "battle/deck/power_gauge.h"

#include <algorithm>

#include "config/tables/battle_param_config.h"

namespace tarvo {

PowerGauge::PowerGauge(const BattleParamRow& row, int power, bool regenerates)
    : phase_length_(row.power_change_interval), power_(std::clamp(power, 0, row.power_limit)), limit_(row.power_limit) {
  if (!regenerates) return;
  // The two columns are read apart: an empty one drops only its own entry, and the phases are the low-power ones.
  std::vector<double> high_power;
  for (size_t column = 0; column < row.power_grow.size(); ++column) {
    const double low = row.power_grow[column] / 1000.0;
    if (low > 0) {
      if (!phases_.empty() && low != phases_.back().low_power) fast_phase_ = column;
      phases_.push_back({.low_power = low, .high_power = 0});
    }
    if (row.high_power_grow[column] > 0) high_power.push_back(row.high_power_grow[column] / 1000.0);
  }
  for (size_t phase = 0; phase < phases_.size(); ++phase) {
    // A shorter high-power list holds its last interval; without any, points come as fast when high.
    phases_[phase].high_power =
        high_power.empty() ? phases_[phase].low_power : high_power[std::min(phase, high_power.size() - 1)];
  }
  // The first point comes at the rate for the power that the battle opens with, as every later one does.
  if (!phases_.empty())
    power_time_ = power_grow_time_ = power_ >= HIGH_POWER_DEF ? phases_.front().high_power : phases_.front().low_power;
}

void PowerGauge::add(int amount) {
  const bool was_high = power_ >= HIGH_POWER_DEF;
  power_ = std::clamp(power_ + amount, 0, limit_);
  if (phases_.empty()) return;
  const Phase& phase = phases_[phase_];
  const bool high = power_ >= HIGH_POWER_DEF;
  if (was_high && !high) power_time_ = power_time_ * phase.low_power / phase.high_power;
  power_grow_time_ = (high ? phase.high_power : phase.low_power) / accelerate_ratio_;
}

bool PowerGauge::advancePhase(double dt) {
  elapsed_ += dt;
  const size_t next = phase_ + 1;
  if (next >= phases_.size() || elapsed_ <= static_cast<double>(next) * phase_length_) return false;
  phase_ = next;
  if (phase_ == fast_phase_) in_high_speed_energy_ = true;
  return phase_ == fast_phase_;
}

bool PowerGauge::earn(double dt) {
  if (phases_.empty() || full() || (power_time_ -= dt) > 0) return false;
  add(1);
  power_time_ += power_grow_time_;  // the overshoot carries over, so the rate does not depend on the tick
  return true;
}

}  // namespace tarvo
