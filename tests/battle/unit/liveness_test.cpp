// Whole battles with the game's own cards, watched for units that get stuck.
#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "tests/support/battle/test_battle.h"
#include "tools/sim/scenario.h"

namespace tarvo::test {
namespace {

constexpr int SEEDS = 5;
constexpr int MOST_TICKS_IN_PASSING_STATE = 15 * TICKS_PER_SECOND;

// Counts the unfrozen ticks that each unit has spent in a state that should end by itself.
class StateWatch {
 public:
  void look(const BattleEngine& engine) {
    if (engine.frozen()) return;
    for (const BattleUnit* unit : engine.units().getAliveUnits(CAMP_BOTH)) {
      ASSERT_TRUE(unit->health.hp() >= 0 && std::isfinite(unit->health.hp() + unit->position.lengthSquared()))
          << unit->res_name;
      const bool passing =
          !unit->isAlive() || unit->state == STATE_CHARGING || (unit->isCasting() && unit->action.loop);
      int& ticks = ticks_[unit->entity_id];
      ticks = passing ? ticks + 1 : 0;
      ASSERT_LT(ticks, MOST_TICKS_IN_PASSING_STATE) << unit->res_name << " stays " << stateName(unit->state);
    }
  }

 private:
  std::map<int, int> ticks_;  // by entity id
};

TEST(Liveness, EveryDeathBlinkAndChargeComesToAnEnd) {
  const ConfigReader config;
  for (const BattleMode mode : {MODE_REALTIME, MODE_ARENA, MODE_BOSS, MODE_PVE_WAVE}) {
    for (int seed = 1; seed <= SEEDS; ++seed) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", seed " << seed);
      const BattleParams params = sim::drawBattle(config, mode, seed);
      BattleEngine engine(config, battleMap(params.map.bg_tmx), params);
      StateWatch watch;
      for (engine.start(0); !engine.result(); engine.tick()) ASSERT_NO_FATAL_FAILURE(watch.look(engine));
    }
  }
}

}  // namespace
}  // namespace tarvo::test
