// Skills that reshape their damage before the target's defence sees it.
#include "base/numbers.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

using Formula = double (*)(const Skill& skill, const BattleUnit& target, double damage);

// The formula is a template argument, so each one yields a distinct class without state of its
// own. Whatever varies between skills is read through the const skill passed in.
template <Formula FORMULA>
class Reshaped final : public Skill {
  using Skill::Skill;

  // Returns the whole damage that replaces the incoming figure, not an amount to add, so a formula
  // that does not apply must hand back `damage` itself.
  double extraDamage(double damage, const Exchange& exchange) override {
    return FORMULA(*this, exchange.target, damage);
  }
};

double share(const Skill& skill) { return percent(skill.data().arg2); }

// Grows linearly on the original damage: with a share of 0.2, index 0 leaves 100 as it is and
// index 3 makes it 160.
double risesWithEachBlow(const Skill& skill, const BattleUnit&, double damage) {
  return damage * (1 + skill.next_event_idx * share(skill));
}

// Falls to the share at the skill's range from the centre of its area. Without an area or a range there is no fall.
double fallsWithDistance(const Skill& skill, const BattleUnit& target, double damage) {
  if (!skill.hasArea() || skill.max_range <= 0) return damage;
  // Capped at the range, so a target further out still takes the full share and never less. With
  // damage 100, share 0.4 and range 200, a distance of 100 gives 70.
  const double distance =
      std::min(utils::round(utils::vectorDistance(skill.take_effect_center, target.phys_position)), skill.max_range);
  return utils::round(damage - (damage - damage * share(skill)) / skill.max_range * distance);
}

double risesWithDeathWhispers(const Skill& skill, const BattleUnit&, double damage) {
  const auto whispers = [](const BattleUnit& hero) { return hero.hasDeathWhisper(); };
  // Compounds, since each pass works on the raised damage: two heroes at a share of 0.1 turn 100
  // into 121, not 120.
  for (int n = countHeroes(skill.engine(), skill.camp, whispers); n > 0; --n) damage += damage * share(skill);
  return damage;
}

double risesWithTargetHealth(const Skill& skill, const BattleUnit& target, double damage) {
  return damage + (1 + target.hpRatio() * skill.data().arg2.number()) * damage;
}

// Exactly half health still earns the bonus.
double moreToTheHealthy(const Skill& skill, const BattleUnit& target, double damage) {
  return target.health.hp() >= target.health.limit() / 2 ? damage + damage * share(skill) : damage;
}

double moreToTheUndead(const Skill& skill, const BattleUnit& target, double damage) {
  return target.race == RACE_UNDEAD ? damage + damage * share(skill) : damage;
}

double risesWithOwnWounds(const Skill& skill, const BattleUnit&, double damage) {
  const BattleUnit& caster = skill.caster();
  // Health above the original limit counts as no wounds; without the clamp it would reduce the
  // damage.
  return damage +
         damage * ratio(std::max(0.0, caster.health.originLimit() - caster.health.hp()), caster.health.originLimit());
}

// The addition does not depend on the incoming damage, so even a hit of 0 gains it.
double plusShareOfTarget(const Skill& skill, const BattleUnit& target, double damage) {
  return damage + target.health.originLimit() * share(skill);
}

class RandomDamage final : public Skill {
  using Skill::Skill;

  double extraDamage(double damage, const Exchange&) override {
    // Both bounds are needed for a draw; with fewer the damage passes unchanged.
    if (percentages_.size() < 2) return damage;
    return damage * random().between(truncateTo(percentages_[0]), truncateTo(percentages_[1])) / 100;
  }

  const std::vector<double> percentages_ = data().arg2.numbers();  // lowest and highest
};

constexpr std::array CLASSES{
    skillClass<Reshaped<risesWithEachBlow>>("DamageUpgradeByTimes"),
    skillClass<Reshaped<fallsWithDistance>>("DampingDamage"),
    skillClass<Reshaped<risesWithDeathWhispers>>("ExtraDamageBaseonDeathWhisper"),
    skillClass<Reshaped<risesWithTargetHealth>>("ExtraDamageByHp"),
    skillClass<Reshaped<moreToTheHealthy>>("ExtraDamageToHalfHpUpper"),
    skillClass<Reshaped<moreToTheUndead>>("ExtraDamageToUndead"),
    skillClass<Reshaped<risesWithOwnWounds>>("MoreDamageByTargetHpLost"),
    skillClass<Reshaped<plusShareOfTarget>>("TrueDamageByTargetHp"),
    skillClass<RandomDamage>("RandomDamage"),
};

}  // namespace

// The span stays valid because the array has static storage.
std::span<const SkillClass> skills::damage_modifiers() { return CLASSES; }

}  // namespace tarvo
