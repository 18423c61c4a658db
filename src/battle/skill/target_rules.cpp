/*
 * Turns the targeting columns of a skill row into values that are quick to test, then uses them to
 * refuse units and to rank the rest. The constructor does the parsing, and `accepts` and
 * `excludes` only read what it stored. The scoring functions keep no state: the higher score wins,
 * so the strategies that want the least of something return it negated.
 */
#include "battle/skill/target_rules.h"

#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

constexpr double SHOOTER_RANGE = 120;  // the least attack range of a unit that does not fight hand to hand

}  // namespace

TargetRules::TargetRules(const SkillDataRow& row)
    : strategy(row.target_strategy == DEFAULT_SEL ? NEAREST_SEL : row.target_strategy),
      number(std::max(1, row.target_number)),
      without_target(row.target_param == "trigger_without_target"),
      require_number(row.trigger_require_arg1.number()),
      require_inverted(row.trigger_require_arg2 == "ops"),
      race_(row.target_race),
      mate_(row.target_mate) {
  // Only 1 to 31 are taken, since shifting a 32-bit value by 32 or more is undefined. Filters 1
  // and 3 give 0b1010; a repeated filter changes nothing.
  for (const TargetFilter filter : row.target_filter) {
    if (filter > 0 && filter < 32) exclusions_ |= 1u << filter;
  }
  if (row.target_param.toNumber()) parameter = row.target_param.integer();
  // The same column may instead hold a kind and a value joined by an underscore. With fewer than
  // two parts both optionals stay empty, which `accepts` takes as no restriction.
  const std::vector<int> kind_and_value = row.target_param.integers('_');
  if (kind_and_value.size() < 2) return;
  if (kind_and_value[0] == TARGET_FILTER_TYPE_HERO_TYPE) hero_type_ = kind_and_value[1];
  if (kind_and_value[0] == TARGET_FILTER_TYPE_HERO_UNIT_ID) unit_id_ = kind_and_value[1];
}

bool TargetRules::accepts(const BattleUnit& unit, const BattleUnit& caster) const {
  if (!acceptsRace(unit.race) || (mate_ != 0 && unit.mate != mate_)) return false;
  if (exclusions_ != 0 && excludes(unit, &caster)) return false;
  if (hero_type_ && unit.data->info->hero_type != *hero_type_) return false;
  return !unit_id_ || unit.data->unit_id == *unit_id_;
}

// One matching filter is enough to refuse a unit. A null caster equals no unit, so the self filter
// then refuses nobody.
bool TargetRules::excludes(const BattleUnit& unit, const BattleUnit* caster) const {
  const auto set = [this](TargetFilter filter) { return (exclusions_ & 1u << filter) != 0; };
  return (set(TARGET_FILTER_EXCEPT_BOSS) && unit.isBoss()) || (set(TARGET_FILTER_EXCEPT_BASE) && unit.isBase()) ||
         (set(TARGET_FILTER_EXCEPT_BUILDING) && unit.has(ControlEffect::BUILDING)) ||
         (set(TARGET_FILTER_EXCEPT_SELF) && &unit == caster) ||
         (set(TARGET_FILTER_EXCEPT_TANK) && unit.attack_range < SHOOTER_RANGE) ||
         (set(TARGET_FILTER_EXCEPT_SHOOTER) && unit.attack_range >= SHOOTER_RANGE) ||
         (set(TARGET_FILTER_EXCEPT_NOHURT) && !unit.is_in_hurt) ||
         (set(TARGET_FILTER_EXCEPT_SUMMON_LITTLE) && unit.is_summoned && unit.unit_type == UNIT_TYPE_LITTLE) ||
         (set(TARGET_FILTER_EXCEPT_NOTE_SUMMON) && !unit.is_summoned);
}

bool isScoredStrategy(TargetStrategy strategy) {
  // The range test leans on the order of the enum: a strategy declared between these two becomes a
  // scored one.
  return (strategy >= DEFAULT_SEL && strategy <= RANDOM) || strategy == HIGHEST_ATTACK || strategy == LONGEST_RANGE ||
         strategy == SHORTEST_RANGE || strategy == SECTOR;
}

double strategyScore(TargetStrategy strategy, const BattleUnit& candidate, Vec2 from) {
  switch (strategy) {
    case WEAKEST_SEL:
      return -candidate.hpRatio();
    case WEAKEST_HP_SEL:
      return -candidate.health.hp();
    case STRONGEST_SEL:
      return candidate.health.hp();
    case FARTHEST:
      return utils::vectorDistanceSq(candidate.phys_position, from);
    case RANDOM:
      return 1;
    // Despite its name it puts the weakest attack first; the rows rely on that.
    case HIGHEST_ATTACK:
      return -(candidate.base_property.ad + candidate.base_property.ap);
    case LONGEST_RANGE:
      return candidate.attack_range;
    case SHORTEST_RANGE:
      return -candidate.attack_range;
    default:
      // Squares rank as distances do, without a root: 3 away scores -9 and beats 5 away at -25.
      return -utils::vectorDistanceSq(candidate.phys_position, from);
  }
}

double unitTargetBonus(const BattleUnit& candidate, bool for_assassin) {
  // A handicap, not a ban. Ranked by nearness, a soldier at distance 0 totals -100,000: it loses
  // to a hero 300 away (-90,000) but beats one 400 away (-160,000).
  if (candidate.unit_type == UNIT_TYPE_LITTLE) return -100'000;
  return for_assassin && candidate.isBase() ? -1'000'000 : 0;
}

}  // namespace tarvo
