// From a skill row's formula to the value that the target takes.
#include "base/log.h"
#include "base/numbers.h"
#include "battle/skill/skill_kit.h"
#include "battle/unit/battle_statistics.h"

namespace tarvo {
namespace {

// The first entry of `damage_value`.
enum DamageMode { MULTIPLE_OF_ATTACK = 1, CAPPED_SHARE = 2 };
// Its second entry, unless the mode is MULTIPLE_OF_ATTACK: of what the third is a percentage.
enum DamageShare { TARGET_HP = 1, ATTACK = 2, ATTACKER_HP = 3, DEFENCE = 4 };
// The first entry of `treat_value`.
enum HealMode { MULTIPLE_OF_AP = 1, SHARE_OF_TARGET_HP = 2, SHARE_OF_HEALER_HP = 3, FIXED_SHARE_OF_AP = 4 };

// An entry that the row does not have reads as 0, and code 0 matches none of the modes above. An
// empty `damage_value` thus leaves a skill with its base damage.
double entry(const std::vector<double>& list, std::size_t place) { return place < list.size() ? list[place] : 0; }
int code(const std::vector<double>& list, std::size_t place) { return truncateTo(entry(list, place)); }

}  // namespace

// The properties of both sides are asked for here, and the formulas, the target's reckoning and
// the hit then work from this one reading.
Exchange::Exchange(BattleUnit& attacking, BattleUnit& struck)
    : attacker(attacking),
      target(struck),
      attacker_property(attacking.getAttackProperties()),
      target_defence(struck.getDefenceProperties()) {}

// An empty result means that the skill deals no hit at all, which differs from a hit worth 0.
// Attack and defence are read at this moment, so buffs attached earlier in takeEffectOn() already
// count.
std::optional<double> Skill::doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams& params) {
  if (damage_type == DAMAGE_NONE) return std::nullopt;
  const Exchange exchange(attacker, unit);
  return deliverHit(exchange, calculateDamage(exchange), params);
}

// Working the hit out.

Skill::RowFacts Skill::RowFacts::ofRows(const SkillDataRow& row, const CardSkillRow& info) {
  // The part of the rows that no level changes. The base, the multiple, the share and the grown
  // heal are left for at() to fill in.
  return {.heal_amount = entry(row.treat_value, 1),
          .damage_mode = code(row.damage_value, 0),
          .damage_share = code(row.damage_value, 1),
          .heal_mode = code(row.treat_value, 0),
          .extra_damage = !row.extra_damage.empty(),
          .electric = info.impact_type == IMPACT_TYPE_ELECTRIC,
          .no_hurt = info.impact_type == IMPACT_TYPE_NOPLAY,
          .no_heal_popup = info.impact_type == IMPACT_TYPE_NOHEAL_POPUP,
          .knocks_up = info.knock_up > 0,
          .knocks_back = info.knock_back > 0,
          .acts = !info.actions.empty(),
          .half_energy = row.half_energy == 1};
}

Skill::Growth Skill::growthOf(const SkillDataRow& row) {
  // The second entry of `damage_value` is taken as the multiple here and as the share code in
  // ofRows(). The mode in the first entry decides which reading is used.
  return {.base_damage = row.skill_base_damage,
          .base_damage_grow = row.skill_damage_grow,
          .multiple = entry(row.damage_value, 1),
          .share_percent = entry(row.damage_value, 2),
          .damage_grow = row.damage_grow,
          .treat_grow = row.treat_grow};
}

Skill::RowFacts Skill::RowFacts::at(const RowReading& reading, int level) {
  const Growth& growth = reading.growth;
  // Level 1 has the plain values of the row. With a base of 100 that grows by 20, level 4 has 100
  // + 20 * 3 = 160.
  const int growths = level - 1;
  RowFacts facts = reading.facts;
  facts.base = growth.base_damage + growth.base_damage_grow * growths;
  facts.multiple = growth.multiple + growth.damage_grow * growths;
  // The same growth adds to the multiple above and to the percentage here: 50 percent growing by 5
  // is (50 + 5 * 2) / 100 = 0.6 at level 3.
  facts.share = (growth.share_percent + growth.damage_grow * growths) / 100;
  facts.heal_grown = facts.heal_amount + growth.treat_grow * growths;
  return facts;
}

double Skill::calcSkillDamage(const Exchange& exchange) const {
  return facts_.base + (damage_type == DAMAGE_TYPE_HEAL ? healFormula(exchange) : damageFormula(exchange));
}

double Skill::healFormula(const Exchange& exchange) const {
  const double grown = facts_.heal_grown;
  switch (facts_.heal_mode) {
    case MULTIPLE_OF_AP:
      return grown * exchange.attacker_property.ap;
    case SHARE_OF_TARGET_HP:
      // Shares of health are in ten-thousandths: a value of 500 heals 5 percent, or 100 of a limit
      // of 2000.
      return grown / 10000 * exchange.target.health.limit();
    case SHARE_OF_HEALER_HP:
      return grown / 10000 * exchange.attacker.health.limit();
    case FIXED_SHARE_OF_AP:
      // Takes the amount from before growth, so in this mode a higher level adds nothing to the
      // share.
      return facts_.heal_amount * exchange.attacker_property.ap / 10000;
    default:
      logError("Skill heal type should has treat value! ({})", getDebugDisplayName());
      return 0;
  }
}

double Skill::damageFormula(const Exchange& exchange) const {
  const AttackProperties& props = exchange.attacker_property;
  // The kind of attack is the caster's own, while the numbers come from the exchange, whose
  // attacker may be another unit if the delivery names one.
  const bool magical = caster_.info->attack_type == DAMAGE_TYPE_AP;
  const double attack = magical ? props.ap : props.ad;
  // The multiple is left out here, for calculateDamage() applies it after the target's reckoning.
  if (facts_.damage_mode == MULTIPLE_OF_ATTACK) return attack;

  const double share = facts_.share;
  switch (facts_.damage_share) {
    case TARGET_HP:
      return share * exchange.target.health.limit();
    case ATTACK:
      return share * attack;
    case ATTACKER_HP:
      return share * exchange.attacker.health.limit();
    case DEFENCE:
      return share * (magical ? props.armp : props.arm);
    default:
      return 0;
  }
}

double Skill::extraDamage(double damage, const Exchange& /*exchange*/) { return damage; }

DamageResult Skill::calculateDamage(const Exchange& exchange) {
  BattleUnit& unit = exchange.target;
  const bool heals = damage_type == DAMAGE_TYPE_HEAL;
  // A specific damage set on the caster replaces the whole formula, base included.
  double value = utils::round(caster_.data->variables.specific_damage.value_or(calcSkillDamage(exchange)));
  value = caster_.extraDamage(extraDamage(value, exchange), unit);

  const double real_chance = caster_.offence.damage_to_real_damage_ratio;
  // The chance is drawn last, after the cheap tests. A heal or a caster without such a chance uses
  // up no random number, and a change of this order would shift the draws that follow.
  const DamageType type = !heals && real_chance > 0 && random().isHit_100(real_chance) ? DAMAGE_TYPE_REAL : damage_type;
  // Noted before the target's defence is reckoned, so the statistic holds the raw value.
  if (!unit.isBase() && value != 0) engine_.statistics().doStatistic(Statistic::HURT, &unit, value);
  DamageResult result = unit.calculateDamage(value, type, exchange.attacker, exchange.attacker_property,
                                             exchange.target_defence, skill_type);
  result.damage = utils::round(result.damage);

  const int mode = heals ? 0 : facts_.damage_mode;
  // Multiplies what is left after the target's reckoning: if an attack of 200 comes out as 160, a
  // multiple of 1.5 makes it 240.
  if (mode == MULTIPLE_OF_ATTACK) result.damage *= facts_.multiple;
  // The promised critical hit is used up by the first normal attack that gets here. Its doubling
  // comes on top of whatever the target's reckoning gave.
  if (is_normalattack && modifiers().next_normal_attack_crit) {
    editModifiers().next_normal_attack_crit = false;
    result.damage *= 2;
    result.crit = true;
  }
  // The cap follows the doubling, so a critical hit cannot pass it. It goes by the skill's own
  // damage type, which means that a hit turned into real damage is capped as well.
  if (mode == CAPPED_SHARE && (damage_type == DAMAGE_TYPE_AD || damage_type == DAMAGE_TYPE_AP)) {
    const AttackProperties& props = exchange.attacker_property;
    result.damage = std::min(result.damage, (damage_type == DAMAGE_TYPE_AD ? props.ad : props.ap) * ATTACK_CEIL);
  }
  if (result.crit) caster_.extra_ad += caster_.offence.ad_grow_with_crit_value;
  return result;
}

// Delivering it.

Hit Skill::hitFor(const Exchange& exchange, const DamageResult& result) {
  // The hit carries the skill's own damage type, not the one that the chance of real damage may
  // have chosen. It also holds addresses taken from the exchange, which therefore has to outlive
  // it.
  return {.value = result.damage,
          .type = damage_type,
          .attacker = &exchange.attacker,
          .attacker_property = &exchange.attacker_property,
          .miss = result.miss,
          .crit = result.crit,
          .skill = this,
          .electric = facts_.electric,
          .no_hurt = facts_.no_hurt};
}

double Skill::plainHit(const Exchange& exchange, const DamageResult& result) {
  exchange.target.takeDamage(hitFor(exchange, result));
  // Gives back the damage as worked out, not the health that the target really lost.
  return result.damage;
}

double Skill::deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams& params) {
  if (result.crit) events().fireEvent(EVENT_ATK_CRIT, caster_);
  // The extra damage is added before the ratio, which scales the sum: (100 + 20) * 1.5 = 180.
  result.damage = withExtraDamage(result.damage, exchange.target, params) * params.extra_damage_ratio;
  double value = plainHit(exchange, result);
  // For a vampire hit the returned value is the caster's heal rather than the damage done.
  if (damage_type == DAMAGE_TYPE_VAMPIRE) value = drainLife(exchange, value);
  if (result.ignore_arm) popup(caster_, {.style = Popup::BUFF, .text = "ignore_arm"});
  return value;
}

double Skill::withExtraDamage(double damage, const BattleUnit& unit, const ExtraParams& params) const {
  if (!facts_.extra_damage) return damage;
  const SkillDataRow& row = data();
  const bool armed = modifiers().extra_damage_enhance_active;
  // The delivery may state a damage property of its own; without one the row's is compared.
  const bool of_property = params.damage_property.value_or(row.damage_property) == row.extra_damage_param.integer();
  const bool applies = (row.extra_damage_require == EXTRA_DAMAGE_TYPE_STONE && unit.has(ControlEffect::STONE)) ||
                       (row.extra_damage_require == EXTRA_DAMAGE_TYPE_ENHANCE && armed) ||
                       (row.extra_damage_require == EXTRA_DAMAGE_TYPE_PROPERTY && armed && of_property);
  if (!applies) return damage;
  const double extra = entry(row.extra_damage, 1);
  // Mode 1 adds a flat amount, any other a share in ten-thousandths: 2000 on a damage of 300 adds
  // 60.
  return damage + (code(row.extra_damage, 0) == 1 ? extra : extra / 10000 * damage);
}

// The caster's heal from a vampire hit. A mark multiplies it, in whole steps, by the health that the attacker has lost.
double Skill::drainLife(const Exchange& exchange, double value) {
  BattleUnit& attacker = exchange.attacker;
  if (const MarkRecord* mark = attacker.mark_list.find(Mark::LOST_HP_MORE_BLOOD_MARK)) {
    // Health above the original limit counts as nothing lost, so the mark cannot shrink the heal
    // that way.
    const double lost = std::max(0.0, attacker.health.originLimit() - attacker.health.hp());
    const double lost_share = utils::round(ratio(lost, attacker.health.originLimit()) * 10000);
    // Having lost 300 of 1000 gives a share of 3000. With arg1 at 1000 and arg2 at 10000 that
    // makes 3 * 1 = 3 steps, and a value of 50 becomes 50 * (1 + 3) = 200.
    value = utils::round(value * (1 + utils::round(ratio(lost_share, mark->arg1) * (mark->arg2 / 10000))));
  }
  // The heal goes to the skill's caster even when the mark and the health came from another
  // attacker.
  caster_.takeDamage({.value = value,
                      .type = DAMAGE_TYPE_HEAL,
                      .attacker = &attacker,
                      .attacker_property = &exchange.attacker_property,
                      .skill = this,
                      .no_popup = facts_.no_heal_popup});
  return value;
}

}  // namespace tarvo
