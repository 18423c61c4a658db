/*
 * Finds a skill's class by name in one sorted list and builds the skill from it, reading each pair
 * of table rows once. createSkill gets the class from blueprintOf, makes the skill in the pool,
 * copies the class's flags onto it and only then initialises it. Blueprints and phase plans lie in
 * node-based maps, and the index beside each map holds pointers into its nodes, so the two must be
 * filled and cleared together.
 */
#include "battle/skill/skill_factory.h"

#include <algorithm>

#include "battle/skill/skill.h"
#include "battle/skill_families.h"
#include "battle/unit/battle_unit.h"
#include "config/config_reader.h"
#include "config/tables/anim_atk_frame.h"
#include "config/tables/anim_duration.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {

std::span<const SkillClass> skillClasses() {
  // Gathered and sorted at the first call, then shared. findSkillClass searches by halves and
  // relies on this order.
  static const std::vector<SkillClass> CLASS_SET = [] {
    std::vector<SkillClass> classes;
    for (const auto table : skills::allTables()) classes.insert(classes.end(), table.begin(), table.end());
    std::ranges::sort(classes, {}, &SkillClass::name);
    return classes;
  }();
  return CLASS_SET;
}

const SkillClass* findSkillClass(std::string_view name) {
  const auto classes = skillClasses();
  const auto found = std::ranges::lower_bound(classes, name, {}, &SkillClass::name);
  // lower_bound gives the first name that is not smaller, which may be another one: with "a" and
  // "c" listed, "b" lands on "c", and the comparison turns that into null.
  return found != classes.end() && found->name == name ? &*found : nullptr;
}

SkillFactory::SkillFactory(ObjectPool& room) : pool_(room) {}
SkillFactory::~SkillFactory() = default;

SkillFactory::Blueprint::Blueprint(const SkillData& skill_data)
    : skill_class([&] {
        const SkillClass* named = findSkillClass(skill_data.info->skill_class);
        // A name that no family lists gets a class with no `make`, for which createSkill builds
        // the base Skill.
        return named ? *named : SkillClass{.instant = true};
      }()),
      reading(skill_data) {}

const SkillFactory::Blueprint& SkillFactory::blueprintOf(const SkillData& skill_data) {
  const Rows rows{skill_data.data, skill_data.info};
  if (last_ && last_rows_ == rows) return *last_;
  const Blueprint* blueprint = blueprint_index_.find(rows);
  if (!blueprint) {
    // Growth of an unordered_map leaves its nodes where they are, so the index, last_ and
    // references handed out earlier stay valid.
    blueprint = &blueprints_.try_emplace(rows, skill_data).first->second;
    blueprint_index_.add(rows, *blueprint);
  }
  last_ = blueprint;
  last_rows_ = rows;
  return *last_;
}

const PhasePlan& SkillFactory::phasesOf(const ConfigReader& config, const CardSkillRow& info,
                                        const BattleUnit& caster) {
  const void* clips = config.loadAndCache(ANIM_DURATION_CONFIG);
  const void* frames = config.loadAndCache(ANIM_ATK_FRAME_CONFIG);
  // Plans mix both tables, so a change of either drops them all. The index goes with the map, or
  // it would point at destroyed plans.
  if (clips != clip_table_ || frames != frame_table_) {
    phase_plans_.clear();
    plan_index_.clear();
    clip_table_ = clips;
    frame_table_ = frames;
  }
  // The key holds the unit's row but not its current figure, so such a plan can't be kept under
  // it. It is made anew at each call, and the next call of this kind overwrites what the returned
  // reference shows.
  if (caster.res_name != caster.info->res_name) return unkept_plan_ = planPhases(config, info, caster.res_name);
  const Figure figure{&info, caster.info};
  if (const PhasePlan* kept = plan_index_.find(figure)) return *kept;
  PhasePlan& plan = phase_plans_.try_emplace(figure).first->second;
  plan = planPhases(config, info, caster.res_name);
  plan_index_.add(figure, plan);
  return plan;
}

Skill* SkillFactory::createSkill(BattleUnit& caster, const SkillData& skill_data) {
  if (!skill_data.info) return nullptr;
  return &createSkill(caster, skill_data, blueprintOf(skill_data).skill_class);
}

Skill& SkillFactory::createSkill(BattleUnit& caster, const SkillData& skill_data, const SkillClass& skill_class) {
  // The reference is to the pooled object, not to its place in skills_, so it holds when the
  // vector grows.
  Skill& skill = *skills_.emplace_back(skill_class.make ? skill_class.make(pool_, caster, skill_data)
                                                        : makePooled<Skill>(pool_, caster, skill_data));
  // The flags go in before initialize and onCreated, so that both already find them set.
  skill.modify_ = skill_class.modify;
  skill.instant_class_ = skill_class.instant;
  skill.plain_update_ = skill_class.plain_update;
  skill.plain_cast_check_ = skill_class.plain_cast_check;
  skill.plain_select_ = skill_class.plain_select;
  skill.plain_attach_buff_ = skill_class.plain_attach_buff;
  skill.plain_readygo_ = skill_class.plain_readygo;
  skill.initialize();
  skill.onCreated();
  return skill;
}

}  // namespace tarvo
