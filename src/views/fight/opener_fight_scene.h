// The first battle of a new player: a scripted lesson with fixed decks. The script sets the power, opens the hand's
// places one by one, tells stories and moves the camera; both decks stand still until the battle first thaws.
#pragma once

#include "views/fight/normal_fight_scene.h"

namespace tarvo::fight {

class OpenerFightScene final : public NormalFightScene {
 public:
  void startView(const FightArgs& args) override;
  bool banBornEff() const override;
  bool canMoveScene() const override { return true; }
  void autoMoveScene() override;
  void autoMoveSceneToDefault() override;

 private:
  void buttonPauseClick() override;
  void buildLordButtons() override {}
  void setUpControls() override;
  void showOpening() override {}
  void startCamera() override;
  Vec2 defaultBgPos() const override;
  int startingHandSize() const override { return 0; }
  HandRules handRules() const override;
  bool tellsLevelStories() const override;
  void showResultLayer(bool win) override;
  void markOpenerSeen();
};

}  // namespace tarvo::fight
