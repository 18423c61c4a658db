/*
 * Turns a buff row's number pairs and effect names into typed amounts, effects and flags once, at
 * construction. The flags are worked out last, because they read the lists of changes and control
 * effects filled before them. The row is held by reference and must outlive the rule.
 */
#include "battle/unit/buff_rule.h"

#include <algorithm>

#include "base/log.h"
#include "battle/core/battle_define.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/control_rules.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

// A pair with fewer than two numbers means no change; {2, 1500} gives 15% of the current value,
// while a mode other than 2 adds the value flat.
std::optional<BuffAmount> amountOf(const std::vector<double>& pair) {
  if (pair.size() < 2) return std::nullopt;
  return BuffAmount{.relative = pair[0] == 2, .value = pair[1]};
}

AuraGroup auraGroupOf(std::vector<int> group) {
  // Pads a short group with zeros, so that the three reads below stay in bounds.
  group.resize(3);
  return {static_cast<AuraKind>(group[0]), group[1], group[2]};
}

}  // namespace

BuffRule::BuffRule(const BuffDataRow& buff_row)
    : row(buff_row),
      hp(amountOf(row.properties[PROP_HP])),
      hp_gain_rate(amountOf(row.properties[PROP_HP_GAIN_RATE])),
      fury_grow(amountOf(row.fury_grow)),
      attack_speed(row.attack_speed),
      move_speed(row.move_speed),
      scale(row.scale),
      aura_group(auraGroupOf(row.aura_affected_group)),
      affected_range(std::max(0, row.affected_range) * PHYS_ATTACK_SCALE),
      affected_range_sq(utils::round(affected_range * affected_range)) {
  for (const PropertyField& field : PROPERTY_FIELD) {
    if (const auto amount = amountOf(row.properties[field.property])) changes.push_back({&field, *amount});
  }
  for (const std::string& name : row.control_effects) {
    if (const auto effect = controlEffectByName(name)) {
      control_effects.push_back(*effect);
    } else {
      // An unknown name is logged and dropped; if no other is left, the buff counts as having no
      // control effects below.
      logError("Buff {} has the unknown control effect \"{}\"", row.id, name);
    }
  }
  if (!row.mark.empty())
    mark = {row.mark, row.id, row.mark_arg1.number(), row.mark_arg2.number(), row.mark_arg2.text()};

  const auto holds_any = [this](std::span<const ControlEffect> effects) {
    return std::ranges::find_first_of(control_effects, effects) != control_effects.end();
  };
  const auto raises = [](const PropertyChange& change) { return change.amount.value > 0; };
  const auto lowers = [](const PropertyChange& change) { return change.amount.value < 0; };
  lowers_armour = amountOf(row.properties[PROP_ARM]).value_or(BuffAmount{}).value < 0;
  breaks_skill = holds_any(BREAK_SKILL_EFFECTS);
  // Not the opposite of `positive`: without control effects, a buff with changes of +500 and -300
  // is both.
  negative = breaks_skill || std::ranges::any_of(changes, lowers);
  positive = control_effects.empty() ? std::ranges::any_of(changes, raises) || row.mark == "immune_skill_damage"
                                     : holds_any(POSITIVE_EFFECTS) && !holds_any(NEGATIVE_EFFECTS);
}

}  // namespace tarvo
