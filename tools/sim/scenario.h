// Battles that are made up from a seed and play themselves: for measuring, and for shaking out faults.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/battle_random.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_params.h"

namespace tarvo::sim {

// Decks and lords drawn from all cards, with robots wherever there is a hand to play. Modes with enemies of their own
// draw a level or a boss, and the player's cards are as strong as those enemies.
BattleParams drawBattle(const ConfigReader& config, BattleMode mode, std::int64_t seed);

// Keeps the field crowded and the bases standing, so that a battle runs at one size until its time is up.
class Crowd {
 public:
  Crowd(BattleEngine& engine, int units);

  // Call before each tick.
  void refill();

 private:
  Vec2 drawPlace(Camp camp);

  BattleEngine& engine_;
  int units_;
  BattleRandom random_;
  // Each camp plays its own copy of every hero, again and again, as a deck does.
  PerCamp<std::vector<CardPtr>> cards_;
};

struct Outcome {
  BattleResult result;
  int fights = 0;  // in a run of several; 0 for a single battle
  int ticks = 0;
  std::int64_t unit_ticks = 0;  // the units on the field, summed over the ticks
  std::uint64_t hash = 0;       // of every tick's state
};

// One tick of the battle. It and playOut are kept out of line, however the build optimises, so that a profiler can
// count the ticks of one battle alone (tools/scripts/count_instructions.sh).
[[gnu::noinline]] void playTick(BattleEngine& engine);

// Starts the battle and runs it to its end; with `units` above 0, in a Crowd of that size.
// `before_tick`, when given, acts as the player would before each tick.
[[gnu::noinline]] Outcome playOut(BattleEngine& engine, int units = 0, const std::function<void()>& before_tick = {});

// One area of the trial: up to five line-up fights on `map` in a row, each against a rival drawn by the seed. The
// player's heroes come in with drawn wounds and keep what each fight leaves them; the fallen stay out, and a rival who
// wins keeps its wounds for the next attempt. With an even seed the heroes fire their ultimates by themselves, with an
// odd one the player fires each as soon as its energy is full, as a touch on the hero bar does. The outcome adds up
// the fights, and its result is the last one's.
Outcome playTrialArea(const ConfigReader& config, const std::shared_ptr<const TileMapData>& map, std::int64_t seed);

// The fields of tarvo-sim's JSON line for a battle, without the braces: `"seed":1,"result":"win",...,"hash":"..."`.
std::string describe(std::int64_t seed, const Outcome& outcome);

}  // namespace tarvo::sim
