// The battle's observer: keeps an actor for every unit, projectile and beam on the battlefield, and plays their
// effects. What is asked for a unit without a figure is not shown. See docs/actors.md.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "base/signal.h"
#include "battle/core/battle_observer.h"
#include "ui/puppets/effects.h"

namespace tarvo::fight {

class Actor;
class BattleUnitActor;
class Battlefield;
class FightScene;
class ProjectileActor;

class ActorStage final : public BattleObserver {
 public:
  explicit ActorStage(FightScene& scene) : scene_(scene) {}

  // Each frame in which the battle is not paused, after the engine's update.
  void update(double dt);
  // Holds every figure and effect still, for a pause.
  void setPaused(bool paused);
  // After the engine has been emptied.
  void clear();
  // Has the effect stand still with the battle.
  void keepEffect(PuppetContainer effect);

  // Null while the unit has no figure.
  BattleUnitActor* actorOf(const BattleUnit& unit) const;
  // The unit's chest on the map, as it is drawn.
  Vec2 centerOf(const BattleUnit& unit) const;

  // For the actors.
  Battlefield& field() const;
  int frames() const;
  bool banBornEff() const;
  bool isPaused() const;
  // Seconds by which what is drawn runs ahead of the last tick: never more than one tick.
  double sinceTick() const { return std::min(since_tick_, TICK_INTERVAL); }

  // For the boss panel. The new values are the unit's.
  Signal<const BattleUnit&> boss_info_changed;
  Signal<const BattleUnit&> boss_hp_changed;
  Signal<const BattleUnit&> boss_fury_changed;

  // BattleObserver. The scene and its actors: actor_stage.cpp.
  void setGameOver(bool win, double delay) override;
  void onSceneFreezeBegin() override;
  void onSceneFreezeEnd() override;
  void unfreezeSpecificUnit(const BattleUnit& unit) override;
  void playSound(std::string_view file) override;
  void shake(double strength) override;
  void onUnitReleased(const BattleUnit& unit) override;
  void onEntityFrozen(const Entity& entity, bool frozen) override;
  void onUnitCue(const BattleUnit& unit, UnitCue cue) override;
  void onProjectileAdded(const SkillShot& shot) override;
  void explodeProjectile(const SkillShot& shot) override;
  void onProjectileReleased(const SkillShot& shot) override;
  void addBeam(const SkillShot& shot, const Beam& beam) override;
  void updateBossInfo(const BattleUnit& unit) override { boss_info_changed(unit); }
  void updateBossHpBar(const BattleUnit& unit, double) override { boss_hp_changed(unit); }
  void updateFuryBar(const BattleUnit& unit, double) override { boss_fury_changed(unit); }

  // What is handed on to a unit's actor: actor_stage_figures.cpp.
  bool hasFigure(const BattleUnit& unit) const override { return actorOf(unit) != nullptr; }
  void popupCreate(const BattleUnit& unit, const Popup& popup) override;
  void onStartNewAction(const BattleUnit& unit, double speeder) override;
  void onFigureCue(const BattleUnit& unit, FigureCue cue) override;
  void setBlink(const BattleUnit& unit, BlinkColor color) override;
  void onShield(const BattleUnit& unit, DamageType type, ShieldCue cue) override;
  void onUnitKnockup(const BattleUnit& unit, double height, double seconds) override;
  void onUnitBlinkIn(const BattleUnit& unit, std::string_view effect) override;
  void showUnitPart(const BattleUnit& unit, std::string_view node, bool visible) override;
  void walkTo(const BattleUnit& unit, Vec2 point, double seconds) override;
  void drawTo(const BattleUnit& unit, Vec2 point, Vec2 via, double seconds) override;
  void throwAway(const BattleUnit& unit, Vec2 point, double seconds) override;
  void fallFromSky(const BattleUnit& unit, std::optional<double> height) override;
  void setShader(const BattleUnit& unit, std::string_view shader) override;
  void resetShader(const BattleUnit& unit) override;
  void highlightUnit(const BattleUnit& unit, double seconds) override;
  void keepFadedBody(const BattleUnit& unit, int opacity) override;

  // Effects and speech: actor_stage_effects.cpp.
  EffectId playEffect(const EffectRequest& request) override;
  void removeEffect(EffectId id) override;
  void playUnitEffect(const BattleUnit& unit, std::string_view effect) override;
  void playLineEffect(const BattleUnit& from, const BattleUnit& to, std::string_view effect) override;
  void showCardFlight(const Skill& skill) override;
  void playDeckEffect(Camp camp, std::string_view layout, Vec2 offset) override;
  void showWords(const BattleUnit& unit, std::string_view text, bool loop) override;
  bool typeWriteWords(const BattleUnit& unit, std::string_view text, std::function<void()> on_closed) override;

 private:
  void syncActors();
  void addActor(std::shared_ptr<Actor> actor);
  void removeActor(Actor& actor);
  void holdEffects(bool held) const;
  PuppetContainer buildEffect(const EffectRequest& request) const;

  FightScene& scene_;
  std::vector<std::shared_ptr<Actor>> actor_list_;  // in the order added
  std::unordered_map<const Entity*, BattleUnitActor*> unit_actors_;
  std::unordered_map<const Entity*, ProjectileActor*> projectile_actors_;
  std::vector<PuppetContainer> effect_list_;
  std::map<EffectId, PuppetContainer> looping_effects_;  // until whoever asked for them removes them
  EffectId last_effect_id_ = NO_EFFECT;
  int last_actor_sync_ = -1;
  double since_tick_ = 0;
};

}  // namespace tarvo::fight
