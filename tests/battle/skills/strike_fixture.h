// One hero in the middle of the field, to try a skill class on the foes that a test lines up.
#pragma once

#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {

class StrikeFixture : public SkillFixture {
 protected:
  StrikeFixture() { show(); }

  Skill& give(const std::string& skill_class, const SkillDataRow& data, CardSkillRow info = {}, int level = 1) {
    info.skill_class = skill_class;
    return learn(hero, data, info, level);
  }

  // Before `give`: the moments at which the one-second action "skill" strikes. The event numbered `left_off`, from 1,
  // plays only when a skill switches it on.
  void strikeAt(const std::vector<double>& times, std::size_t left_off = 0) {
    AttackFrames frames;
    for (const double time : times) {
      frames.events.push_back({.time = time, .unactive = frames.events.size() + 1 == left_off});
    }
    AnimAtkFrameRow row;
    row.actions.add("skill", frames);
    battle.config.put(ANIM_ATK_FRAME_CONFIG, std::string(hero.res_name), row);
  }

  // Starts a cast and lets it, and whatever it launched, run out.
  void play(Skill& skill, double seconds = 4) {
    ASSERT_TRUE(start(skill)) << refusal(skill);
    battle.run(seconds);
  }

  std::ptrdiff_t timesShown(const std::string& effect) const { return std::ranges::count(scene.played, effect); }
  static double lost(const BattleUnit& unit) { return unit.health.limit() - unit.health.hp(); }

  // A row that aims the skill at its own caster.
  static SkillDataRow onCaster(SkillDataRow row = {}) {
    row.target_strategy = CASTER;
    row.target_camp = 1;
    row.affected_camp = 1;
    return row;
  }

  BattleUnit& hero = ally();
};

inline CardSkillRow acted(CardSkillRow info = {}) {
  info.actions = {"skill"};
  return info;
}

inline CardSkillRow homing(CardSkillRow info = {}) {
  info.track_type = "track_projectile";
  info.tile_xy_speed = 800;
  info.tile_radius = 20;
  return info;
}

inline CardSkillRow circle(const std::string& origin, int radius, CardSkillRow info = {}) {
  info.aoe_origin = origin;
  info.aoe_shape = "circle";
  info.aoe_arg1 = radius;
  return info;
}

// The row with a buff for those that it hits.
inline SkillDataRow inflicting(int buff_id, int ms, SkillDataRow row = {}) {
  row.buff_id = {buff_id};
  row.buff_point = {BUFF_PERFOM_POINT_ON_ATTACK};
  row.buff_time = {ms};
  return row;
}

// A row of a table-driven test: what one cast costs three foes that stand 100, 200 and 300 away.
struct LineUpCase {
  std::string skill_class;
  SkillDataRow data;  // deals the caster's attack, 100, unless it says otherwise
  CardSkillRow info;
  std::vector<double> losses;
  std::vector<double> events = {0.5};
  std::size_t left_off = 0;  // the number of an event that plays only when switched on
};

class LineUpFixture : public StrikeFixture, public testing::WithParamInterface<LineUpCase> {
 protected:
  std::vector<double> lossesFromOneCast() {
    const UnitList line{&foe({100, 0}), &foe({200, 0}), &foe({300, 0})};
    SkillDataRow data = GetParam().data;
    if (data.damage_value.empty()) data.damage_value = FULL_ATTACK;
    strikeAt(GetParam().events, GetParam().left_off);
    play(give(GetParam().skill_class, data, GetParam().info));
    return {lost(*line[0]), lost(*line[1]), lost(*line[2])};
  }
};

inline void PrintTo(const LineUpCase& line_up, std::ostream* out) { *out << line_up.skill_class; }

}  // namespace tarvo::test
