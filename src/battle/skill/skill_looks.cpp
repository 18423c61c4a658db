// The effects, sounds and titles of a skill.
#include "battle/skill/skill_kit.h"

namespace tarvo {

// Headless, nobody draws, and the observer would answer NO_EFFECT: the hot paths do not ask it.
EffectId Skill::showEffect(std::string_view name, const BattleUnit& unit, std::optional<Direction> direction) const {
  if (name.empty() || !engine_.runWithScene()) return NO_EFFECT;
  return engine_.observer().playEffect({.name = name, .unit = &unit, .direction = direction});
}

void Skill::showEffectOnArrival(std::string_view name, BattleUnit& unit, std::optional<Direction> direction) const {
  if (name.empty() || !engine_.runWithScene()) return;
  if (engine_.observer().hasFigure(unit)) {
    showEffect(name, unit, direction);
  } else {
    unit.actor_effects.emplace_back(name);
  }
}

EffectId Skill::showEffectAt(std::string_view name, Vec2 stage_point) const {
  if (name.empty() || !engine_.runWithScene()) return NO_EFFECT;
  return engine_.observer().playEffect({.name = name, .position = stage_point});
}

EffectId Skill::showLaunchEffect(std::string_view name, std::optional<Direction> direction) const {
  if (!caster_.isMagic() || name.empty() || !engine_.runWithScene()) return showEffect(name, caster_, direction);
  return engine_.observer().playEffect(
      {.name = name, .direction = direction.value_or(caster_.direction), .position = caster_.position});
}

void Skill::removeEffect(EffectId& effect) const {
  if (effect != NO_EFFECT) engine_.observer().removeEffect(std::exchange(effect, NO_EFFECT));
}

void Skill::playSound(std::string_view file) const {
  if (!file.empty() && engine_.runWithScene()) engine_.observer().playSound(file);
}

void Skill::showTitle(const BattleUnit& unit) const {
  popup(unit, {.style = Popup::SKILL_TITLE, .text = info().skill_name});
}

void Skill::shakeView() const {
  if (engine_.runWithScene() && info().shake > 0) engine_.observer().shake(info().shake);
}

// The looks of a cast's steps. Headless, each would find that nothing is drawn or played only after reading the row's
// names, a few cache lines of the row at each cast and hit: they ask first.

EffectId Skill::playLaunchEffect(std::optional<Direction> direction) {
  if (!engine_.runWithScene()) return NO_EFFECT;
  return showLaunchEffect(info().launch_effect, direction);
}

EffectId Skill::playAttackEffect() {
  if (!engine_.runWithScene()) return NO_EFFECT;
  playSound(info().attack_voice);
  return showEffect(info().attack_effect, caster_);
}

void Skill::playAttackPointEffect() const {
  if (!engine_.runWithScene()) return;
  showEffect(info().attack_point_effect, caster_);
  playSound(info().attack_point_voice);
}

void Skill::playTargetEffects() const {
  if (!engine_.runWithScene()) return;
  for (const BattleUnit* unit : target_list) showEffect(info().attack_point_target_effect, *unit);
}

void Skill::playImpactEffect(BattleUnit& unit, std::string_view effect) {
  if (!engine_.runWithScene()) return;
  showEffectOnArrival(effect.empty() ? info().impact_effect : effect, unit, caster_.direction);
  playSound(info().impact_voice);
}

}  // namespace tarvo
