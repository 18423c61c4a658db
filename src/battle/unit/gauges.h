// A unit's two gauges: the ultimate's energy, which builds up only once its skills ask for it, and the boss's fury.
// Both are full at 100. The unit keeps them and starts them afresh at each birth; others read them, and change
// them only through these operations or the unit's own (`addEnergy`, `addFury`), which tell whoever draws it.
#pragma once

#include <algorithm>
#include <utility>

namespace tarvo {

class Gauges {
 public:
  static constexpr double FULL = 100;

  double energy() const { return energy_; }
  // Whether energy builds up at all: it does for an ultimate that is cast by its energy.
  bool gainsEnergy() const { return gains_energy_; }
  void startEnergy(double start) {
    gains_energy_ = true;
    energy_ = start;
  }
  // Adds, losses too, up to full. Gives what there was before.
  double addEnergy(double amount) { return std::exchange(energy_, std::min(FULL, energy_ + amount)); }
  // A skill's own charge or drain, which neither stops at full nor at nothing.
  void chargeEnergy(double amount) { energy_ += amount; }
  void spendEnergy() { energy_ = 0; }
  // What the last fight of a trial left it.
  void carryEnergy(double energy) { energy_ = energy; }
  // A robot burning its energy off.
  bool overloaded() const { return overloaded_; }
  void setOverloaded(bool overloaded) { overloaded_ = overloaded; }

  double fury() const { return fury_; }
  double addFury(double amount) { return std::exchange(fury_, std::min(FULL, fury_ + amount)); }
  void fillFury() { fury_ = FULL; }
  void spendFury() { fury_ = 0; }

 private:
  double energy_ = 0;
  bool gains_energy_ = false;
  bool overloaded_ = false;
  double fury_ = 0;
};

}  // namespace tarvo
