// The scene of card battles and arena battles.
#pragma once

#include "views/fight/fight_scene.h"

namespace tarvo::fight {

class NormalFightScene : public FightScene {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/NormalFightScene.csb", .full_screen = true};

  void startView(const FightArgs& args) override {
    FightScene::startView(args);
    bg_layer_->setScale(0.9);
    showWithScene();
  }
};

}  // namespace tarvo::fight
