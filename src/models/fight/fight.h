// One battle as the client holds it, from its loading to its result screens: its description and its engine.
#pragma once

#include <memory>

#include "base/result.h"
#include "battle/match/battle_engine.h"
#include "models/fight/fight_params.h"
#include "models/fight/fight_task.h"

namespace tarvo {

class Fight : public Owner {
 public:
  explicit Fight(FightParams fight_params) : params(std::move(fight_params)) {}

  // Reads the tile map and sets the engine up.
  Result<> load();
  bool loaded() const { return engine_ != nullptr; }
  // Only once loaded. It is emptied when the scene exits; its statistics and its record stay readable.
  BattleEngine& engine() const { return *engine_; }
  // Empties the engine at the end of the scene; from then on a duel may be offered again.
  void empty();

  // The result as the player in front of the screen has it.
  bool isLocalWin(bool attacker_won) const;
  int totalPickCard(Camp camp) const { return total_pick_card_[camp]; }
  // How much there was to see, by the cards played. `force` counts battles against robots and beginners too.
  int getWonderFullValue(bool force = false) const;
  // The hero of the local camp that dealt the most damage.
  std::optional<int> mvpHeroId() const;

  // The three-star task, when the mode gave one; it stops listening once the battle is emptied.
  void setFightTask(std::unique_ptr<FightTask> task) { fight_task_ = std::move(task); }
  const FightTask* fightTask() const { return fight_task_.get(); }
  FightTask* fightTask() { return fight_task_.get(); }

  FightParams params;

 private:
  std::unique_ptr<BattleEngine> engine_;
  std::unique_ptr<FightTask> fight_task_;  // after the engine, as it hears the engine's events
  PerCamp<int> total_pick_card_;
  int wonderfull_value_ = 0;
};

using FightPtr = std::shared_ptr<Fight>;

}  // namespace tarvo
