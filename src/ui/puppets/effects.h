// The named effects of the effect table, and the one-shot bubbles.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "battle/core/battle_define.h"
#include "engine/sprite.h"
#include "ui/puppets/puppet.h"

namespace tarvo {

struct UnitInfoRow;

// The puppets of one effect, steered together. It does not keep them alive, so it may outlast them.
class PuppetContainer {
 public:
  void add(const PuppetPtr& puppet) { puppets_.push_back(puppet); }
  // Those that are still there.
  std::vector<PuppetPtr> puppets() const;
  explicit operator bool() const { return !puppets().empty(); }
  bool isFinished() const;

  void selfRemove();
  void freeze() const;
  void unfreeze() const;
  void setPosition(Vec2 position) const;
  void setScaleX(double scale) const;
  void setScaleY(double scale) const;

 private:
  std::vector<std::weak_ptr<Puppet>> puppets_;
};

// What an effect needs of the scene that it plays in.
class EffectStage {
 public:
  virtual ~EffectStage() = default;
  virtual Node* getLayerByName(std::string_view name) = 0;
  virtual int posToZOrder(Vec2 position) const = 0;
  // Where a battlefield point is seen from the other side.
  virtual Vec2 getMirrorPosition(Vec2 position) const = 0;
};

// What an effect needs of the unit that it plays on.
struct EffectUnit {
  Node& view;
  Vec2 position;  // as it is shown: mirrored already
  Direction direction = DIR_RIGHT;
  std::optional<Vec2> center{};  // in the view's space, like the height
  double height = 0;
  double scale = 1;
  bool mirrored = false;
};

struct EffectPlace {
  const EffectUnit* unit = nullptr;
  std::optional<Direction> direction{};  // by default the unit's
  std::optional<Vec2> position{};
  // The layer that `position` is meant for; parts on other layers take it as an offset from the unit.
  std::string_view position_layer{};
  bool keep_one_shots = false;    // in the result
  bool unscaled_at_head = false;  // a part at the head does not grow with the unit
};

namespace utils {

// Builds and starts every part of an effect. One-shots remove themselves; the looping parts are the caller's to remove.
PuppetContainer createEffect(std::string_view id, EffectStage& stage, const EffectPlace& place = {});

// The body of a unit, of the kind that its row names. `name` replaces the row's puppet.
PuppetPtr createUnitPuppet(const UnitInfoRow& row, std::string_view name = {});

// These play at once and remove themselves; add them where they are to show.
PuppetPtr createBubble(std::string text);
PuppetPtr createBubbleUp(std::string text);
PuppetPtr createPopText(std::string text, bool rich = false);

// Alternates between two pictures twice a second, beginning with the second.
void switchAnim(Sprite& sprite, std::string first, std::string second);

}  // namespace utils
}  // namespace tarvo
