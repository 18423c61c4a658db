// What differs between the battle modes: the decks, who stands on the field at the start, what the computer does
// each tick, and when the battle is over. The base class is a battle of lord against lord with no cards.
#pragma once

#include <memory>
#include <optional>

#include "battle/deck/camp_setup.h"
#include "battle/match/battle_engine.h"

namespace tarvo {

class ModeRules {
 public:
  static std::unique_ptr<ModeRules> create(BattleEngine& engine);

  explicit ModeRules(BattleEngine& engine);
  virtual ~ModeRules() = default;

  virtual void initDecks() {}
  // Neither of these two runs in a replay, whose record places every unit, unless the rule follows replays.
  virtual void placeOpeningUnits();
  virtual void update(double /*dt*/) {}
  // A rule that does more than place units runs in a replay too, and leaves the placing to the record.
  virtual bool followsReplays() const { return false; }
  // Asked after every tick.
  virtual std::optional<BattleResult> battleEndCheck();

  virtual void onUnitDie(const BattleUnit&) {}
  virtual WaveInfo waveInfo() const { return {}; }

  // Counts down the moment that the computer waits before it first acts. True once that is over.
  bool passOpeningDelay(double dt);

 protected:
  const CampSetup& setupOf(Camp camp) const;
  void dealDeck(Camp camp, bool shuffle);
  // The camp has its lord, bonuses and treasures, but no cards.
  void giveLordOnly(Camp camp);
  void placeLord(Camp camp);
  // Plays the player's cards while the auto-fight switch is on.
  void autoFight();

  bool timeIsUp() const { return engine_.timeLimit() <= 0; }
  bool hasBase(Camp camp) const;
  // Nothing is alive in the camp but, at most, its base.
  bool isWipedOut(Camp camp) const;

  BattleEngine& engine_;

 private:
  double pve_start_time_;
};

}  // namespace tarvo
