// A mode's own part of a battle's description. A mode puts one value of its own type in the slot and reads it back by
// that type; any other type reads as absent.
#pragma once

#include <any>
#include <concepts>
#include <type_traits>
#include <vector>

#include "base/lifetime.h"
#include "battle/unit/unit_data.h"

namespace tarvo {

class Fight;

class FightExtras {
 public:
  FightExtras() = default;
  template <class Extras>
  requires(!std::same_as<std::remove_cvref_t<Extras>, FightExtras> && std::copy_constructible<Extras>)
      FightExtras(Extras extras)
      : value_(std::move(extras)) {}  // NOLINT: `.extras = HeroShowDeck{7}` reads best

  template <class Extras>
  Extras& emplace(Extras extras) {
    return value_.emplace<Extras>(std::move(extras));
  }
  // Null when the slot is empty or holds another mode's type.
  template <class Extras>
  const Extras* get() const {
    return std::any_cast<Extras>(&value_);
  }
  template <class Extras>
  Extras* get() {
    return std::any_cast<Extras>(&value_);
  }
  bool empty() const { return !value_.has_value(); }

 private:
  std::any value_;
};

// The extras of the modes whose battles the fight screens or the deck building read.

// MODE_HERO_SHOW: the NPC deck that the player is lent.
struct HeroShowDeck {
  int npc_deck_id = 0;
};

// MODE_PVE against cards that the mode gives, under a plain lord of the parameters' enemy level.
struct RivalCards {
  std::vector<UnitData> cards;
};

// MODE_REALTIME. `fight_start_cb` runs once the engine has started: the time to attach the sender and to catch up.
struct MatchExtras {
  Callback<Fight&> fight_start_cb{};
  Callback<> surrender_cb{};
  int rank_stage = 0;  // the local player's
};

// A battle of the master arena's best of three.
struct MasterArenaMatch {
  int match_index = 1;  // from 1
};

// The endless mode's own pause dialog.
struct EndlessPause {
  Callback<Fight&> fight_pause_end_cb{};
  Callback<Fight&> fight_pause_exit_cb{};
};

// A resource point of the campaign map whose holder is not known yet: a count-down in place of the versus banner.
struct UnknownResourcePoint {};

}  // namespace tarvo
