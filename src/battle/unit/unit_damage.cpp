// How much a hit is worth: the property snapshot, the attacker's bonuses, then dodge, armour and the critical roll.
#include <fmt/format.h>

#include <algorithm>

#include "base/mdebug.h"
#include "battle/core/battle_random.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_registry.h"
#include "config/constants.h"

namespace tarvo {
namespace {

// With a crit rating of 800 against a resistance of 100, the counter is 8 * 100 = 800, so contest
// gives 5000, an even chance.
constexpr double CRIT_RESIST_WEIGHT = 8;  // one point of resistance cancels this many of the rating

// A negative second argument lowers the value, which is how armour break is applied: raised(200,
// -2500) is 150, and raised(200, 2500) is 250.
double raised(double value, double ten_thousandths) { return value * (1 + ten_thousandths / 10000); }

// The ten-thousandths that `rating` wins against `counter`. Without any rating it never wins.
double contest(double rating, double counter) {
  // 300 against 100 gives 7500. A negative counter counts as 0, so a positive rating then wins the
  // full 10000 and no more; testing the rating first also keeps 0 / 0 out.
  return rating > 0 ? rating / (rating + std::max(counter, 0.0)) * 10000 : 0;
}

// Power 100 against armour 50 lets two thirds of the value through. Negative armour makes the
// quotient exceed 1, so it raises the value; the test leaves the value as it is when the sum is
// zero or below, where the quotient would be meaningless.
double afterArmour(double value, double power, double armour) {
  return power + armour > 0 ? value * power / (power + armour) : value;
}

// A unit that is also petrified, frozen or imprisoned does not count, so the stun bonus in
// extraDamage is not paid on top of those stronger holds.
bool isPlainlyStunned(const BattleUnit& unit) {
  using enum ControlEffect;
  return unit.has(STUN) && !unit.buff_effects.hasAny(STONE, FROZEN, IMPRISONMENT);
}

// The rolls of one hit, in the order they must be drawn.
struct Duel {
  // The members are references, so a Duel must not outlive the call whose arguments it was made
  // from; calculateDamage keeps it as a local.
  const BattleUnit& attacker;
  const BattleUnit& target;
  const AttackProperties& attack;
  const DefenceProperties& defence;
  // One generator is shared by the rolls, so adding, dropping or swapping a roll changes the
  // outcome of the ones drawn after it.
  BattleRandom& random;
  bool tracing;  // the battle's `tracingHits()`: asking the switch itself costs a service lookup a hit

  bool dodgesBy(Mark dodge) const {
    const MarkRecord* mark = target.mark_list.find(dodge);
    // Without the mark nothing is drawn. With it, arg1 is the chance in ten-thousandths, the same
    // unit that contest returns.
    return mark && random.isHit(mark->arg1);
  }

  bool rollHit() const {
    const double chance =
        contest(raised(attack.hit, attack.extra_hit_ratio), raised(defence.dodge, defence.extra_dodge_ratio));
    // Rounded to a whole ten-thousandth first: a hit of 200 against a dodge of 100 gives 6666.67
    // and is rolled as 6667.
    return random.isHit(utils::round(chance));
  }

  bool rollIgnoreArmour() const {
    // Both rolls are stored before they are combined, so a win by ratio does not skip the roll by
    // mark. Folding them into one || expression would change how many draws a hit takes.
    const bool by_ratio = defence.ignore_arm_ratio > 0 && random.isHit(defence.ignore_arm_ratio);
    const MarkRecord* mark = attacker.mark_list.find(Mark::IGNORE_ARM_IN_LOW_HP);
    // arg1 is a share of the original limit, in ten-thousandths: with 3000 and a limit of 1000,
    // the attacker must have fewer than 300 hit points, and exactly 300 is not enough.
    const bool desperate = mark && attacker.health.hp() < attacker.health.originLimit() * mark->arg1 / 10000;
    const bool by_mark = desperate && random.isHit(mark->arg2);
    return by_ratio || by_mark;
  }

  // Armour is weighed against the attacker's unbuffed power.
  double physical(double value, bool normal_attack) const {
    // A break ratio of 2000 leaves 80% of the armour; the mark for normal attacks then cuts what
    // is left, so the two multiply rather than add up.
    double armour = raised(defence.arm, -attack.extra_arm_break_ratio);
    if (normal_attack) armour *= 1 - attacker.mark_list.ratio1(Mark::NORMAL_ATTACK_WITH_ARM_BREAK);
    return afterArmour(value, attacker.base_property.ad, armour);
  }

  double magical(double value) const {
    // Part of the armour counts as magic resistance. The ratio is a plain factor here, not
    // ten-thousandths: 50 armp and 200 arm at 0.25 give 100, and the break ratio then works on
    // that sum.
    const double resistance = defence.armp + defence.arm * target.defence.arm_to_armp_ratio;
    return afterArmour(value, attacker.base_property.ap, raised(resistance, -attack.extra_armp_break_ratio));
  }

  bool rollCrit() const {
    const double resist = defence.crit_resist + defence.armp * target.defence.armp_to_crit_resist_ratio;
    // Rolled before the two certain cases are looked at, so a crit by mark or by low health still
    // takes its draw and later rolls stay in step.
    const bool lucky = random.isHit(contest(raised(attack.crit_chance, attack.extra_crit_chance_ratio),
                                            CRIT_RESIST_WEIGHT * raised(resist, defence.extra_crit_resist_ratio)));
    return lucky || attacker.has(Mark::CRIT_MARK) ||
           target.health.hp() < target.health.originLimit() * attacker.offence.low_hp_level;
  }

  double critMultiplier() const {
    // The first bonus is in ten-thousandths and scales the multiplier, the second is a plain
    // number added afterwards: 1.5 raised by 2000 is 1.8, and 0.2 more makes 2.0.
    return raised(attack.crit_damage, attack.extra_crit_value_ratio) + attacker.offence.extra_crit_damage_ratio;
  }

  // Hands the result back untouched, so calculateDamage can return through it on a miss and on a
  // hit alike. The text is formatted only while tracing, and it includes the draw count, which
  // shows where two runs part.
  DamageResult traced(double value, DamageResult result) const {
    if (tracing) {
      mdebug::battle_calculate_trace(
          fmt::format("{} hits {} after {} draws: {} becomes {} (miss {}, crit {}, armour ignored {})",
                      attacker.getDebugDisplayName(), target.getDebugDisplayName(), random.draws(), value,
                      result.damage, result.miss, result.crit, result.ignore_arm));
    }
    return result;
  }
};

}  // namespace

// Returns a full copy with the unit's own extras added. Resistance goes through ownArmp instead of
// a plain addition, because lost health may raise it; an extra added here must also go into the
// attack and defence snapshots below.
PropertySet BattleUnit::getBaseProperty() const {
  PropertySet snapshot = buffedProperties();
  snapshot.ad += extra_ad;
  snapshot.ap += extra_ap;
  snapshot.arm += extra_arm;
  snapshot.armp = ownArmp(snapshot.armp);
  return snapshot;
}

// The same values as getBaseProperty gives them, read from the kept properties in place.
AttackProperties BattleUnit::getAttackProperties() const {
  // Must stay in scope for as long as `buffed` is read, since that reference can point into it.
  std::optional<PropertySet> scratch;
  const PropertySet& buffed = buffedProperties(scratch);
  return {.ad = buffed.ad + extra_ad,
          .ap = buffed.ap + extra_ap,
          .arm = buffed.arm + extra_arm,
          .armp = ownArmp(buffed.armp),
          .hit = buffed.hit,
          .crit_chance = buffed.crit_chance,
          .crit_damage = buffed.crit_damage,
          .suck_blood = buffed.suck_blood,
          .extra_final_damage_ratio = buffed.extra_final_damage_ratio,
          .extra_hit_ratio = buffed.extra_hit_ratio,
          .extra_crit_chance_ratio = buffed.extra_crit_chance_ratio,
          .extra_suck_blood_ratio = buffed.extra_suck_blood_ratio,
          .extra_crit_value_ratio = buffed.extra_crit_value_ratio,
          .extra_arm_break_ratio = buffed.extra_arm_break_ratio,
          .extra_armp_break_ratio = buffed.extra_armp_break_ratio,
          .comm_extra_hurt_ratio = buffed.comm_extra_hurt_ratio,
          .skill_extra_hurt_ratio = buffed.skill_extra_hurt_ratio};
}

// Shares extra_arm and ownArmp with the attack snapshot, so both sides of a hit see the same
// armour and resistance for one unit.
DefenceProperties BattleUnit::getDefenceProperties() const {
  std::optional<PropertySet> scratch;
  const PropertySet& buffed = buffedProperties(scratch);
  return {.dodge = buffed.dodge,
          .extra_dodge_ratio = buffed.extra_dodge_ratio,
          .ignore_arm_ratio = buffed.ignore_arm_ratio,
          .arm = buffed.arm + extra_arm,
          .armp = ownArmp(buffed.armp),
          .crit_resist = buffed.crit_resist,
          .extra_crit_resist_ratio = buffed.extra_crit_resist_ratio};
}

// With the rule open, the share of health lost is added as the same share of the base resistance:
// base 100 at 30% health adds 70. The clamp keeps a health ratio above 1 from taking resistance
// away.
double BattleUnit::ownArmp(double buffed_armp) const {
  const double armp = buffed_armp + extra_armp;
  return defence.lost_hp_to_armp_open ? armp + base_property.armp * std::max(0.0, 1 - hpRatio()) : armp;
}

// Steps run in a fixed order on a running value, so percentages compound: 100 with 0.2 and then
// 0.5 becomes 180, not 170. Flat additions in between are enlarged by the percentages after them
// but not by those before.
double BattleUnit::extraDamage(double value, const BattleUnit& victim) {
  const auto grow = [&value](bool applies, double by) {
    if (applies) value += value * by;
  };
  // The ratio is tested first, so the victim's buffs are searched only for an attacker that has
  // this bonus.
  grow(offence.break_armor_addition != 0 && victim.hasArmorBreakBuff(), offence.break_armor_addition);
  grow(isPlainlyStunned(victim), offence.extra_damage_to_stun_target_ratio);
  grow(victim.has(ControlEffect::STONE), offence.extra_damage_to_stone_target_ratio);
  grow(victim.has(Mark::SPIRIT_FIRE), offence.extra_damage_to_target_with_spirit_fire_ratio);
  if (offence.extra_damage_each_foe_hero_ratio != 0) {
    // Counts living heroes of the other camp, not only the victim. The sum is added flat: three
    // heroes at 20 add 60 whatever the value was.
    const auto foe_heroes = std::ranges::count_if(engine().units().getAliveUnits(getFoeCamp()), &BattleUnit::isHero);
    value += static_cast<double>(foe_heroes) * offence.extra_damage_each_foe_hero_ratio;
  }
  value += value * mark_list.ratio1(Mark::WEAK_AND_RAGE);
  // A flat addition from the attacker's present attack, buffs and extras included. The test avoids
  // building a whole snapshot for units without the ratio.
  if (offence.arm_to_ad_ratio != 0) value += getBaseProperty().ad * offence.arm_to_ad_ratio;
  // The victim's race and sex lie on a line of its that nothing else of a hit reads: they are asked only of an attacker
  // that has a rule or a mark for them, since a growth by 0 leaves a finite value as it is.
  const RaceRule& race_rule = offence.extra_damage_to_some_race;
  if (race_rule.race != 0) value += value * race_rule.ratioFor(race, victim.race);
  if (mark_list.has(Mark::EXTRA_DAMAGE_TO_MALE)) {
    grow(victim.mate == GENDER_MALE, mark_list.ratio1(Mark::EXTRA_DAMAGE_TO_MALE));
  }
  if (race == RACE_PIRATE) value = raceAuraDamage(value, victim);
  // Compares hit points as absolute numbers, not as shares of each unit's limit.
  grow(health.hp() > victim.health.hp(), mark_list.ratio1(Mark::EXTRA_DAMAGE_TO_HP_MORE));
  return value;
}

// Called on the victim, with both snapshots supplied by the caller. It changes neither unit, but
// it does advance the battle's random generator, so calling it for a preview would shift later
// rolls.
DamageResult BattleUnit::calculateDamage(double value, DamageType type, const BattleUnit& attacker,
                                         const AttackProperties& attacker_property,
                                         const DefenceProperties& own_property, int skill_type) const {
  const Duel duel{attacker, *this, attacker_property, own_property, engine().random(), engine().tracingHits()};
  // Spells and ultimates are neither dodged by rating nor critical.
  const bool aimed = !attacker.isMagic() && skill_type != SKL_TYPE_ULT_SKILL;
  // A dodge by mark ends the test at once, without the rating roll. Hits that are not aimed can
  // only be dodged by the skill mark.
  const bool miss =
      aimed ? duel.dodgesBy(Mark::DODGE_NORMAL_ATTACK) || !duel.rollHit() : duel.dodgesBy(Mark::DODGE_SKILL_ATTACK);
  // Returns before the armour and crit rolls, so a miss takes fewer draws than a hit.
  if (miss) return duel.traced(value, {.miss = true});

  DamageResult result{.damage = std::max(value, 1.0), .ignore_arm = duel.rollIgnoreArmour()};
  if (type == DAMAGE_NONE) {
    result.damage = 0;
  } else if (type == DAMAGE_TYPE_AD && !result.ignore_arm) {
    result.damage = duel.physical(result.damage, skill_type == SKL_TYPE_NORMAL_ATK);
  } else if (type == DAMAGE_TYPE_AP && !result.ignore_arm) {
    result.damage = duel.magical(result.damage);
  }

  // Rolled after armour, so the multiplier works on the reduced value: 200 cut to 100 and doubled
  // is 200. For a hit that is not aimed, no crit roll is drawn.
  result.crit = aimed && duel.rollCrit();
  if (result.crit) result.damage *= duel.critMultiplier();
  // Armour can push a small value below 1 again, so the floor is applied a second time.
  result.damage = std::max(result.damage, 1.0);
  return duel.traced(value, result);
}

}  // namespace tarvo
