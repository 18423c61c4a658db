/*
 * Picks the payment for a draw from plain numbers, times the steps of a held finger, and leaves
 * the advance text to the treasure itself.
 */
#include "views/treasure/treasure_rules.h"

#include <algorithm>

namespace tarvo::treasure {

std::variant<TreasureDraw, DrawRefusal> chooseDraw(bool five, const DrawPurse& purse, const DrawPrices& prices) {
  if (purse.left_today <= 0) return DrawRefusal::NONE_LEFT_TODAY;
  if (!five && purse.free_ready) return TreasureDraw::FREE;
  const int tickets_needed = five ? prices.ticket_five : prices.ticket_once;
  if (purse.tickets >= tickets_needed) return five ? TreasureDraw::FIVE_FOR_TICKETS : TreasureDraw::ONE_FOR_TICKETS;
  if (purse.diamonds < (five ? prices.diamond_five : prices.diamond_once)) return DrawRefusal::DIAMONDS_SHORT;
  return five ? TreasureDraw::FIVE_FOR_DIAMONDS : TreasureDraw::ONE_FOR_DIAMONDS;
}

bool HoldPace::advance(double dt) {
  held_ += dt;
  if (held_ < wait_ - 1e-9) return false;
  // Time beyond the wait is carried over, so a late frame brings the next step closer.
  held_ -= wait_;
  // The waits run 1, 0.2, 0.15, 0.1, 0.05, then stay there.
  wait_ = steps_++ == 0 ? 0.2 : std::max(wait_ - 0.05, 0.05);
  return true;
}

std::string advanceDescription(const TreasureData& treasure) {
  constexpr std::string_view BRACKETED_GREEN = "(<#00FF00><outLine 1><outLineColor #025800>%s<!>)";
  return treasure.getMainSkillDescription({.with_next = true, .next_format = BRACKETED_GREEN});
}

}  // namespace tarvo::treasure
