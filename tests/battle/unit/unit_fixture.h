// A test battle whose units are given row by row, and that can be stepped without its rules or its end check.
#pragma once

#include <gmock/gmock.h>

#include "battle/buff/buff_base.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_random.h"
#include "battle/physics/physics_layer.h"
#include "config/tables/buff_data_config.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {

// By default a hero without skills, armour or speed, that never misses and is never critical.
struct UnitOrder {
  UnitInfoRow row = {};  // id, res_name, scale and body are filled in where they are left out
  PropertySet properties = {.ad = 100, .ap = 100, .hit = 100, .crit_damage = 2, .speed = 0, .hp = 1000};
  Camp camp = CAMP_PLAYER;
  Vec2 offset = {};  // from the middle of the map
};

class UnitFixture : public testing::Test, public TestBattle {
 protected:
  int defineUnit(UnitInfoRow row) {
    if (row.id == 0) row.id = ++last_id_;
    if (row.scale == 0) row.scale = 10000;
    row.res_name = "test_dummy";
    row.collide_radius = 30;
    config.put(UNIT_INFO_CONFIG, row);
    return row.id;
  }

  int defineBuff(BuffDataRow row) {
    row.id = ++last_id_;
    config.put(BUFF_CONFIG, row);
    return row.id;
  }
  int defineMark(const char* name, const Arg& arg1 = {}, const Arg& arg2 = {}) {
    return defineBuff({.mark = name, .mark_arg1 = arg1, .mark_arg2 = arg2});
  }
  int defineEffect(const char* name) { return defineBuff({.control_effects = {name}}); }

  int defineAttack(int range = 100) {
    return defineSkill({.trigger_type = SKL_TRIGGER_CD, .damage_value = {1, 1}},
                       {.actions = {"attack"}, .target_max_range = range});
  }

  CardPtr cardOf(const UnitOrder& order) {
    const int id = defineUnit(order.row);
    return UnitData::initialize(config, UnitDataParam{.unit_id = id, .level = 1, .properties = order.properties});
  }

  // Still deploying.
  BattleUnit& deploy(const UnitOrder& order = {}) {
    return engine().units().deploy({.card = cardOf(order), .camp = order.camp, .position = at(order.offset)});
  }

  // Already on the field.
  BattleUnit& spawn(const UnitOrder& order = {}) { return addUnit(order.camp, order.offset, *cardOf(order)); }

  void step(int ticks = 1) {
    for (int done = 0; done < ticks; ++done) {
      engine().units().updateObjs(TICK_INTERVAL);
      engine().physics().update();
    }
  }

  int stepsUntil(const std::function<bool()>& done) {
    int steps = 0;
    for (; !done() && steps < 500; ++steps) step();
    EXPECT_TRUE(done()) << "still not after " << steps << " steps";
    return steps;
  }

  // Notes the name of each of these events in `heard` whenever it fires.
  template <typename... Events>
  void listenTo(const Events&... events) {
    (engine().events().registerEvent(events, listener, [this, &events] { heard.emplace_back(events.name); }), ...);
  }

  Owner listener;
  std::vector<std::string> heard;

 private:
  int last_id_ = 800'000;
};

}  // namespace tarvo::test
