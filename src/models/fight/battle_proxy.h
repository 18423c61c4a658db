// The way into every battle: completes its description, loads it behind the loading scene, and keeps it until the next.
#pragma once

#include "frame/facade.h"
#include "models/fight/fight.h"
#include "models/fight/record_loading.h"
#include "models/fight/routes.h"
#include "models/loading/loading_task.h"

namespace tarvo {

class BattleProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BattleProxy";

  // False, with a message to the player, when the description cannot be completed.
  bool startFightLoading(const FightRoute& scene, FightParams params, bool build_decks = true);
  // For a match: the scene opens once `all_load` (see makeRtsLoadingTask; weight 5) has heard from the server too.
  bool startRtsFightLoading(const FightRoute& scene, FightParams params, bool build_decks, LoadingTask all_load);
  // Within the loading on show: loads the battle at once and makes it the loading's next scene. Sets the preload to run
  // there in either case; false, with a message to the player, when the map is bad.
  bool loadIntoLoading(const FightRoute& scene, FightParams params, LoadingTask& preload);
  // The opening battle: fixed decks and lords, its script, and one way out for its end and its pause.
  FightParams openerParams();
  // Loads a complete description at once, with no loading scene. Null, and an error, when its map is bad.
  FightPtr loadFight(FightParams params);

  // The battle on screen or, after it, the last one. Null before the first, and while the next one loads.
  FightPtr loadedFight() const { return fight_ && fight_->loaded() ? fight_ : nullptr; }
  // Tickers and tips keep off a fight scene.
  bool isInFightScene() const;

  // What the last record loading was given: the end panel's again loads it once more.
  void setLastFightData(std::optional<RecordLoadArgs> args) { last_record_load_ = std::move(args); }
  const std::optional<RecordLoadArgs>& getLastFightData() const { return last_record_load_; }

 private:
  bool prepare(FightParams params, bool build_decks);
  LoadingTask loadMapTask();
  void giveUp(std::string_view reason);

  FightPtr fight_;
  std::optional<RecordLoadArgs> last_record_load_;
};

inline BattleProxy& retrieveBattleProxy() { return retrieveProxy<BattleProxy>(); }

}  // namespace tarvo
