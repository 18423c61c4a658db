// The battle's observer: keeps an actor for every unit and projectile on the battlefield, and plays their effects.
#pragma once

#include <vector>

#include "battle/core/battle_observer.h"
#include "ui/puppets/effects.h"

namespace tarvo::fight {

class FightScene;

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

  void setGameOver(bool win, double delay) override;
  void onSceneFreezeBegin() override;
  void onSceneFreezeEnd() override;
  void shake(double strength) override;

 private:
  void holdEffects(bool held) const;

  FightScene& scene_;
  std::vector<PuppetContainer> effect_list_;
};

}  // namespace tarvo::fight
