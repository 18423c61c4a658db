/*
 * Polls the battle proxy until a fight other than the given one has loaded, then ends it through
 * its own callback, as an outcome decided by the test.
 */
#include "tests/support/models/fight_fixture.h"

#include "battle/match/battle_engine.h"
#include "models/fight/battle_proxy.h"

namespace tarvo::test {

FightPtr FightTest::waitForFight(const FightPtr& before) {
  EXPECT_TRUE(runUntil([&] {
    const FightPtr fight = retrieveBattleProxy().loadedFight();
    return fight && fight != before;
  }));
  return retrieveBattleProxy().loadedFight();
}

void FightTest::endMatch(const FightPtr& fight, bool won) {
  fight->engine().start(0);
  fight->params.fight_end_cb(won, *fight);
  settle();
}

}  // namespace tarvo::test
