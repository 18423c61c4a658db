// A button that goes on acting while it is held, faster and faster, as a "+" that adds one to an amount.
#pragma once

#include <functional>

#include "base/lifetime.h"
#include "engine/widgets/button.h"

namespace tarvo {

struct HoldRepeatPace {
  double first_delay = 0.4;  // from the press to the first repeat
  double interval = 0.2;     // between the first repeats
  double speed_up = 0.85;    // each interval is the one before times this
  double least_interval = 0.04;
  double speed_up_by = 0;        // above 0: each interval is the one before less this, in place of `speed_up`
  bool step_on_release = false;  // the press does not step; a release that no repeat came before steps once
  bool stop_on_drag = false;     // a finger that moves further than a tap allows stops it, on the button or off
};

// Calls `step` once at the press (with `step_on_release`: at a release that no repeat came before), then again while
// the finger stays on the button, sooner each time. It stops at the release, when the finger slides off, when the
// button is disabled or leaves the screen, and when `step` answers false (the amount reached its limit, the player
// lacks the price). Replaces the button's touch callback.
//   holdToRepeat(*plus_, *this, [this] { return setAmount(amount_ + 1); });
void holdToRepeat(Button& button, const Owner& owner, std::function<bool()> step, HoldRepeatPace pace = {});

}  // namespace tarvo
