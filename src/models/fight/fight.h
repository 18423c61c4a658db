// One battle as the client holds it, from its loading to its result screens: its description and its engine.
#pragma once

#include <memory>

#include "base/lifetime.h"
#include "base/result.h"
#include "battle/core/battle_fwd.h"
#include "models/fight/fight_params.h"
#include "models/fight/fight_task.h"

namespace tarvo {

class BattleView;
class ScriptDriver;
class ScriptHost;
class StoryGate;

class Fight : public Owner {
 public:
  explicit Fight(FightParams fight_params);
  ~Fight();

  // Reads the tile map and sets the engine up.
  Result<> load();
  bool loaded() const { return engine_ != nullptr; }
  // Only once loaded. It is emptied when the scene exits; its statistics and its record stay readable.
  BattleEngine& engine() const { return *engine_; }
  // The same battle as its scene sees it; what the scene does to it goes through battle/match/player_input.h.
  BattleView view() const;

  // The scene's part in the engine's life: it draws the battle, starts it after a countdown and, outside a ranked
  // match (which the fight server paces), advances it each frame.
  void show(BattleObserver& observer);
  void start(double delay);
  void update(double dt);
  // The stories and the script that the battle tells through its scene, once shown: the level's stories, unless
  // `level_stories` is false or the level has none, in which case the opening battle's; then the script, if any.
  void tellStories(ScriptHost& host, bool level_stories);
  // Whether a story is on the scene; `step` then waits until it is over.
  bool storyOnScreen() const;
  void afterStory(Callback<> step);
  // The opening battle, once started: its script runs the decks at first, and a few units stand on the field from
  // the first moment.
  void setUpOpener();
  // Keeps the record among the player's own, with a warning in the log if it cannot.
  void saveRecord() const;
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
  std::unique_ptr<StoryGate> stories_;     // so do these
  std::unique_ptr<ScriptDriver> script_;
  PerCamp<int> total_pick_card_;
  int wonderfull_value_ = 0;
};

using FightPtr = std::shared_ptr<Fight>;

}  // namespace tarvo
