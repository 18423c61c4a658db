// Whole battles with the game's own cards: nothing may go wrong in them, whichever skills meet.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/core/buff_ids.h"
#include "battle/physics/astar_proxy.h"
#include "tests/support/battle/test_battle.h"
#include "tools/sim/scenario.h"

namespace tarvo::test {
namespace {

// Counted in ticks, as the test looks at every unit once a tick.
constexpr int LONGEST_ABSENCE = 5 * TICKS_PER_SECOND;

// TARVO_SEEDS=200 runs so many battles of each mode.
int seedCount() {
  // Unset means two battles for each mode; a value that does not start with a number makes stoi
  // throw.
  const char* wanted = std::getenv("TARVO_SEEDS");
  return wanted ? std::stoi(wanted) : 2;
}

bool isOffTheField(const BattleUnit& unit) {
  // Units near this corner tile count as parked off the field. The transit buff counts only once a
  // unit is deployed.
  const Vec2 parking_spot = unit.engine().astar().tileToPhy({1, 1});
  return distance(unit.phys_position, parking_spot) < 200 || unit.state == STATE_OUT ||
         (unit.lifespan.deployed() && unit.hasBuff(BUFF_IN_TRANSIT));
}

class Soak : public testing::TestWithParam<BattleMode> {};

TEST_P(Soak, NoUnitIsLostOrLeftInTransit) {
  const ConfigReader config;
  for (int seed = 1; seed <= seedCount(); ++seed) {
    // Mode and seed choose the battle, so the seed in a failure message is enough to draw the same
    // one again.
    const BattleParams params = sim::drawBattle(config, GetParam(), seed);
    BattleEngine engine(config, battleMap(params.map.bg_tmx), params);
    std::map<const BattleUnit*, int> ticks_away;
    for (engine.start(0); !engine.result(); engine.tick()) {
      // The loop still ticks a frozen battle, but frozen ticks add nothing to an absence.
      if (engine.frozen()) continue;
      for (const BattleUnit* unit : engine.units().getAliveUnits(CAMP_BOTH)) {
        int& away = ticks_away[unit];
        // Counts ticks in a row: one tick back on the field starts the count again from 0.
        away = isOffTheField(*unit) ? away + 1 : 0;
        ASSERT_LE(away, LONGEST_ABSENCE) << unit->res_name << " with seed " << seed;
        // One sum checks four values, since a NaN or an infinity in any of them leaves the sum not
        // finite.
        ASSERT_TRUE(std::isfinite(unit->health.hp() + unit->gauges.energy() + unit->position.x + unit->position.y))
            << unit->res_name << " with seed " << seed;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Soak,
                         testing::Values(MODE_PVE, MODE_REALTIME, MODE_ARENA, MODE_BOSS, MODE_PVE_WAVE,
                                         MODE_NEW_RESOURCE, MODE_FIGHT_FOREVER));

}  // namespace
}  // namespace tarvo::test
