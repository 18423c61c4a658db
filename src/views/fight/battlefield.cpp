/*
 * Builds the stack of layers that a fight is drawn on and answers questions about places on it.
 * The constructor puts the backdrop into bg_layer, takes its size from it and centres the other
 * layers on it; the order in which they are added is their order from back to front. Actors and
 * effects then reach a layer by accessor or by name, and take their z-order from their height on
 * the map.
 */
#include "views/fight/battlefield.h"
#include "battle/match/battle_view_parts.h"

#include "battle/stage/tile_coords.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"

namespace tarvo::fight {
namespace {

constexpr std::string_view BG_NAME = "Fight_Bg";

Size addBackdrop(Node& bg_layer, const MapResources& map) {
  Node& bg = map.bg_type == BG_TYPE::JPG ? static_cast<Node&>(bg_layer.add<Sprite>(map.bg_res))
                                         : addLoopingEffect(bg_layer, map.bg_res);
  const Node* picture = bg.find(BG_NAME);
  // A child named BG_NAME gives the true size of the picture where the backdrop has one; otherwise
  // the backdrop's own size counts.
  const Size size = (picture ? *picture : bg).size();
  bg.setPosition(size.center());
  return size;
}

Puppet& addPlaying(Node& parent, std::string_view layout, Vec2 position, bool loops) {
  const PuppetPtr effect = utils::createPuppet(layout);
  parent.addChild(effect);
  effect->setPosition(position);
  effect->setLoop(loops);
  // What does not loop removes itself at its end, so the reference returned for a one-shot effect
  // should not be kept beyond that.
  effect->setAutoRemove(!loops);
  effect->play();
  return *effect;
}

}  // namespace

Puppet& addLoopingEffect(Node& parent, std::string_view layout, Vec2 position) {
  return addPlaying(parent, layout, position, true);
}

Puppet& addOneShotEffect(Node& parent, std::string_view layout, Vec2 position) {
  return addPlaying(parent, layout, position, false);
}

Battlefield::Battlefield(BattleView battle, Node& bg_layer, Node& ui_layer)
    : battle_(battle), bg_layer_(bg_layer), ui_layer_(ui_layer) {
  const MapResources& map = battle.params().map;
  // This has to come before the layers are added, because addLayer() centres them by the size set
  // here.
  bg_layer.setSize(addBackdrop(bg_layer, map));

  ground_layer_ = &addLayer(makeNode(), "ground_layer");
  bg_black_layer_ = &addLayer(makeNode<ColorLayer>(colors::BLACK.withAlpha(128)), "bg_black_layer");
  base_map_ = &addLayer(makeNode<TileMap>(battle.tileMap()), "base_map");
  effect_layer_ = &addLayer(makeNode(), "effect_layer");
  sky_layer_ = &addLayer(makeNode(), "sky_layer");

  bg_black_layer_->setVisible(false);
  for (const std::string_view name : {"place_true_layer", "place_false_layer"}) {
    // These two map layers are hidden from the start; a map may lack either.
    if (Node* layer = base_map_->child(name)) layer->setVisible(false);
  }
  if (!map.sky_res.empty()) addLoopingEffect(*sky_layer_, map.sky_res, sky_layer_->center());
  if (!map.ground_res.empty()) addLoopingEffect(*ground_layer_, map.ground_res, ground_layer_->center());
}

Node& Battlefield::addLayer(NodePtr layer, std::string name) {
  layer->setName(std::move(name));
  layer->setSize(battle_.tileMap().contentSize());
  // Every layer is as large as the map and shares the backdrop's centre. With a backdrop 2000 wide
  // and a map 1600 wide, x is 1000 - 800 = 200.
  layer->setPosition(bg_layer_.center() - layer->center());
  bg_layer_.addChild(layer);
  return *layer;
}

Node* Battlefield::getLayerByName(std::string_view name) {
  // Here "bg_effect" means the ground layer, whereas addEffect() hangs a node of that target on
  // bg_layer_ itself.
  if (name == "ground_layer" || name == "bg_effect") return ground_layer_;
  if (name == "base_layer" || name == "fight_effect") return base_map_;
  if (name == "effect_layer" || name == "top_effect") return effect_layer_;
  if (name == "sky_layer") return sky_layer_;
  return name == "ui_layer" || name == "ui_effect" ? &ui_layer_ : nullptr;
}

int Battlefield::posToZOrder(Vec2 position) const {
  // Depends on the size of the base map, so it can be asked only once that layer exists.
  return static_cast<int>(utils::getObjZOrder(position, base_map_->size()));
}

Vec2 Battlefield::getMirrorPosition(Vec2 position) const { return battle_.getMirrorPosition(position); }

// Mirrors only when the battle asks for it, and otherwise hands the point back unchanged.
Vec2 Battlefield::seen(Vec2 position) const { return battle_.needMirror() ? getMirrorPosition(position) : position; }

void Battlefield::addEffect(NodePtr node, std::string_view target, Vec2 position, std::optional<int> z_order) {
  Node* parent = target == "bg_effect"      ? &bg_layer_
                 : target == "fight_effect" ? base_map_
                 : target == "ui_effect"    ? &ui_layer_
                                            : nullptr;
  // With an unknown target the node is not added anywhere and is let go with the caller's last
  // pointer to it.
  if (!parent) return;
  node->setPosition(position);
  // Without a z-order of its own the node is sorted by its position on the map, whichever layer it
  // goes to.
  parent->addChild(std::move(node), z_order.value_or(posToZOrder(position)));
}

void Battlefield::setDimmed(bool dimmed) {
  bg_black_layer_->setVisible(dimmed);
  // The black layer lies beneath the map and cannot darken the sky, which is above it, so the sky
  // is tinted instead.
  sky_layer_->setColor(dimmed ? DIMMED : colors::WHITE);
}

}  // namespace tarvo::fight
