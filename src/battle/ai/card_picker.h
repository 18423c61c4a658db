// The engine's own simple card player: the computer in PvE battles, and the player's auto-fight switch.
#pragma once

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

enum class CardSelector {
  COST_LOWEST,  // the cheapest by base cost; the first of equals
  FRONT,        // the hand in order; only a spell whose moment has not come is passed over
};

struct PickOptions {
  CardSelector selector = CardSelector::COST_LOWEST;
  bool is_player_robot = false;
  bool no_record = false;
};

// Plays at most one affordable card whose moment has come. Gives the card chosen, even if the deck then refused it.
CardPtr pickCard(EffectContext& engine, Camp camp, PickOptions options = {});

}  // namespace tarvo
