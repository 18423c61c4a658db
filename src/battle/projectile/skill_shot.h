// Whatever a skill sends out that then acts by itself, tick by tick: a missile, a standing effect, a laser or a chain.
#pragma once

#include "battle/core/timers.h"
#include "battle/skill/skill_types.h"
#include "battle/unit/entity.h"

namespace tarvo {

struct Beam;
struct CardSkillRow;

// How a shot is drawn.
enum class ShotLook {
  PLAIN,        // at view_position, turned along view_velocity
  ANIM,         // standing at view_position
  CURVE,        // at (view_position.x, source_position.y + height)
  TRACK_CURVE,  // the same, plus view_y_offset
  NONE,         // a chain: only its beams are drawn
};

// On a cache line of its own, as the pool then cuts it, so that the lines a missile's step reads are the same two for
// every missile (its kind's fields say which).
class alignas(64) SkillShot : public Entity {
 public:
  Skill& skill() const { return skill_; }
  const CardSkillRow& info() const;
  BattleUnit& caster() const;

  BattleUnit* first_unit = nullptr;  // the first that it struck
  ExtraParams extra_params;

  // For drawing only. The view track is the screen track as the local player sees it, so mirrored for a defender.
  Vec2 view_position;
  Vec2 view_velocity;
  Vec2 source_position;
  double height = 0;
  double z_speed = 0;
  double gravity = 0;
  double view_y_offset = 0;
  ShotLook look;
  bool use_actor_terminated = false;  // its drawing outlasts it
  // A scene has heard of it, and may draw it until the registry releases it a while after its end. A shot that no scene
  // has heard of is released at its end.
  bool shown = false;

  // Last, with the skill, on the line where a missile's own fields begin, which its steps read with it.
  BattleUnit* target = nullptr;

 protected:
  // Without an id it takes the engine's next one. A trace names it by its caster's figure and `kind`, if one is given.
  SkillShot(Skill& skill, ShotLook shot_look, std::string_view kind, std::optional<int> id = std::nullopt);

  // The row's `tile_points` and `tile_duration`.
  HitSchedule timetable() const;
  // Advances the schedule. True when a strike is due; ends the shot when its time is up.
  bool strikeDue(HitSchedule& schedule, double dt);
  // Seconds for which one of its beams is drawn.
  double beamLivetime() const;
  // Hands one of its beams to the scene, which then draws the shot.
  void showBeam(const Beam& beam);

 private:
  Skill& skill_;
};

}  // namespace tarvo
