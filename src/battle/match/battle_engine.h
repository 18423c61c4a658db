// One battle: a deterministic simulation advanced in fixed ticks. It has no clock, no scene and no global state, so
// any number can run side by side. See docs/battle.md.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/core/hash_chain.h"
#include "battle/match/battle_state.h"
#include "battle/skill/effect_context.h"

namespace tarvo {

class ModeRules;
class PFSimulator;
class RobotData;

// The context that it hands down to every floor is itself: it lends them its parts as it makes them.
class BattleEngine final : public EffectContext {
 public:
  // Sets the battle up: stage, decks, waves and robots. `config` must outlive the engine.
  BattleEngine(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map, BattleParams params);
  ~BattleEngine();
  // The engine of a context, for the match's own files, where the engine is known: there is no other battle.
  static BattleEngine& of(UnitContext& context) { return static_cast<BattleEngine&>(context); }
  static const BattleEngine& of(const UnitContext& context) { return static_cast<const BattleEngine&>(context); }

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
  // For whoever chains the state's fingerprint of every tick (noteState): what is noted here is mixed a little after
  // each update of an object in the next tick, where the mixes' chain runs beside the updates' work.
  HashChain& tickHashes() { return tick_hashes_; }
  const HashChain& tickHashes() const { return tick_hashes_; }
  void victory() { onBattleEnd({.win = true}); }
  void lose() { onBattleEnd({.win = false}); }
  void onBattleEnd(BattleResult result);
  // Empties the battle and detaches the observer. Statistics and the record stay readable.
  void selfRemove();

  bool started() const { return started_; }
  bool running() const { return running_; }
  const std::optional<BattleResult>& result() const { return result_; }

  void freeze(std::optional<double> seconds = std::nullopt) override;
  void unfreeze() override;

  // The kind of battle, beyond the context's.

  const BattleParams& params() const { return *params_; }
  // The camp of whoever plays, or played the recorded battle, whichever side a replay is watched from. The robots'
  // parameter speaks from this side.
  Camp playingCamp() const { return playing_camp_; }
  // A robot's plays are neither sent nor recorded: a replay runs the robot again.
  bool isRobotCamp(Camp camp) const { return parts_.robots[camp] != nullptr; }

  // The match's own parts; the others are the contexts'.

  ModeRules& rules() const { return *parts_.rules; }
  BattleRecorder& recorder() const { return *parts_.recorder; }

  // A potential-field walker that a developer may attach. Nothing in the battle fills it and no unit walks by it: the
  // fight scenes' debug drawing shows the fields of the agents that it keeps for units, by their entity ids.
  PFSimulator* pfSimulator() const { return pf_simulator_.get(); }
  void attachPfSimulator(std::unique_ptr<PFSimulator> simulator);
  std::optional<int> pfIndex(const BattleUnit& unit) const;
  void setPfIndex(const BattleUnit& unit, int agent);

 private:
  BattleEngine(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map,
               std::unique_ptr<const BattleParams> params);
  void makeParts();
  void initRobot();
  void runLogic();
  void runFrozen();
  void thinkRobots();
  void restoreTrialHeroes();

  std::unique_ptr<const BattleParams> params_;
  BattleObserver* hidden_from_ = nullptr;  // the observer, while it is not told

  // In order of dependence: the later ones refer to the earlier ones and are destroyed first.
  struct Parts {
    std::unique_ptr<BattleEventPool> events;
    std::unique_ptr<BattleRandom> random;
    std::unique_ptr<RandomSequence> random_sequence;
    std::unique_ptr<StageRect> stage;
    PerCamp<std::unique_ptr<BattleRect>> battle_rects;
    std::unique_ptr<PhysicsLayer> physics;
    std::unique_ptr<AStarProxy> astar;
    std::unique_ptr<BattleStatistics> statistics;
    PerCamp<std::unique_ptr<DeckData>> decks;
    std::unique_ptr<UnitRegistry> units;
    std::unique_ptr<SkillFactory> skill_factory;
    std::unique_ptr<BuffFactory> buff_factory;
    std::unique_ptr<AuraManager> aura_manager;
    std::unique_ptr<SkillHighlights> highlights;
    std::unique_ptr<BattleRecorder> recorder;
    std::unique_ptr<ModeRules> rules;
    PerCamp<std::unique_ptr<RobotData>> robots;
  } parts_;

  // What every tick reads comes right after the parts that it reads last (the highlights, the recorder, the rules,
  // the robots), so that a tick takes these in one or two lines.
  bool started_ = false;
  bool running_ = false;
  // Of the parameters, which never change: a tick need not read them.
  const bool replay_;
  const Camp playing_camp_;
  std::optional<BattleResult> result_;
  std::function<void(const BattleEngine&)> tick_listener_;
  HashChain tick_hashes_;
  double next_tick_ = 0;
  std::optional<double> start_delay_;
  std::optional<double> freeze_time_;
  // Read by no tick.
  std::unique_ptr<PFSimulator> pf_simulator_;
  std::map<int, int> pf_indices_;  // agents by unit
};

}  // namespace tarvo
