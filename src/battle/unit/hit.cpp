// A hit landing on a unit: immunities, modifiers, the change of health, and all that answers to it.
#include "battle/unit/hit.h"

#include <algorithm>

#include "base/numbers.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/battle_random.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/camp_lords.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "config/tables/buff_data_config.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

constexpr double LONG_DISTANCE = 150;  // a normal attack that reaches further makes a ranged unit
constexpr double AURA_HEAL_FACTOR = 1.5;
constexpr std::string_view AURA_HEAL_EFFECT = "thhl_heal_impact";
constexpr double SPELL_ON_BASE_FACTOR = 0.1;
constexpr double SKILL_ON_BUILDING_FACTOR = 0.5;
constexpr double IN_HURT_TIME = 0.5;

// The steps of one hit, and the value that passes from each to the next. What most hits pass over (an averted hit, a
// mark that few units carry, a critical skill hit, a heal aura's line) is kept out of line and apart, so that the
// common hit runs through less code.
class Landing {
 public:
  Landing(BattleUnit& victim, const Hit& hit)
      : engine_(victim.engine()),
        victim_(victim),
        attacker_(hit.attacker),
        hit_(hit),
        normal_attack_(hit.isNormalAttack()),
        value_(hit.value) {}

  // A heal and a hurting hit share some steps, which asked in turn which of the two it was: each now takes its own
  // way from the start, so that the kind, which a crowd that heals as often as it hurts mispredicts, is asked once.
  void run() {
    if (hit_.isHeal()) {
      runHeal();
    } else {
      runDamage();
    }
  }

  void runHeal() {
    if (hit_.miss) {
      avertedAs("miss");
      return;
    }
    applyMarks(/*heal=*/true);
    letListenersReplace();
    if (victim_.isMagic()) value_ *= engine_.rankHpFactor();
    heal();
    if (normal_attack_) leaveAttackBuff();
  }

  void runDamage() {
    if (isAverted()) return;
    applyMarks(/*heal=*/false);
    applyPassives();
    letListenersReplace();
    if (victim_.isMagic()) value_ *= engine_.rankHpFactor();
    damage();
    stealLife();
    if (normal_attack_) leaveAttackBuff();
    if (!hit_.no_hurt && victim_.health.hp() > 0) react();
  }

 private:
  void grow(double by) { value_ += value_ * by; }
  double attackerRatio(Mark mark) const { return attacker_ ? attacker_->mark_list.ratio1(mark) : 0; }

  [[gnu::cold, gnu::noinline]] bool avertedAs(std::string_view text_key) const {
    engine_.observer().popupCreate(victim_, {.style = Popup::BUFF, .text = text_key});
    return true;
  }

  // Of a hit that is not a heal.
  bool isAverted() {
    if (isImmuneToKindOfHit()) return avertedAs("immune");
    if (hit_.miss) return avertedAs("miss");
    if (const std::string_view immunity = immunityByEffect(); !immunity.empty()) return avertedAs(immunity);

    const double immune_chance = victim_.base_property.immune_damage_ratio;
    if (immune_chance > 0 && engine_.random().isHit(immune_chance)) return avertedAs("hurt_immune");
    if (!victim_.shield.breakSacred()) return false;
    return sacredShieldAverts();
  }

  [[gnu::cold, gnu::noinline]] bool sacredShieldAverts() {
    victim_.cue(UnitCue::SACRED_SHIELD_BROKEN);
    return avertedAs("immune");
  }

  bool isImmuneToKindOfHit() {
    if (normal_attack_) {
      const double percent = victim_.defence.normal_attack_immune_ratio;
      return percent > 0 && engine_.random().isHit_100(percent);
    }
    if (!attacker_ || attacker_->isMagic() || !victim_.has(Mark::IMMUNE_SKILL_DAMAGE)) return false;
    return barrierAverts();
  }

  [[gnu::cold, gnu::noinline]] bool barrierAverts() const {
    engine_.observer().playUnitEffect(victim_, "sqpld_barrier_shouji");
    return true;
  }

  std::string_view immunityByEffect() const {
    if (value_ <= 0) return {};
    if (victim_.has(ControlEffect::INVULNERABLE)) return "immune";
    if (hit_.type == DAMAGE_TYPE_AD && victim_.has(ControlEffect::PHYSICAL_IMMUNE)) return "physical_immune";
    if (hit_.type == DAMAGE_TYPE_AP && victim_.has(ControlEffect::MAGICAL_IMMUNE)) return "magical_immune";
    return {};
  }

  // Inlined into both ways, where the kind of hit is known.
  [[gnu::always_inline]] void applyMarks(bool heal) {
    const MarkList& marks = victim_.mark_list;
    if (!heal) grow(marks.ratio1(Mark::FINAL_DAMAGE_INCREASE));
    if (!heal && hit_.crit) grow(-marks.ratio1(Mark::CRIT_DAMAGE_DECREASE));
    if (!heal && hit_.type == DAMAGE_TYPE_AP) {
      grow(marks.ratio1(Mark::MAGIC_DAMAGE_INCREASE));
      grow(marks.ratio1(Mark::SPIRIT_FIRE));
    }
    grow(marks.ratio1(Mark::WEAK_AND_RAGE));
    if (attacker_) applyAttackerMarks(*attacker_);
    value_ = utils::round(value_);
  }

  void applyAttackerMarks(const BattleUnit& attacker) {
    if (victim_.mark_list.has(Mark::DEATH_MARK)) applyDeathMark(attacker);
    // Without the mark the growth is by 0, which leaves a finite value as it is: most attackers pass the victim's
    // attack row over.
    const bool far_reaching =
        attacker.mark_list.has(Mark::ANIM_AT_LONG_DISTANCE) && victim_.attackReach() > LONG_DISTANCE;
    if (far_reaching) grow(attackerRatio(Mark::ANIM_AT_LONG_DISTANCE));
    if (attacker.mark_list.has(Mark::EXTRA_DAMAGE_TO_WARRIOR_IN_LOW_HP)) applyLastStand(attacker);
    if (victim_.has(Mark::COMMON_IGNITE_MARK)) grow(attackerRatio(Mark::MORE_DAMAGE_TO_BURN));
  }

  [[gnu::cold, gnu::noinline]] void applyDeathMark(const BattleUnit& attacker) {
    const MarkRecord* death_mark = victim_.mark_list.find(Mark::DEATH_MARK);
    if (death_mark && attacker.offence.death_mark_active && death_mark->arg2_text == attacker.res_name) {
      grow(death_mark->arg1 / 10000);
    }
  }

  [[gnu::cold, gnu::noinline]] void applyLastStand(const BattleUnit& attacker) {
    const MarkRecord* last_stand = attacker.mark_list.find(Mark::EXTRA_DAMAGE_TO_WARRIOR_IN_LOW_HP);
    if (last_stand && attacker.health.hp() < attacker.health.originLimit() * last_stand->arg1 / 10000 &&
        victim_.info->pos_type == POS_TYPE_FRONT) {
      grow(last_stand->arg2 / 10000);
    }
  }

  void applyPassives() {
    if (!attacker_) return;
    // The races are read only for a victim with a rule for them, as the attacker's step reads them (extraDamage).
    const RaceRule& race_rule = victim_.defence.reduce_damage_to_some_race;
    if (race_rule.race != 0) grow(race_rule.ratioFor(victim_.race, attacker_->race));
    if (normal_attack_ && hit_.attacker_property) {
      value_ += attacker_->offence.attack_with_extra_real_damage_by_ad_ratio * hit_.attacker_property->ad;
    }
  }

  HurtEvent hurtEvent(double value) const { return {victim_, attacker_, value, !normal_attack_, hit_.type}; }

  [[gnu::always_inline]] void letListenersReplace() {
    victim_.specific_damage.reset();
    if (hit_.skill) engine_.events().fireEvent(EVENT_UNIT_WILL_HURT, hurtEvent(value_));
    value_ = victim_.specific_damage.value_or(value_);
  }

  void showNumber(Popup::ValueKind kind, double change) const {
    if (hit_.no_popup || change == 0 || !engine_.runWithScene()) return;
    engine_.observer().popupCreate(victim_, {.kind = kind, .value = value_, .crit = hit_.crit && !hit_.isHeal()});
  }

  void heal() {
    if (victim_.has(ControlEffect::BUILDING)) return;
    const BattleUnit* aura = attacker_ ? victim_.doubleHealAura(attacker_->camp) : nullptr;
    if (aura) value_ *= AURA_HEAL_FACTOR;
    if (aura && hit_.skill && aura != &victim_) showAuraLine(*aura);
    grow(victim_.mark_list.ratio1(Mark::HEAL_MARK));
    grow(attackerRatio(Mark::HEAL_INCREASE));
    grow(victim_.base_property.extra_final_heal_ratio / 10000);
    if (hit_.skill) engine_.events().fireEvent(EVENT_UNIT_HEAL, {victim_, attacker_, value_});
    const std::string_view effect = aura ? AURA_HEAL_EFFECT : std::string_view{};
    showNumber(Popup::HEAL, victim_.addHp(value_, hit_.type, attacker_, hit_.no_popup, effect));
  }

  [[gnu::cold, gnu::noinline]] void showAuraLine(const BattleUnit& aura) const {
    engine_.observer().playLineEffect(aura, victim_, "thhl_line_effect");
  }

  void damage() {
    if (victim_.isBase() && attacker_ && attacker_->isMagic()) {
      value_ *= SPELL_ON_BASE_FACTOR;
    } else if (victim_.has(ControlEffect::BUILDING) && !normal_attack_) {
      value_ *= SKILL_ON_BUILDING_FACTOR;
    }
    value_ += attackerRatio(Mark::EXTRA_HP_RATIO_DAMAGE) * victim_.health.originLimit();
    if (hit_.skill && hit_.crit) announceCrit();

    const bool was_positive = value_ > 0;
    value_ *= 1 + std::max((attackBonus() - defenceBonus()) / 10000, -1.0);
    if (was_positive && value_ <= 0) value_ = 1;
    const double change = victim_.addHp(-value_, hit_.type, attacker_);
    showNumber(Popup::DAMAGE, change);

    if (attacker_) noticeAttacker(*attacker_);
    if (hit_.skill) engine_.events().fireEvent(EVENT_UNIT_HURT, hurtEvent(change));
    if (attacker_ && hit_.skill && victim_.has(Mark::FIGHT_BACK)) victim_.fightBack(*attacker_, value_);
  }

  [[gnu::cold, gnu::noinline]] void announceCrit() const {
    engine_.events().fireEvent(EVENT_CRIT_HURT, victim_, value_);
  }

  // In ten-thousandths, as is the defence bonus.
  double attackBonus() const {
    const LordAttrs& lords = engine_.campLords(victim_.getFoeCamp()).attrs;
    double bonus = hit_.type == DAMAGE_TYPE_AD ? lords.atk : hit_.type == DAMAGE_TYPE_AP ? lords.ap : 0;
    if (const AttackProperties* snapshot = hit_.attacker_property) {
      bonus += normal_attack_ ? snapshot->comm_extra_hurt_ratio : snapshot->skill_extra_hurt_ratio;
      bonus += snapshot->extra_final_damage_ratio;
    }
    if (attacker_) {
      const MarkList& marks = attacker_->mark_list;
      bonus += marks.arg1(Mark::EXTRA_DAMAGE_TO_ALL) - marks.arg2(Mark::DAMAGE_DECREASE_AND_STRONG);
      if (!normal_attack_) bonus += marks.arg1(Mark::SKILL_DAMAGE_INCREASE);
    }
    if (const std::optional<double> aura = victim_.finalDamageAura()) bonus += *aura;
    return bonus;
  }

  double defenceBonus() const {
    const PropertySet& own = victim_.base_property;
    const LordAttrs& lords = engine_.campLords(victim_.camp).attrs;
    double bonus = own.final_damage_dec_ratio + (normal_attack_ ? own.comm_dec_hurt_ratio : own.skill_dec_hurt_ratio);
    if (hit_.type == DAMAGE_TYPE_AD) bonus += own.phys_dec_hurt_ratio + lords.def;
    if (hit_.type == DAMAGE_TYPE_AP) bonus += own.magic_dec_hurt_ratio + lords.apdef;
    const MarkList& marks = victim_.mark_list;
    return bonus + marks.arg2(Mark::DAMAGE_DECREASE_AND_STRONG) - marks.arg2(Mark::ATTACK_SPEED_AND_WEAK);
  }

  void noticeAttacker(BattleUnit& attacker) {
    const bool idle_guard =
        engine_.mode() == MODE_RESOURCE && victim_.camp == CAMP_ENEMY && !(victim_.target && victim_.target->isAlive());
    const bool can_be_chased = &attacker != &victim_ && !attacker.isMagic() && !attacker.has(ControlEffect::BUILDING);
    // The attacker's own word for its card's kind of attack, which the card keeps for the battle: asking the card walks
    // its skill list to the attack's row, four lines, at every normal attack that lands.
    if ((idle_guard && can_be_chased) || (normal_attack_ && attacker.isAssassin())) victim_.target = &attacker;
    if (attacker.isHero()) {
      victim_.is_in_hurt = true;
      victim_.in_hurt_time = IN_HURT_TIME;
    }
  }

  void stealLife() {
    if (!attacker_) return;
    const double crit_rate = hit_.crit ? attacker_->mark_list.arg1(Mark::CRIT_AND_HEAL) : 0;
    const bool steals = normal_attack_ || hit_.stealsLife();
    if (steals && hit_.attacker_property) {
      attacker_->addHp(stolenLife(*hit_.attacker_property, crit_rate), DAMAGE_TYPE_HEAL, attacker_, true);
    } else if (crit_rate != 0) {
      attacker_->addHp(value_ * crit_rate / 10000, DAMAGE_TYPE_HEAL, attacker_, true);
    }
  }

  // Without a rate the life is a zero of the hit's sign whether a heal aura doubles the hit or not: most units steal
  // none, and pass the walk of the auras over.
  double stolenLife(const AttackProperties& snapshot, double crit_rate) const {
    const double rate = snapshot.suck_blood * (1 + snapshot.extra_suck_blood_ratio / 10000) + crit_rate;
    const double base = rate != 0 && victim_.doubleHealAura(victim_.camp) ? 2 * value_ : value_;
    const double life = base * rate / 10000;
    if (!attacker_->mark_list.has(Mark::LOST_HP_MORE_BLOOD_MARK)) return life;
    return thirstyLife(life);
  }

  [[gnu::cold, gnu::noinline]] double thirstyLife(double life) const {
    const MarkRecord* thirst = attacker_->mark_list.find(Mark::LOST_HP_MORE_BLOOD_MARK);
    const double lost = std::max(0.0, attacker_->health.originLimit() - attacker_->health.hp());
    const double share = utils::round(ratio(lost, attacker_->health.originLimit()) * 10000);
    return utils::round(life * (1 + ratio(share, thirst->arg1) * thirst->arg2 / 10000));
  }

  void leaveAttackBuff() {
    if (!attacker_ || victim_.has(ControlEffect::BUILDING)) return;
    const AttackBuff& given = attacker_->offence.attack_with_buff;
    if (given.id == 0) return;
    victim_.takeAttackBuff(given, hit_.skill);
  }

  bool flinches() const {
    if (victim_.buff_effects.hasAny(ControlEffect::STUN, ControlEffect::INVULNERABLE)) return false;
    if (victim_.state == STATE_ATTACK) return hit_.electric || victim_.hasBreakSkillBuff();
    return victim_.isAlive() && victim_.state != STATE_CHARGING && victim_.state != STATE_WALK;
  }

  void react() {
    if (flinches()) victim_.hurt(hit_.electric);
    if (victim_.has(ControlEffect::STONE) || !engine_.runWithScene()) return;
    engine_.observer().setBlink(victim_, victim_.camp == engine_.localCamp() ? BLINK_WHITE : BLINK_RED);
  }

  UnitContext& engine_;
  BattleUnit& victim_;
  BattleUnit* attacker_;
  const Hit& hit_;
  bool normal_attack_;
  double value_;
};

}  // namespace

void BattleUnit::takeDamage(const Hit& hit) { Landing(*this, hit).run(); }

}  // namespace tarvo
