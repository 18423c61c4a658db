// A player who goes into battles: waits for the one a request loads, and ends it as its screen would.
#pragma once

#include "models/fight/fight.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo::test {

class FightTest : public PlayerTest {
 protected:
  // The battle loaded after BEFORE; fails the test when none comes.
  FightPtr waitForFight(const FightPtr& before = nullptr);
  // Starts the battle and ends it, won or lost.
  void endMatch(const FightPtr& fight, bool won);
};

}  // namespace tarvo::test
