/*
 * Turns the effect and mark names of the buff table into enum values, and keeps the list of marks
 * on a unit. A name's position in its array is its enum value, so text is compared once and later
 * tests can use a bit. `MarkList` holds the same fact twice: `entries_` has the full records,
 * `known_` a bit for each entry whose name is also a `Mark`. `set` and `clear` must change both
 * together, because the lookups by `Mark` trust the bit and then search the entries without a
 * check.
 */
#include "battle/unit/status.h"

#include <algorithm>

namespace tarvo {
namespace {

// Both lists are in the order of their enums.
constexpr auto CONTROL_EFFECT_NAMES = std::to_array<std::string_view>(
    {"frozen",       "stun",         "immoblilize",     "silence",        "disarm",   "disableAI", "imprisonment",
     "untargetable", "invulnerable", "uncontrollable",  "enchanted",      "building", "stable",    "fix",
     "unheal",       "noHPR",        "physical_immune", "magical_immune", "taunt",    "stone",     "resist_rigid",
     "resist_stone", "resist_unarm", "resist_silence",  "heal_disable",   "knockup",  "rigid"});
// Catches a missing or extra name, but not two that are swapped: those would compile and map to
// each other's effect.
static_assert(CONTROL_EFFECT_NAMES.size() == CONTROL_EFFECT_COUNT);

constexpr auto MARK_NAMES = std::to_array<std::string_view>({"anim_at_long_distance",
                                                             "attack_speed_and_weak",
                                                             "common_ignite_mark",
                                                             "crit_and_heal",
                                                             "crit_damage_decrease",
                                                             "crit_mark",
                                                             "damage_decrease_and_strong",
                                                             "death_mark",
                                                             "dodge_normal_attack",
                                                             "dodge_skill_attack",
                                                             "energy_recover",
                                                             "extra_damage_to_all",
                                                             "extra_damage_to_hp_more",
                                                             "extra_damage_to_male",
                                                             "extra_damage_to_other_race_mark",
                                                             "extra_damage_to_warrior_in_low_hp",
                                                             "extra_hp_ratio_damage",
                                                             "fight_back",
                                                             "final_damage_increase",
                                                             "frozen_dragon_enslave_mark",
                                                             "heal_increase",
                                                             "heal_mark",
                                                             "ignore_arm_in_low_hp",
                                                             "immune_control",
                                                             "immune_skill_damage",
                                                             "lost_hp_more_blood_mark",
                                                             "magic_damage_increase",
                                                             "more_damage_to_burn",
                                                             "normal_attack_with_arm_break",
                                                             "shield_enhance",
                                                             "skill_cd_increase",
                                                             "skill_damage_increase",
                                                             "spirit_fire",
                                                             "weak_and_rage"});
// `known_` is 64 bits wide, and a mark with value 64 or more would shift past its end, which is
// undefined. The 34 marks already need more than 32 bits.
static_assert(MARK_NAMES.size() == MARK_COUNT && MARK_COUNT <= 64);

// The match is exact, case included. The enum must count from 0 without gaps, as the index is cast
// straight to it: "crit_mark" is found at index 5, which is `Mark::CRIT_MARK`.
template <typename Enum, std::size_t N>
std::optional<Enum> byName(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return std::nullopt;
  return static_cast<Enum>(found - names.begin());
}

}  // namespace

std::optional<ControlEffect> controlEffectByName(std::string_view name) {
  return byName<ControlEffect>(CONTROL_EFFECT_NAMES, name);
}

// An empty result is normal here: `set` still stores such a mark, and it can then be found by text
// only.
std::optional<Mark> markByName(std::string_view name) { return byName<Mark>(MARK_NAMES, name); }

const MarkRecord* MarkList::find(std::string_view name) const {
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.record.name == name; });
  return found == entries_.end() ? nullptr : &found->record;
}

// Call only when `has(mark)` is true. There is no test for the end, so an absent mark would
// dereference the end iterator. Entries without a `Mark` never match, since an empty optional
// equals no value.
const MarkRecord* MarkList::findPresent(Mark mark) const {
  return &std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.mark == mark; })->record;
}

// Names stay unique in the list, so each `Mark` has at most one entry and a single bit can stand
// for it. Unlike control effects, marks are not counted: after two calls with one name, the first
// record remains and one `clear` removes it.
void MarkList::set(const MarkRecord& record) {
  if (record.name.empty() || find(record.name)) return;
  const std::optional<Mark> mark = markByName(record.name);
  entries_.push_back({mark, record});
  // Set after the entry is stored, so that the bit never promises a record that is not there.
  if (mark) known_ |= bit(*mark);
}

void MarkList::clear(std::string_view name) {
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.record.name == name; });
  if (found == entries_.end()) return;
  // Must come before the erase, after which `found` no longer refers to this entry. No other entry
  // can need the bit, as names are unique.
  if (found->mark) known_ &= ~bit(*found->mark);
  entries_.erase(found);
}

}  // namespace tarvo
