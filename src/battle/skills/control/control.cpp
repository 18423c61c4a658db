// Skills that silence, hide, taunt, charm or freeze a unit, or kill it outright.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// Gives the buff for a time that grows with the level of the caster, not of the skill.
template <BuffId BUFF>
class StatusInRange final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    if (unit.isAlive()) {
      playImpactEffect(unit);
      unit.createBuff(BUFF, firstLevelTime() + timePerLevel() * (caster().data->level - 1));
    }
    return affected;
  }

  double firstLevelTime() const { return milliseconds(data().arg2); }
  double timePerLevel() const { return milliseconds(data().arg3); }
};

// Turns whoever is not busy on the caster.
class TauntEnemyArround final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    unit.setTarget(&caster());
    popup(unit, {.style = Popup::CSB, .text = "Effect/00jineng/tongyong/taunt.csb"});
    return affected;
  }
};

// A death skill that hurts the killer or, once a passive has armed it, may win the killer over for good.
class ControlTheKiller final : public Skill {
  using Skill::Skill;

  static constexpr double BASE_CHANCE = 40;  // per cent
  static constexpr double CHANCE_PER_LEVEL = 5;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    if (!hasLivingTarget() || isBeyondControl(*target)) return false;
    BattleUnit& killer = *target;
    const OffencePassives& passives = caster().offence;
    const int levels_ahead = caster().data->level - killer.data->level;
    const bool swayed =
        random().isHit_100(BASE_CHANCE + CHANCE_PER_LEVEL * levels_ahead + passives.extra_enchant_ratio);
    if (swayed && passives.enchant_active) {
      units().changeUnitCamp(killer, camp, false);
      playImpactEffect(killer);
    } else if (doTakeDamage(caster(), killer)) {
      showEffect("common_dark_impact", killer);
    }
    return true;
  }

  bool isBeyondControl(const BattleUnit& unit) const {
    return unit.has(ControlEffect::BUILDING) || unit.isBoss() || unit.isBase() || unit.isMagic() || unit.camp == camp;
  }
};

// May charm each male hero that it hits, for a while.
class ControlAMenProbably final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    const bool susceptible = unit.isAlive() && unit.info->mate == GENDER_MALE &&
                             !unit.buff_effects.hasAny(ControlEffect::INVULNERABLE, ControlEffect::BUILDING);
    if (susceptible && random().isHit_100(chance()) && unit.isHero() && !unit.isBoss()) {
      giveBuff(unit, BUFF_CHARMED, charmTime());
    }
    return affected;
  }

  double chance() const { return data().arg2.number(); }
  double charmTime() const { return milliseconds(data().arg3); }
};

// A death skill that lays the row's buffs on the killer and throws it back, but deals no damage.
class FreezeKiller final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    BattleUnit* killer = caster().killer;
    if (!killer || !killer->isAlive() || killer->has(ControlEffect::INVULNERABLE) || killer == &caster()) return false;
    attachBuff(BUFF_PERFOM_POINT_ON_ATTACK, killer);
    knockBack(*killer);
    playImpactEffect(*killer);
    return true;
  }
};

// Hurts only the frozen; the row's buffs, which freeze, come after the damage.
class FrozenOrHighDamage final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    if (!canAffect(unit)) return false;
    if (unit.has(ControlEffect::FROZEN)) {
      doTakeDamage(delivery.attacker ? *delivery.attacker : caster(), unit);
      playImpactEffect(unit);
    }
    attachOnAttackBuffs(unit);
    knockUp(unit);
    knockBack(unit);
    finishEffectOn();
    return true;
  }
};

// A death that sets off no death skill. Bosses are immune.
class KillARandomEnemy final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    if (!unit.isAlive() || unit.has(ControlEffect::INVULNERABLE)) return false;
    attachBuff(BUFF_PERFOM_POINT_ON_ATTACK, &unit);
    if (unit.isBoss()) {
      popup(unit, {.style = Popup::BUFF, .text = "immune"});
    } else {
      unit.setHp(0);
      unit.die(&caster(), /*silent=*/true);
    }
    return true;
  }
};

// The caster dies with the first unit that it hits; the rest of the area is hit all the same.
class SuicideBomb final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    caster().die();
    return affected;
  }
};

constexpr std::array CLASSES{
    skillClass<ControlAMenProbably>("ControlAMenProbably"),
    skillClass<ControlTheKiller>("ControlTheKiller"),
    skillClass<FreezeKiller>("FreezeKiller"),
    skillClass<FrozenOrHighDamage>("FrozenOrHighDamage"),
    skillClass<KillARandomEnemy>("KillARandomEnemy"),
    skillClass<StatusInRange<BUFF_SILENCE>>("SilenceInRange"),
    skillClass<StatusInRange<BUFF_STEALTH>>("StealthInRange"),
    skillClass<SuicideBomb>("SuicideBomb"),
    skillClass<TauntEnemyArround>("TauntEnemyArround"),
};

}  // namespace

std::span<const SkillClass> skills::control() { return CLASSES; }

}  // namespace tarvo
