// Skills that shorten or clear a cooldown, most often that of the ultimate.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

void takeSecondOff(Skill& skill) { skill.setCooldownLeft(std::max(0.0, skill.cooldownLeft() - 1)); }

// Ready at once, even if it can be cast only once; a manual ultimate is offered again.
void refresh(Skill& skill) {
  skill.setCooldownLeft(0);
  skill.trigger_times = 0;
  if (skill.trigger_type == SKL_TRIGGER_QTE) skill.engine().events().fireEvent(EVENT_QTE_START, skill.caster());
}

// Here arg2 is a skill id, but ReduceAllCd reads it as a percentage and ReduceCdWithHeroKilled as
// a number of kills.
void forEachNamedSkill(const Skill& giver, auto visit) {
  forEachSkillWithId(giver.caster(), giver.data().arg2.integer(), visit);
}

// Takes effect as any skill does, and then does something more.
template <void (*SEQUEL)(Skill& skill, BattleUnit& affected)>
class Then final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    // Runs after the base effect, so that refreshOnKill can see whether the hit killed, and runs
    // whatever the base reported.
    SEQUEL(*this, unit);
    return true;
  }
};

void refreshNamed(Skill& skill, BattleUnit&) { forEachNamedSkill(skill, refresh); }

// Refreshes the very skill that killed, not one named in its row. A full-power skill needs its
// fury back as well.
void refreshOnKill(Skill& skill, BattleUnit& affected) {
  if (affected.isAlive()) return;
  refresh(skill);
  if (skill.trigger_type == SKL_TRIGGER_FULLPOWER) skill.caster().gauges.fillFury();
}

void refreshTargetUltimates(Skill& skill, BattleUnit&) {
  for (BattleUnit* unit : UnitBuffer(skill.target_list)) {
    Skill* ultimate = skillOf(unit->ultimate());
    if (!ultimate) continue;
    ultimate->setCooldownLeft(0);
    // Only an ultimate already cast gets the full refresh; for the others a cleared cooldown is
    // enough, and a manual one is not offered a second time.
    if (ultimate->trigger_times > 0) refresh(*ultimate);
    skill.playImpactEffect(*unit);
  }
}

void readyUltimate(Skill& skill, BattleUnit&) {
  // Leaves trigger_times alone, unlike refresh.
  if (Skill* ultimate = skillOf(skill.caster().ultimate())) ultimate->setCooldownLeft(0);
}

void recastUltimate(Skill& skill, BattleUnit&) {
  Skill* ultimate = skillOf(skill.caster().ultimate());
  if (!ultimate) return;
  // Zeroed before the cast, so that earlier casts do not count against this one.
  ultimate->trigger_times = 0;
  ultimate->castOrQueue();
}

void freeNamed(Skill& skill, BattleUnit&) {
  // Sets the length outright to half a second, whatever it was before.
  forEachNamedSkill(skill, [](Skill& named) { named.setCooldown(0.5); });
}

// Counts from origin_cd and keeps the smaller length, so repeats do not add up: with 10 seconds at
// first and 3 to take off, the result is 7 however often it runs, and a length already at 6 stays.
void shortenNamedForGood(Skill& passive) {
  const double seconds = passive.data().arg3.number();
  forEachNamedSkill(
      passive, [seconds](Skill& named) { named.setCooldown(std::min(named.cooldown(), named.origin_cd - seconds)); });
}

class ReduceAllCd final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    // A passive shortens its caster's cooldowns here, at the start; other triggers do it for each
    // unit they affect.
    if (trigger_type == SKL_TRIGGER_PASSVIE) doReduceCd(caster());
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    doReduceCd(unit);
    return Skill::takeEffectOn(unit, delivery);
  }
  void doReduceCd(const BattleUnit& unit) const {
    for (SkillSlot* slot : unit.skill_list) {
      if (slot->trigger_type != SKL_TRIGGER_CD) continue;
      // Also cut from origin_cd: a fifth off 10 seconds gives 8, and a second skill of the same
      // share still gives 8.
      Skill* skill = skillOf(slot);
      skill->setCooldown(std::min(skill->cooldown(), skill->origin_cd - skill->origin_cd * percent(data().arg2)));
    }
  }
};

class ReduceCdToSpecificSkill final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    // Runs once for each unit affected, so an effect on three units takes three seconds off.
    forEachNamedSkill(*this, takeSecondOff);
    return Skill::takeEffectOn(unit, delivery);
  }
};

// Never casts: at the caster's n-th kill, its ultimate gets a new cooldown.
class ReduceCdWithHeroKilled final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    killed_count_ = 0;
  }
  bool triggerSkill() override {
    // Only the kill that makes up the number changes the cooldown, not every later kill by another.
    if (!trigger_source || trigger_source->killer != &caster()) return true;
    // Equality lets the reward come once: if 3 are required, the third kill passes and the fourth
    // makes the count 4. The number must be at least 1, as the first kill already counts 1.
    if (++killed_count_ != killedNumberRequired()) return true;
    if (Skill* ultimate = skillOf(caster().ultimate())) ultimate->setCooldown(cdReducedTo());
    caster().createBuff(BUFF_KILLING_SPREE, FOREVER);
    return true;
  }
  int killedNumberRequired() const { return data().arg2.integer(); }
  double cdReducedTo() const { return data().arg3.number(); }

  int killed_count_ = 0;
};

class ReduceNextSkillCd final : public Skill {
  using Skill::Skill;

  // Does not call the base, so the trigger does nothing but take the second off.
  bool triggerSkill() override {
    if (Skill* ultimate = skillOf(caster().ultimate())) takeSecondOff(*ultimate);
    return true;
  }
};

constexpr std::array CLASSES{
    passive("ReduceCdForeverToSpecificSkill", shortenNamedForGood),
    skillClass<Then<refreshNamed>>("RefreshSkill"),
    skillClass<Then<refreshOnKill>>("RefreshSkillWhenKilled"),
    skillClass<Then<refreshTargetUltimates>>("RefreshTargetUltSkill"),
    skillClass<Then<readyUltimate>>("ResetUltSkillCd"),
    skillClass<Then<recastUltimate>>("RetriggerUltSkill"),
    skillClass<Then<freeNamed>>("SetSpecificSkillToNoCd"),
    skillClass<ReduceAllCd>("ReduceAllCd"),
    skillClass<ReduceCdToSpecificSkill>("ReduceCdToSpecificSkill"),
    skillClass<ReduceCdWithHeroKilled>("ReduceCdWithHeroKilled"),
    skillClass<ReduceNextSkillCd>("ReduceNextSkillCd"),
};

}  // namespace

std::span<const SkillClass> skills::cooldowns() { return CLASSES; }

}  // namespace tarvo
