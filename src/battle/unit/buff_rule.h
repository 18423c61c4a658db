// A row of the buff table with its names resolved, so that running buffs compare no texts. The buff factory makes one
// per row and battle.
#pragma once

#include <optional>
#include <vector>

#include "battle/unit/property.h"
#include "battle/unit/status.h"
#include "config/battle_codes.h"

namespace tarvo {

struct BuffDataRow;

// A {mode, value} pair of the buff table.
struct BuffAmount {
  bool relative = false;  // the value is in ten-thousandths of what it changes
  double value = 0;
};

struct PropertyChange {
  const PropertyField* field = nullptr;
  BuffAmount amount;
};

// Whom an aura reaches.
struct AuraGroup {
  AuraKind kind = {};
  int first = 0;   // a race, an occupation or the lowest cost
  int second = 0;  // the highest cost
};

struct BuffRule {
  explicit BuffRule(const BuffDataRow& buff_row);

  const BuffDataRow& row;
  std::vector<PropertyChange> changes;  // in the order of the property list
  std::optional<BuffAmount> hp;
  std::optional<BuffAmount> hp_gain_rate;
  std::optional<BuffAmount> fury_grow;
  double attack_speed;  // ten-thousandths
  double move_speed;
  double scale;
  std::vector<ControlEffect> control_effects;
  std::optional<MarkRecord> mark;
  AuraGroup aura_group;
  double affected_range;  // on the plane; 0: no limit, and no periodic pass
  double affected_range_sq;
  bool lowers_armour = false;
  bool breaks_skill = false;
  bool negative = false;
  bool positive = false;
};

}  // namespace tarvo
