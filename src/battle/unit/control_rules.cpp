/*
 * Answers which control effects another one brings along, one step at a time: FROZEN gives STUN,
 * and only a second call with STUN gives IMMOBLILIZE, DISARM and DISABLE_AI.
 */
#include "battle/unit/control_rules.h"

namespace tarvo {

std::span<const ControlEffect> includedEffects(ControlEffect effect) {
  using enum ControlEffect;
  // Static, because the returned span points into these arrays after the call.
  static constexpr std::array STUNNED{STUN};
  static constexpr std::array HELPLESS{IMMOBLILIZE, DISARM, DISABLE_AI};
  static constexpr std::array IMPRISONED{STUN, UNTARGETABLE, INVULNERABLE};
  static constexpr std::array ROOTED{STABLE, FIX, UNCONTROLLABLE};
  switch (effect) {
    case FROZEN:
    case STONE:
      return STUNNED;
    case STUN:
    case KNOCKUP:
      return HELPLESS;
    case IMPRISONMENT:
      return IMPRISONED;
    case BUILDING:
      return ROOTED;
    default:
      return {};
  }
}

}  // namespace tarvo
