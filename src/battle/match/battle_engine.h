// One battle: a deterministic simulation advanced in fixed ticks. It has no clock, no scene and no global state, so
// any number can run side by side. See docs/battle.md.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/match/battle_state.h"

namespace tarvo {

class BattleEventPool;
class ModeRules;
class RobotData;

class BattleEngine {
 public:
  // Sets the battle up: stage, decks, waves and robots. `config` must outlive the engine.
  BattleEngine(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map, BattleParams params);
  ~BattleEngine();
  BattleEngine(const BattleEngine&) = delete;
  BattleEngine& operator=(const BattleEngine&) = delete;

  // Life cycle.

  // Attaches whoever draws the battle; it must stay until selfRemove.
  void initViews(BattleObserver& observer);
  // A catch-up runs unseen: from the first call the observer hears nothing, and from the second it is told how the
  // battle stands (frozen, or over) and hears again. What it draws then comes from the units as they are.
  void hideFromObserver();
  void showToObserver();
  // Starts recording and places the lords and opening teams. Ticks begin after `delay` seconds of update.
  void start(double delay);
  // Runs at most one tick; time owed beyond that is dropped.
  void update(double dt);
  void tick();
  // Called after the logic of every tick, before the end check: for whoever follows a battle tick by tick.
  void onEachTick(std::function<void(const BattleEngine&)> listener) { tick_listener_ = std::move(listener); }
  void victory() { onBattleEnd({.win = true}); }
  void lose() { onBattleEnd({.win = false}); }
  void onBattleEnd(BattleResult result);
  // Empties the battle and detaches the observer. Statistics and the record stay readable.
  void selfRemove();

  bool started() const { return started_; }
  bool running() const { return running_; }
  bool removed() const { return removed_; }  // true from the start of selfRemove
  const std::optional<BattleResult>& result() const { return result_; }

  // Freezing stops the battle's logic while ticks go on. Without `seconds` it lasts until unfreeze.
  void freeze(std::optional<double> seconds = std::nullopt);
  void unfreeze();
  bool frozen() const { return frozen_; }

  // The clock. Frozen ticks are counted but pass no battle time.
  int ticks() const { return ticks_; }
  double timeElapsed() const { return time_elapsed_; }
  double timeLimit() const { return time_limit_; }  // seconds left

  // The kind of battle.

  const BattleParams& params() const { return *params_; }
  BattleMode mode() const { return mode_; }
  bool isRanked() const { return mode_ == MODE_REALTIME || mode_ == MODE_REALTIME_REPLAY; }
  bool isTrialArena() const;
  bool hasRobot() const { return robots_.player || robots_.enemy; }
  // The camp of whoever plays, or played the recorded battle, whichever side a replay is watched from. The robots'
  // parameter speaks from this side.
  Camp playingCamp() const;
  // A robot's plays are neither sent nor recorded: a replay runs the robot again.
  bool isRobotCamp(Camp camp) const { return robots_[camp] != nullptr; }
  // The factor that the stage of a ranked match puts on hit points and on spell damage; 1 in other battles.
  double rankHpFactor() const { return rank_hp_factor_; }
  void setAutoFightEnabled(bool enabled) { auto_fight_ = enabled; }
  bool autoFightEnabled() const { return auto_fight_; }

  // The view: for drawing and input only. Nothing that happens in the battle may depend on it.

  bool needMirror() const { return view_ == VIEW_DEFEND; }
  // The camp of the player in front of the screen.
  Camp localCamp() const { return needMirror() ? CAMP_ENEMY : CAMP_PLAYER; }
  // The point reflected across the middle of the battlefield.
  Vec2 getMirrorPosition(Vec2 point) const;
  Vec2 getScreenMirrorPosition(Vec2 point) const;
  bool runWithScene() const { return run_with_scene_; }
  BattleObserver& observer() const { return *observer_; }
  // Whether the lock-step trace is written, as its switch stood when the tick began: the hot paths ask this instead
  // of the switch, and a tick's lines are written whole or not at all.
  bool tracing() const { return tracing_; }

  // The battle's parts.

  const ConfigReader& config() const { return config_; }
  const TileMapData& tileMap() const { return *tile_map_; }
  BattleEventPool& events() const { return *events_; }
  BattleRandom& random() const { return *random_; }
  // Not replayed from the seed: only for choices that end up in the record.
  RandomSequence& randomSequence() const { return *random_sequence_; }
  UnitRegistry& units() const { return *units_; }
  BattleStatistics& statistics() const { return *statistics_; }
  SkillHighlights& highlights() const { return *highlights_; }
  DeckData& getDeckData(Camp camp) const { return *decks_[camp]; }
  const StageRect& stage() const { return *stage_; }
  BattleRect& getBattleRect(Camp camp) const { return *battle_rects_[camp]; }
  PhysicsLayer& physics() const { return *physics_; }
  AStarProxy& astar() const { return *astar_; }
  SkillFactory& skillFactory() const { return *skill_factory_; }
  BuffFactory& buffFactory() const { return *buff_factory_; }
  AuraManager& auraManager() const { return *aura_manager_; }
  ModeRules& rules() const { return *rules_; }
  BattleRecorder& recorder() const { return *recorder_; }

  // Entity ids are handed out in creation order, from 1; operations name units by them.
  int nextEntityId() { return ++entity_cursor_; }

 private:
  void initRobot();
  void runLogic();
  void runFrozen();
  void thinkRobots();
  void restoreTrialHeroes();

  const ConfigReader& config_;
  std::shared_ptr<const TileMapData> tile_map_;
  std::unique_ptr<const BattleParams> params_;
  BattleMode mode_;
  ViewSide view_;
  double rank_hp_factor_ = 1;
  BattleObserver* observer_;
  bool run_with_scene_ = false;
  BattleObserver* hidden_from_ = nullptr;  // the observer, while it is not told
  bool tracing_;
  std::function<void(const BattleEngine&)> tick_listener_;

  bool started_ = false;
  bool running_ = false;
  bool removed_ = false;
  bool frozen_ = false;
  bool auto_fight_ = false;
  std::optional<double> start_delay_;
  std::optional<double> freeze_time_;
  std::optional<BattleResult> result_;
  int ticks_ = 0;
  int entity_cursor_ = 0;
  double next_tick_ = 0;
  double time_elapsed_ = 0;
  double time_limit_ = 0;

  // In order of dependence: the later ones refer to the earlier ones and are destroyed first.
  std::unique_ptr<BattleEventPool> events_;
  std::unique_ptr<BattleRandom> random_;
  std::unique_ptr<RandomSequence> random_sequence_;
  std::unique_ptr<StageRect> stage_;
  PerCamp<std::unique_ptr<BattleRect>> battle_rects_;
  std::unique_ptr<PhysicsLayer> physics_;
  std::unique_ptr<AStarProxy> astar_;
  std::unique_ptr<BattleStatistics> statistics_;
  PerCamp<std::unique_ptr<DeckData>> decks_;
  std::unique_ptr<UnitRegistry> units_;
  std::unique_ptr<SkillFactory> skill_factory_;
  std::unique_ptr<BuffFactory> buff_factory_;
  std::unique_ptr<AuraManager> aura_manager_;
  std::unique_ptr<SkillHighlights> highlights_;
  std::unique_ptr<BattleRecorder> recorder_;
  std::unique_ptr<ModeRules> rules_;
  PerCamp<std::unique_ptr<RobotData>> robots_;
};

}  // namespace tarvo
