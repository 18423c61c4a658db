// The scene of a battle against a defence layout, which stands on the battlefield from the first tick: a plainer HUD
// than the card battle's, with the power as a number and a way back home, a tower base under each enemy building and
// ruins where one falls.
#pragma once

#include "views/fight/normal_fight_scene.h"

namespace tarvo::fight {

class ResourceFightScene final : public NormalFightScene {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "UI_csd/fight/ResourceFightScene.csb", .full_screen = true, .is_fight_scene = true};
  static constexpr double ARC_RADIUS = 1200;
  static constexpr ArcListView::Shape HAND_SHAPE{.radius = ARC_RADIUS, .mid = 0.5, .card_start = {385, 0}};
  static constexpr Vec2 HAND_POSITION{195, 50};
  static constexpr std::string_view TOWER_BASE = "common_tower_base1.png";
  static constexpr std::string_view RUINS = "common_ruins.png";
  static constexpr std::string_view START_EFFECT = "fight_start_123";
  static constexpr int PLACE_RINGS = 5;
  static constexpr Rect CARD_LIST_AREA{450, 0, 700, 130};  // on the screen

  void startView(const FightArgs& args) override;

  // The tower bases and the ruins drawn so far, on the ground layer.
  int towerBases() const { return tower_bases_; }
  int ruins() const { return ruins_; }

 private:
  void registerGameEvents() override;
  void showOpening() override;
  ArcListView::Shape handShape() const override;
  Vec2 handPosition() const override { return HAND_POSITION; }
  HandRules handRules() const override;
  bool offersSpeeds() const override { return false; }
  DebugSwitches debugSwitches() const override;
  void startCamera() override;
  void leaveRuins(const BattleUnit& unit);
  void addEnemyUnits();
  void addGroundSprite(std::string_view frame, Vec2 position);

  int tower_bases_ = 0;
  int ruins_ = 0;
};

}  // namespace tarvo::fight
