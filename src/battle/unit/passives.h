// What passive skills switch on in their caster, for the combat rules to read. A value of 0 is off, ratios are plain
// fractions unless noted, and all of it is reset at rebirth.
#pragma once

namespace tarvo {

// A damage modifier that depends on the race of the other unit.
struct RaceRule {
  static constexpr int OTHER_RACES = -1;
  static constexpr int EVERY_RACE = -2;

  int race = 0;  // a race id or one of the above
  double ratio = 0;

  double ratioFor(int own_race, int other_race) const {
    const bool applies = race == OTHER_RACES ? other_race != own_race : race == EVERY_RACE || other_race == race;
    return race != 0 && applies ? ratio : 0;
  }
};

// A buff that every normal attack puts on its victim.
struct AttackBuff {
  int id = 0;
  double time = -1;
  double grow = 0;
};

// Normal attacks made critical by a charge that a skill hands out.
struct LuckyAttacks {
  bool active = false;
  double extra_ratio = 0;
  int luck_times = 0;
};

struct OffencePassives {
  // More damage against targets in some condition.
  double break_armor_addition = 0;
  double extra_damage_to_stun_target_ratio = 0;
  double extra_damage_to_stone_target_ratio = 0;
  double extra_damage_to_target_with_spirit_fire_ratio = 0;
  RaceRule extra_damage_to_some_race;
  bool death_mark_active = false;

  // Flat damage on top.
  double extra_damage_each_foe_hero_ratio = 0;           // for each living enemy hero
  double arm_to_ad_ratio = 0;                            // times its own attack, on every hit
  double attack_with_extra_real_damage_by_ad_ratio = 0;  // times its own attack, on normal attacks

  // Critical hits.
  double low_hp_level = 0;             // always critical against targets below this share of their hit points
  double extra_crit_damage_ratio = 0;  // added to the multiplier
  double ad_grow_with_crit_value = 0;  // attack gained for good by each one
  LuckyAttacks luck_normal_attack;

  double damage_to_real_damage_ratio = 0;    // percent chance to deal true damage
  double lost_hp_to_attack_speed_ratio = 0;  // times the share of hit points lost
  AttackBuff attack_with_buff;
  bool enchant_active = false;
  double extra_enchant_ratio = 0;

  // A robot's overload.
  double overload_extra_damage_ratio = 0;
  double overload_extra_energy_ratio = 0;  // added to the drain, so a saving is negative
  double ult_skill_bullets_interval = 0;   // seconds between the missiles that accompany its fire
};

struct DefencePassives {
  double normal_attack_immune_ratio = 0;  // percent chance to ignore a normal attack
  RaceRule reduce_damage_to_some_race;    // its ratio is added to the damage taken, so a reduction is negative
  double arm_to_armp_ratio = 0;           // armour that also counts against magic
  double armp_to_crit_resist_ratio = 0;   // magic resistance that also counts against critical hits
  bool lost_hp_to_armp_open = false;      // magic resistance grows with the share of hit points lost
};

}  // namespace tarvo
