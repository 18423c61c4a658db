// When the timed activities run.
#pragma once

#include <cstdint>

#include "devserver/player.h"

namespace tarvo::devserver {

struct ActivityPeriod {
  bool isActive() const { return forever || time >= 0; }

  bool forever = false;
  int time = -1;  // seconds that it is still active
  int show = 0;   // seconds that it is still shown after its end
  int cycle = 1;  // keep an activity's progress by this
  std::int64_t started = 0;  // the present cycle's start; for one that never ends, 0
};

// Refuses the request for an id that the table lacks.
ActivityPeriod activityPeriod(const Player& player, int activity_id);

}  // namespace tarvo::devserver
