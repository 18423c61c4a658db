/*
 * Supplies what the shots of a skill share. Engine and camp come from the skill's caster, and the
 * row's timings are divided by 1000 to give seconds. The caller holds the schedule that
 * timetable() builds and passes it to strikeDue() with each step's time.
 */
#include "battle/projectile/skill_shot.h"

#include "battle/core/battle_observer.h"
#include "battle/skill/skill.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "config/tables/card_skill_config.h"

namespace tarvo {

namespace {

// Built only for a trace, which alone reads it. A chain takes no id and is not named.
std::string debugName(const BattleUnit& caster, std::string_view kind) {
  return !kind.empty() && caster.engine().tracing() ? fmt::format("{}_{}", caster.res_name, kind) : std::string();
}

}  // namespace

SkillShot::SkillShot(Skill& skill, ShotLook shot_look, std::string_view kind, std::optional<int> id)
    : Entity(skill.caster().engine(), skill.caster().camp, debugName(skill.caster(), kind), id),
      look(shot_look),
      skill_(skill) {}

const CardSkillRow& SkillShot::info() const { return skill_.info(); }
BattleUnit& SkillShot::caster() const { return skill_.caster(); }

HitSchedule SkillShot::timetable() const { return {info().tile_points, info().tile_duration / 1000.0}; }

double SkillShot::beamLivetime() const {
  // A row with chain_livetime 0 falls back on chain_gap, so 0 and 250 give 0.25.
  return (info().chain_livetime != 0 ? info().chain_livetime : info().chain_gap) / 1000.0;
}

void SkillShot::showBeam(const Beam& beam) {
  shown = shown || engine().runWithScene();
  engine().observer().addBeam(*this, beam);
}

bool SkillShot::strikeDue(HitSchedule& schedule, double dt) {
  if (terminated) return false;
  const HitSchedule::Step step = schedule.tick(dt);
  // The step that reports OVER ends the shot and strikes nothing.
  if (step == HitSchedule::OVER) terminate();
  return step == HitSchedule::STRIKE;
}

}  // namespace tarvo
