#include "views/fight/actors/actor_stage.h"

#include "views/fight/fight_scene.h"

namespace tarvo::fight {

void ActorStage::update(double /*dt*/) {
  // TODO(actors): make the actors of new units, once a tick, and walk the actor list
  std::erase_if(effect_list_, [](const PuppetContainer& effect) { return !effect; });
}

void ActorStage::setPaused(bool paused) { holdEffects(paused); }

void ActorStage::clear() {
  for (PuppetContainer& effect : effect_list_) effect.selfRemove();
  effect_list_.clear();
}

void ActorStage::keepEffect(PuppetContainer effect) { effect_list_.push_back(std::move(effect)); }

void ActorStage::setGameOver(bool win, double delay) { scene_.setGameOver(scene_.fight().isLocalWin(win), delay); }

void ActorStage::onSceneFreezeBegin() {
  scene_.field().setDimmed(true);
  holdEffects(true);
}

void ActorStage::onSceneFreezeEnd() {
  scene_.field().setDimmed(false);
  holdEffects(false);
}

void ActorStage::shake(double strength) { scene_.shake(static_cast<int>(strength)); }

void ActorStage::holdEffects(bool held) const {
  for (const PuppetContainer& effect : effect_list_) held ? effect.freeze() : effect.unfreeze();
}

}  // namespace tarvo::fight
