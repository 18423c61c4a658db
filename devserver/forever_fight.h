// What the endless waves keep of a player, which the rankings read too.
#pragma once

#include "devserver/claims.h"
#include "devserver/player.h"

namespace tarvo::devserver {

struct ForeverFight {
  std::vector<int> deck;  // card ids in deck order, then the lord's
  int best_wave = 0;
  int award_wave = 0;  // of the last wave chest claimed
  int runs_today = 0;
  int day = 0;
  int started_from = 0;  // the first wave of the battle whose start was accepted and not yet reported; 0 none
  // The timed activity's: its period, the best wave within it and the supply gifts taken.
  int activity_cycle = 0;
  int activity_wave = 0;
  Claims supplies;

  TARVO_STORED(ForeverFight, deck, best_wave, award_wave, runs_today, day, started_from, activity_cycle, activity_wave,
               supplies)
};

// The best wave passed, 0 for a player who never fought.
int foreverFightBestWave(const Player& player);

}  // namespace tarvo::devserver
