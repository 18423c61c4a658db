// What a unit's passives, and a few other skills, write into one of its skills. A skill gets a set at the first write
// and reads the fields that concern its class. Initialisation drops them; the passives then write again. A ratio of 0
// means off.
#pragma once

#include <optional>
#include <string_view>

namespace tarvo {

struct SkillModifiers {
  struct TimedBuff {
    int id = 0;       // 0: none
    double time = 0;  // seconds
  };

  // Read by every skill.
  double extra_buff_time = 0;                // seconds on each timed buff that the skill gives
  int buff_limit_count = -1;                 // n allows n + 1 rounds of buffs; negative: no cap
  bool extra_damage_enhance_active = false;  // arms the row's conditional extra damage
  bool next_normal_attack_crit = false;
  double reborn_extra_hp_ratio = 0;
  std::string_view specific_tile_resource;  // art for every shot

  // Barrages.
  std::optional<double> extra_target_damage_ratio;  // DamageBaseonBuffLevel
  double mirror_extra_ratio = 1;                    // DoubleMirrorSkill, EnslaveWhenKilled
  int summon_count = 0;                             // ManyMissilesBaseonSummons

  // Buff givers.
  bool active_to_caster_by_the_way = false;  // AttachBuffToCasterByTheWay

  // On-hit effects.
  std::optional<double> heal_mark_chance;          // AttackWithHealMark; percent
  bool clean_healmark_active = false;              // AttackWithHealSkill
  int weak_buff_id = 0;                            // AttackWithWeak
  double attack_with_extra_real_damage_ratio = 0;  // AttackWithWeak

  // Summoners.
  std::optional<double> advanced_threshold;  // BuildCannons
  bool call_friend_active = false;           // DeathKight
  int extra_count = 0;                       // CallLotsZombieBombs
  bool zombie_extra_buff_active = false;     // CallLotsZombieBombs
  bool zombie_extra_damage_active = false;   // CallLotsZombieBombs

  // Card skills.
  std::optional<double> power_reduce_ratio;  // ProtalInventionToHandlist; ten-thousandths
  std::optional<int> extra_power_data;       // RyfsProtalCard, RyfsProtalLowPowerCard

  // Heals and energy.
  double extra_heal_ratio = 0;         // HealOthersAndSelf
  double heal_self_ratio = 0;          // HealOthersAndSelf
  int heal_with_buff_id = 0;           // HealWhenUnitCome
  bool hp_limit_break_active = false;  // HealWithHpLimitBreak
  double extra_fury_time = 0;          // FuryAllFriends; seconds

  // Movement strikes.
  TimedBuff extra_buff1;   // BlinkToTarget
  TimedBuff extra_buff2;   // BlinkToTarget
  double shield_life = 0;  // BlinkToTarget

  // Control.
  bool double_in_sneak = false;  // StealPropertyFromTarget
  TimedBuff extra_buff;          // NightmareStronger

  // Reactions.
  bool can_active_super_ball = false;            // MagicCounter
  double extra_damage_ratio_to_upper_power = 0;  // MagicCounter
  double extra_damage_ratio_to_lower_power = 0;  // MagicCounter

  // Shields.
  double shield_strengthed_ratio = 0;  // LifeShieldSkill
};

// What a skill that nobody has written to reads.
inline constexpr SkillModifiers NO_MODIFIERS{};

}  // namespace tarvo
