// The layers of a battlefield, back to front: backdrop, ground, dimmer, the map with its actors, effects, sky.
#pragma once

#include "battle/match/battle_view.h"
#include "ui/puppets/effects.h"

namespace tarvo::fight {

// Positions are those of the map as it is seen; `seen` turns a battle point into one, and back.
class Battlefield final : public EffectStage {
 public:
  static constexpr Color DIMMED{96, 96, 96};

  // Fills `bg_layer`, which takes the size of the backdrop.
  Battlefield(BattleView battle, Node& bg_layer, Node& ui_layer);

  Node& groundLayer() const { return *ground_layer_; }
  Node& baseMap() const { return *base_map_; }
  Node& effectLayer() const { return *effect_layer_; }
  Node& uiLayer() const { return ui_layer_; }
  // The scale at which the field is seen.
  double zoom() const { return bg_layer_.scale(); }

  // "ground_layer", "base_layer", "effect_layer", "sky_layer" or "ui_layer", and the effect table's names for them.
  Node* getLayerByName(std::string_view name) override;
  // What is lower on the map is drawn in front.
  int posToZOrder(Vec2 position) const override;
  // For projectiles and beams: in front of the units at their height.
  int effectZorder(Vec2 position) const { return posToZOrder(position - Vec2{0, 100}); }
  Vec2 getMirrorPosition(Vec2 position) const override;
  // Mirrors the point for a defender.
  Vec2 seen(Vec2 position) const;

  // The target is "bg_effect", "fight_effect" or "ui_effect"; any other places nothing.
  void addEffect(NodePtr node, std::string_view target, Vec2 position, std::optional<int> z_order = std::nullopt);
  // Darkens all but the map and its effects.
  void setDimmed(bool dimmed);

 private:
  Node& addLayer(NodePtr layer, std::string name);

  BattleView battle_;
  Node& bg_layer_;
  Node& ui_layer_;
  Node* ground_layer_;
  Node* bg_black_layer_;
  Node* base_map_;
  Node* effect_layer_;
  Node* sky_layer_;
};

// A layout that plays its animation "action" at that place: for ever, or once before it removes itself.
Puppet& addLoopingEffect(Node& parent, std::string_view layout, Vec2 position = {});
Puppet& addOneShotEffect(Node& parent, std::string_view layout, Vec2 position = {});

}  // namespace tarvo::fight
