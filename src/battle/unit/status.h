// What buffs leave on a unit for the combat rules to test: counted control effects and named marks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvo {

enum class ControlEffect : std::uint8_t {
  FROZEN,
  STUN,
  IMMOBLILIZE,
  SILENCE,
  DISARM,
  DISABLE_AI,
  IMPRISONMENT,
  UNTARGETABLE,
  INVULNERABLE,
  UNCONTROLLABLE,
  ENCHANTED,
  BUILDING,
  STABLE,
  FIX,
  UNHEAL,
  NO_HPR,
  PHYSICAL_IMMUNE,
  MAGICAL_IMMUNE,
  TAUNT,
  STONE,
  RESIST_RIGID,
  RESIST_STONE,
  RESIST_UNARM,
  RESIST_SILENCE,
  HEAL_DISABLE,
  KNOCKUP,
  RIGID,
};
inline constexpr std::size_t CONTROL_EFFECT_COUNT = static_cast<std::size_t>(ControlEffect::RIGID) + 1;

// By its name in the buff table.
std::optional<ControlEffect> controlEffectByName(std::string_view name);

// How many buffs hold each effect. Plain counters: inclusions and immunities are the buffs' business. A bit for each
// effect that some buff holds comes first, so that the tests, several in each unit's tick, read only that.
class ControlEffects {
 public:
  int count(ControlEffect effect) const { return counts_[static_cast<std::size_t>(effect)]; }
  bool has(ControlEffect effect) const { return (held_ & bit(effect)) != 0; }
  template <typename... Effects>
  bool hasAny(Effects... effects) const {
    return (held_ & (bit(effects) | ...)) != 0;
  }

  void add(ControlEffect effect) {
    ++counter(effect);
    held_ |= bit(effect);
  }
  void remove(ControlEffect effect) {
    if (has(effect) && --counter(effect) == 0) held_ &= ~bit(effect);
  }
  void reset(ControlEffect effect) {
    counter(effect) = 0;
    held_ &= ~bit(effect);
  }

 private:
  static constexpr std::uint32_t bit(ControlEffect effect) { return std::uint32_t{1} << static_cast<int>(effect); }
  std::int16_t& counter(ControlEffect effect) { return counts_[static_cast<std::size_t>(effect)]; }

  std::uint32_t held_ = 0;  // a bit for each effect whose count is above 0
  std::array<std::int16_t, CONTROL_EFFECT_COUNT> counts_{};
};
static_assert(CONTROL_EFFECT_COUNT <= 32, "ControlEffects keeps a bit of 32 for each effect");

// The marks that rules in the code read. The tables may use further names, which skills look up by text.
enum class Mark : std::uint8_t {
  ANIM_AT_LONG_DISTANCE,
  ATTACK_SPEED_AND_WEAK,
  COMMON_IGNITE_MARK,
  CRIT_AND_HEAL,
  CRIT_DAMAGE_DECREASE,
  CRIT_MARK,
  DAMAGE_DECREASE_AND_STRONG,
  DEATH_MARK,
  DODGE_NORMAL_ATTACK,
  DODGE_SKILL_ATTACK,
  ENERGY_RECOVER,
  EXTRA_DAMAGE_TO_ALL,
  EXTRA_DAMAGE_TO_HP_MORE,
  EXTRA_DAMAGE_TO_MALE,
  EXTRA_DAMAGE_TO_OTHER_RACE_MARK,
  EXTRA_DAMAGE_TO_WARRIOR_IN_LOW_HP,
  EXTRA_HP_RATIO_DAMAGE,
  FIGHT_BACK,
  FINAL_DAMAGE_INCREASE,
  FROZEN_DRAGON_ENSLAVE_MARK,
  HEAL_INCREASE,
  HEAL_MARK,
  IGNORE_ARM_IN_LOW_HP,
  IMMUNE_CONTROL,
  IMMUNE_SKILL_DAMAGE,
  LOST_HP_MORE_BLOOD_MARK,
  MAGIC_DAMAGE_INCREASE,
  MORE_DAMAGE_TO_BURN,
  NORMAL_ATTACK_WITH_ARM_BREAK,
  SHIELD_ENHANCE,
  SKILL_CD_INCREASE,
  SKILL_DAMAGE_INCREASE,
  SPIRIT_FIRE,
  WEAK_AND_RAGE,
};
inline constexpr std::size_t MARK_COUNT = static_cast<std::size_t>(Mark::WEAK_AND_RAGE) + 1;

std::optional<Mark> markByName(std::string_view name);

// The texts point into the buff table, which outlives every battle.
struct MarkRecord {
  std::string_view name;
  int id = 0;  // of the buff that set the mark
  double arg1 = 0;
  double arg2 = 0;
  std::string_view arg2_text;
};

// A record that `find` gives stays valid until the list next changes.
class MarkList {
 public:
  bool has(Mark mark) const { return (known_ & bit(mark)) != 0; }
  const MarkRecord* find(Mark mark) const { return has(mark) ? findPresent(mark) : nullptr; }
  const MarkRecord* find(std::string_view name) const;

  // The mark's arguments, and the first read as ten-thousandths; 0 when the mark is absent.
  double arg1(Mark mark) const { return has(mark) ? findPresent(mark)->arg1 : 0; }
  double arg2(Mark mark) const { return has(mark) ? findPresent(mark)->arg2 : 0; }
  double ratio1(Mark mark) const { return has(mark) ? findPresent(mark)->arg1 / 10000 : 0; }

  // A mark of that name that is already there is kept as it is.
  void set(const MarkRecord& record);
  void clear(std::string_view name);

 private:
  struct Entry {
    std::optional<Mark> mark;
    MarkRecord record;
  };

  static constexpr std::uint64_t bit(Mark mark) { return std::uint64_t{1} << static_cast<int>(mark); }
  const MarkRecord* findPresent(Mark mark) const;

  std::uint64_t known_ = 0;  // a bit per `Mark` present: most tests end here
  std::vector<Entry> entries_;
};

}  // namespace tarvo
