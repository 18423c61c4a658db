// A stocked player's client whose window is laid out for 1200x720, as the town's own layout is, with the stand-in's
// clock and the scene going on together.
#pragma once

#include "engine/director.h"
#include "tests/support/models/player_fixture.h"
#include "views/home/home_scene.h"

namespace tarvo::home {

class TownTest : public test::PlayerTest {
 protected:
  static constexpr double FRAME = 1.0 / 60;

  TownTest() { director().setDesignResolution({1200, 720}, fitPolicyFor); }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }
};

}  // namespace tarvo::home
