// A small battle for the tests of skills, shots and buffs. Offsets along x are the same on the screen and on the plane.
#pragma once

#include <concepts>

#include <gmock/gmock.h>

#include "battle/skill/skill_kit.h"
#include "config/tables/anim_atk_frame.h"
#include "config/tables/buff_data_config.h"
#include "tests/support/battle/recording_observer.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {

class SkillFixture : public testing::Test {
 protected:
  BattleUnit& ally(Vec2 offset = {}, const UnitSpec& spec = {}) { return battle.addUnit(CAMP_PLAYER, offset, spec); }
  BattleUnit& foe(Vec2 offset = {100, 0}, const UnitSpec& spec = {}) {
    return battle.addUnit(CAMP_ENEMY, offset, spec);
  }

  Skill& learn(BattleUnit& unit, const SkillDataRow& data, const CardSkillRow& info = {}, int level = 1) {
    return *skillOf(unit.addSkill(battle.defineSkill(data, info), level, true));
  }
  // Checks and starts a cast; no time passes.
  static bool start(Skill& skill) { return skill.canCastWithTarget() && skill.triggerSkill(); }
  static std::string_view refusal(Skill& skill) { return skill.canCastWithTarget().message; }

  using Changes = std::vector<std::pair<Property, std::vector<double>>>;
  int defineBuff(BuffDataRow row, const Changes& changes = {}) {
    row.id = ++last_buff_id_;
    for (const auto& [property, change] : changes) row.properties[property] = change;
    battle.config.put(BUFF_CONFIG, row);
    return row.id;
  }
  int control(const std::string& effect) { return defineBuff({.control_effects = {effect}}); }
  // A skill that gives the buff to its caster, or with `target_camp` -1 to the nearest enemy.
  static SkillDataRow giving(int buff_id, int ms, SkillDataRow row = {.target_strategy = CASTER}) {
    row.buff_id = {buff_id};
    row.buff_point = {BUFF_PERFOM_POINT_ACTION};
    row.buff_time = {ms};
    return row;
  }

  // The ticks, counted from 1, in which the value changes.
  template <std::invocable Read>
  std::vector<int> changeTicks(Read read, int ticks) {
    std::vector<int> changes;
    for (int tick = 1; tick <= ticks; ++tick) {
      const double before = read();
      battle.tick();
      if (read() != before) changes.push_back(tick);
    }
    return changes;
  }
  std::vector<int> changeTicks(const double& value, int ticks) {
    return changeTicks([&] { return value; }, ticks);
  }
  std::vector<int> changeTicks(double&&, int) = delete;  // a copy never changes
  std::vector<int> changeTicks(const Health& health, int ticks) {
    return changeTicks([&] { return health.hp(); }, ticks);
  }

  BattleEngine& engine() { return battle.engine(); }
  void show() { engine().initViews(scene); }

  RecordingObserver scene;
  TestBattle battle;
  Owner listener;

 private:
  int last_buff_id_ = 9'000'000;
};

inline const std::vector<double> FULL_ATTACK{1, 1};

}  // namespace tarvo::test
