// The figure of a unit outside battle: a puppet that plays the unit's action, and its speech bubble.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/node.h"

namespace tarvo {

class CommonUnit;
class Puppet;
class TileHome;

class CommonUnitActor : public Node {
 public:
  // The actor links itself to the unit; a unit freed first takes its figure off the stage.
  explicit CommonUnitActor(CommonUnit& unit);
  ~CommonUnitActor() override;

  // Makes the figure anew, in place of the old one and without its shaders, playing the unit's action.
  void initPuppet();
  // Plays the unit's present action on the figure from its start.
  void restartAction();
  // Shaders on the figure, the last pushed showing; a new figure starts without them.
  void pushShader(std::string_view name);
  const std::vector<std::string>& shaderStack() const { return shader_stack_; }
  void showWords(const std::string& text);
  // A point, in the coordinates of the actor's parent, on the figure touches its unit.
  bool isInRect(Vec2 point);
  // A bubble above the figure with a resource's icon; a touch on it touches the unit. One at a time.
  void showResIcon(int item_id);
  void hideResIcon();
  bool showsResIcon() const { return res_icon_ != nullptr; }
  void onUnitDeath();
  virtual void onUnitReborn();
  Puppet* puppet() const { return puppet_.get(); }
  // Null once the unit has been freed.
  const CommonUnit* unit() const { return unit_; }

 protected:
  // Only an actor that moves is stepped: the base has no step.
  void update(double dt) override;

  CommonUnit* unit_;
  std::shared_ptr<Puppet> puppet_;

 private:
  void onUnitGone();

  Node* res_icon_ = nullptr;
  std::vector<std::string> shader_stack_;
};

// A figure of the tile-map town, which follows its unit between the town's fixed ticks and stands in front of what is
// further up the map.
class HomeUnitActor final : public CommonUnitActor {
 public:
  HomeUnitActor(CommonUnit& unit, const TileHome& home, double map_height);

  void disappear();
  void appear() { onUnitReborn(); }
  void onUnitReborn() override;

 protected:
  void update(double dt) override;

 private:
  const TileHome& home_;
  double map_height_;
  int seen_tick_ = -1;
  bool fading_ = false;
};

}  // namespace tarvo
