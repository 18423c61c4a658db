// What every floor of the battle may ask of the battle it runs in: the kind of battle, the clock, the view, and the
// vocabulary's parts (tables, map, events, random draws, the field's geometry). The engine is the one battle there is:
// it derives from this, owns every part and lends each here as it makes it. The floors above add what concerns them
// (unit/unit_context.h for the units and the ground they move on). See docs/battle.md.
#pragma once

#include <memory>
#include <optional>

#include "base/mdebug.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

class BattleEventPool;

class BattleContext {
 public:
  BattleContext(const BattleContext&) = delete;
  BattleContext& operator=(const BattleContext&) = delete;

  // The kind of battle.

  BattleMode mode() const { return mode_; }
  bool isRanked() const { return mode_ == MODE_REALTIME || mode_ == MODE_REALTIME_REPLAY; }
  bool isTrialArena() const { return trial_arena_; }
  // In a trial, the factor on the strength of the rival's summons.
  double trialSummonStrength() const { return trial_summon_strength_; }
  // Whether a robot plays either camp. Robots are part of the simulation: a replay runs them again.
  bool hasRobot() const { return has_robot_; }
  // The factor that the stage of a ranked match puts on hit points and on spell damage; 1 in other battles.
  double rankHpFactor() const { return rank_hp_factor_; }
  // The player's auto switch, which a trial's line-up follows.
  void setAutoFightEnabled(bool enabled) { auto_fight_ = enabled; }
  bool autoFightEnabled() const { return auto_fight_; }
  // Whether the camp's ultimates fire on their own instead of waiting for a hand or a robot.
  bool isAutoSkill(Camp camp) const;

  // The clock. Frozen ticks are counted but pass no battle time.

  int ticks() const { return ticks_; }
  double timeElapsed() const { return time_elapsed_; }
  double timeLimit() const { return time_limit_; }  // seconds left
  bool frozen() const { return frozen_; }
  // Freezing stops the battle's logic while ticks go on: for highlights and scripts. Without `seconds` it lasts until
  // unfreeze.
  virtual void freeze(std::optional<double> seconds = std::nullopt) = 0;
  virtual void unfreeze() = 0;
  bool removed() const { return removed_; }  // true from the start of the engine's selfRemove
  // Entity ids are handed out in creation order, from 1; operations name units by them.
  int nextEntityId() { return ++entity_cursor_; }

  // The view: for drawing and input only. Nothing that happens in the battle may depend on it.

  bool needMirror() const { return view_ == VIEW_DEFEND; }
  // The camp of the player in front of the screen.
  Camp localCamp() const { return needMirror() ? CAMP_ENEMY : CAMP_PLAYER; }
  bool runWithScene() const { return run_with_scene_; }
  BattleObserver& observer() const { return *observer_; }
  // Whether the lock-step trace is written, as its switch stood when the tick began: the hot paths ask this instead
  // of the switch, and a tick's lines are written whole or not at all.
  bool tracing() const { return tracing_; }
  // Whether every hit's reckoning is traced, read from its switch as `tracing()` is.
  bool tracingHits() const { return tracing_hits_; }

  // The vocabulary's parts.

  const ConfigReader& config() const { return config_; }
  const TileMapData& tileMap() const { return *tile_map_; }
  BattleEventPool& events() const { return *events_; }
  BattleRandom& random() const { return *random_; }
  // Not replayed from the seed: only for choices that end up in the record.
  RandomSequence& randomSequence() const { return *random_sequence_; }
  const StageRect& stage() const { return *stage_; }
  BattleRect& getBattleRect(Camp camp) const { return *battle_rects_[camp]; }

 protected:
  // What the engine knows of its battle before it makes the first part.
  struct Start {
    BattleMode mode;
    ViewSide view;
    bool trial_arena;
    double trial_summon_strength;
    double time_limit;
  };
  BattleContext(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map, Start start);
  ~BattleContext();
  // The observer of a battle that nobody watches: it hears everything and does nothing.
  static BattleObserver& nobody();
  // Sets `tracing()` and `tracingHits()` from their switches, in one look at them, or none while they cannot have
  // changed.
  void readTraceSwitches();

  // Keeps the part's address in its slot here and hands the part on to its owner.
  template <typename Part>
  static std::unique_ptr<Part> lend(Part*& slot, std::unique_ptr<Part> part) {
    slot = part.get();
    return part;
  }

  const ConfigReader& config_;
  std::shared_ptr<const TileMapData> tile_map_;
  const BattleMode mode_;
  const ViewSide view_;
  const bool trial_arena_;
  bool has_robot_ = false;
  bool auto_fight_ = false;
  const double trial_summon_strength_;
  double rank_hp_factor_ = 1;
  BattleObserver* observer_;
  bool run_with_scene_ = false;
  bool tracing_ = false;
  bool tracing_hits_ = false;
  bool frozen_ = false;
  bool removed_ = false;
  int ticks_ = 0;
  int entity_cursor_ = 0;
  double time_elapsed_ = 0;
  double time_limit_ = 0;
  mdebug::Mark trace_mark_;  // as the switches were last read

  BattleEventPool* events_ = nullptr;
  BattleRandom* random_ = nullptr;
  RandomSequence* random_sequence_ = nullptr;
  StageRect* stage_ = nullptr;
  PerCamp<BattleRect*> battle_rects_;
};

}  // namespace tarvo
