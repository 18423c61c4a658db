// What the treasure screens decide on their own: how a draw is paid, the pace of a finger held on a stack, and what the
// advance screen says a level brings.
#pragma once

#include <string>
#include <variant>

#include "models/treasure/treasure_proxy.h"

namespace tarvo::treasure {

enum class DrawRefusal { NONE_LEFT_TODAY, DIAMONDS_SHORT };

struct DrawPurse {
  int left_today = 0;
  bool free_ready = false;
  int tickets = 0;
  int diamonds = 0;
};

struct DrawPrices {
  int ticket_once = 0;
  int diamond_once = 0;
  int ticket_five = 0;
  int diamond_five = 0;
};

// The free draw first, then tickets, then diamonds, never a mix; five draws need only one left today.
std::variant<TreasureDraw, DrawRefusal> chooseDraw(bool five, const DrawPurse& purse, const DrawPrices& prices);

// The steps of a held finger: the first after a second, then after 0.2 s, each wait 0.05 s shorter, never below 0.05 s.
class HoldPace {
 public:
  // True when a step is due; at most one a call.
  bool advance(double dt);
  int steps() const { return steps_; }

 private:
  double held_ = 0;
  double wait_ = 1;
  int steps_ = 0;
};

// The main skill on the advance screen: each number of this level followed by the next level's in green brackets; a
// treasure not yet active has 0 for each number of this level.
std::string advanceDescription(const TreasureData& treasure);

}  // namespace tarvo::treasure
