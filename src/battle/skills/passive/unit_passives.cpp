// Passives that change their own unit, for the combat rules or its other skills to read.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// Returns the caster's own record by reference; a copy would lose whatever the passives write.
OffencePassives& offence(Skill& passive) { return passive.caster().offence; }
DefencePassives& defence(Skill& passive) { return passive.caster().defence; }

// A passive that sets one field of the unit from its first argument.
template <double OffencePassives::*FIELD, double (*UNIT)(const Arg&)>
void setOffence(Skill& passive) {
  // UNIT turns the raw argument into the scale that the field is kept in. The old value is
  // overwritten, so two passives on the same field don't add up.
  offence(passive).*FIELD = UNIT(passive.data().arg2);
}
template <double DefencePassives::*FIELD>
void setDefence(Skill& passive) {
  // Unlike setOffence there is no converter: the argument is stored as the plain number that the
  // row gives.
  defence(passive).*FIELD = passive.data().arg2.number();
}

// Normal attacks carry a buff: from the start if it is a passive, else once it has taken effect.
class ActiveAttackWithBuff final : public Skill {
  using Skill::Skill;

  // A passive is armed as soon as it is set up. With any other trigger the attacks stay plain
  // until takeEffectOn runs.
  void initialize() override {
    Skill::initialize();
    if (trigger_type == SKL_TRIGGER_PASSVIE) arm();
  }
  // The base isn't called: arming the caster is the whole effect, and the unit passed in doesn't
  // matter.
  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    arm();
    return true;
  }
  // Writes the whole record at once, so arming again replaces the earlier buff. An empty arg3
  // means a buff without end, while 3000 means three seconds.
  void arm() {
    caster().offence.attack_with_buff = {.id = data().arg2.integer(),
                                         .time = data().arg3.empty() ? FOREVER : milliseconds(data().arg3),
                                         .grow = data().arg4.number()};
  }
};

class ActiveControlKiller final : public Skill {
  using Skill::Skill;

  // The caster's enchantment is switched on whether or not the base effect took hold; the answer
  // is still the base's, so callers see what happened to the target.
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    caster().offence.enchant_active = true;
    return affected;
  }
};

class AddSpecificSkill final : public Skill {
  using Skill::Skill;

  // Only the id is noted on the unit here; no skill is created by this call.
  void onCreated() override { caster().extra_skills.push_back(data().arg2.integer()); }
};

// The skill is added after this one has taken its own slot, so that the slots keep their order.
class ReplaceNormalAttackSkill final : public Skill {
  using Skill::Skill;

  // The old attack keeps its slot and is merely closed, so code that looks up slot 1 still finds
  // it.
  void initialize() override {
    Skill::initialize();
    if (Skill* attack = skillOf(caster().getSkillByIndex(1))) attack->opened = false;
  }
  void onCreated() override {
    // A unit that already owns the replacement doesn't get it a second time.
    if (!caster().getSkillById(data().arg2.integer())) caster().extra_skills.push_back(data().arg2.integer());
  }
};

void addHpForArm(Skill& passive) {
  BattleUnit& unit = passive.caster();
  // arg2 is a plain factor on the armour: 50 armour at 4 gives 200 health. It is granted once, so
  // armour gained later adds nothing.
  unit.addHpWithLimitBreak(unit.getBaseProperty().arm * passive.data().arg2.number(), DAMAGE_NONE);
}

// Switches the lucky hits on and sets their bonus from arg2 and their count from arg3.
// NormalAttackWithExtraDamageByTimes reads them on each hit.
void armLuckyAttacks(Skill& passive) {
  offence(passive).luck_normal_attack = {true, percent(passive.data().arg2), passive.data().arg3.integer()};
}

// Hands the chance over by event instead of a field: AttackWithStun listens for it and keeps it if
// the unit is its caster. The number is not converted, because the roll there is made per hundred.
void armStun(Skill& passive) {
  passive.engine().events().fireEvent(EVENT_SPECIEL_ATTACK_WITH_STUN, passive.caster(), passive.data().arg2.number());
}

// Here the value is turned into a share before it is sent, unlike in armStun, so listeners must
// not convert it again.
void strengthenShields(Skill& passive) {
  passive.engine().events().fireEvent(EVENT_SKILL_STRENGTHEN, passive.caster(), percent(passive.data().arg2));
}

// The race comes from arg3 and the share from arg2.
void favourRace(Skill& passive) {
  offence(passive).extra_damage_to_some_race = {passive.data().arg3.integer(), percent(passive.data().arg2)};
}

// The race is fixed by the table entry, not by the row. OTHER_RACES is a rule and not a race of
// its own.
template <int RACE>
void resistRace(Skill& passive) {
  defence(passive).reduce_damage_to_some_race = {RACE, percent(passive.data().arg2)};
}

// Written to the deck data of the passive's camp, not to the unit, so it isn't tied to this one
// caster.
void awakenHero(Skill& passive) {
  passive.engine().getDeckData(passive.camp).addAwakenedHero(passive.data().arg2.integer());
}

using Offence = OffencePassives;

// Sorted by what is changed: offence, defence, then the rest. SetBuffLimitCount writes to the
// passive's own modifiers, not to the unit's records. The last four are classes because they have
// to act at particular moments, such as onCreated or takeEffectOn, which a single function can't
// do.
constexpr std::array CLASSES{
    passive("ActiveArmToAd", setOffence<&Offence::arm_to_ad_ratio, asGiven>),
    passive("ActiveAttackWithRealDamageByAD", setOffence<&Offence::attack_with_extra_real_damage_by_ad_ratio, percent>),
    passive("ActiveDamageToRealDamage", setOffence<&Offence::damage_to_real_damage_ratio, asGiven>),
    passive("ActiveExtraCritDamage", setOffence<&Offence::extra_crit_damage_ratio, percent>),
    passive("ActiveExtraDamageBaseonFoeHeros", setOffence<&Offence::extra_damage_each_foe_hero_ratio, percent>),
    passive("ActiveLostHpToAttackSpeed", setOffence<&Offence::lost_hp_to_attack_speed_ratio, asGiven>),
    passive("ActiveRobotUltSkillMissiles", setOffence<&Offence::ult_skill_bullets_interval, milliseconds>),
    passive("AdGrowWithCrit", setOffence<&Offence::ad_grow_with_crit_value, asGiven>),
    passive("ArmorBreakExtraDamage", setOffence<&Offence::break_armor_addition, percent>),
    passive("ExtraDamageToSpiritFireTarget",
            setOffence<&Offence::extra_damage_to_target_with_spirit_fire_ratio, percent>),
    passive("ExtraDamageToStoneTarget", setOffence<&Offence::extra_damage_to_stone_target_ratio, percent>),
    passive("ExtraDamageToStunTarget", setOffence<&Offence::extra_damage_to_stun_target_ratio, percent>),
    passive("LowHpWithCritSkill", setOffence<&Offence::low_hp_level, percent>),
    passive("RobotExtraDamageActive", setOffence<&Offence::overload_extra_damage_ratio, tenThousandths>),
    passive("RobotExtraEnergyActive", setOffence<&Offence::overload_extra_energy_ratio, percent>),
    passive("SetEnchantExtraRatio", setOffence<&Offence::extra_enchant_ratio, asGiven>),
    passive("ActiveDeathMark", [](Skill& skill) { offence(skill).death_mark_active = true; }),
    passive("ActiveNormalAttackWithExtraDamage", armLuckyAttacks),
    passive("ExtraDamageToSomeRace", favourRace),

    passive("ActiveArmToArmp", setDefence<&DefencePassives::arm_to_armp_ratio>),
    passive("ActiveArmpToCritResist", setDefence<&DefencePassives::armp_to_crit_resist_ratio>),
    passive("ActiveLostHpToArmp", [](Skill& skill) { defence(skill).lost_hp_to_armp_open = true; }),
    passive("ReduceDamageToOtherRace", resistRace<RaceRule::OTHER_RACES>),
    passive("ReduceDamageToUndead", resistRace<RACE_UNDEAD>),

    passive("ActiveAttackWithStun", armStun),
    passive("AddHpForArm", addHpForArm),
    passive("SetBuffLimitCount",
            [](Skill& skill) { skill.editModifiers().buff_limit_count = skill.data().arg2.integer(); }),
    passive("SetHeroAwake", awakenHero),
    passive("StrengthPhysShield", strengthenShields),
    skillClass<ActiveAttackWithBuff>("ActiveAttackWithBuff"),
    skillClass<ActiveControlKiller>("ActiveControlKiller"),
    skillClass<AddSpecificSkill>("AddSpecificSkill"),
    skillClass<ReplaceNormalAttackSkill>("ReplaceNormalAttackSkill"),
};

}  // namespace

// The table has static storage, so the view stays valid after the call.
std::span<const SkillClass> skills::unit_passives() { return CLASSES; }

}  // namespace tarvo
