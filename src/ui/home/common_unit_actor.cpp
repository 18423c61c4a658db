/*
 * Draws a unit outside battle and keeps the figure in step with it. The unit reports action
 * changes, words and its own end through a listener that the constructor sets and the destructor
 * clears. The base actor reacts to those calls, while the town's actor also polls its unit on each
 * update for position, depth, bubble and fading. Code that reads the unit must allow for a null
 * pointer, as the unit may be freed first.
 */
#include "ui/home/common_unit_actor.h"

#include <cmath>

#include <map>
#include <string>

#include "base/log.h"
#include "battle/core/display_define.h"
#include "config/economy_codes.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/building/building_proxy.h"
#include "models/building/tile_home.h"
#include "ui/puppets/effects.h"
#include "ui/puppets/puppet.h"

namespace tarvo {
namespace {

constexpr int FADE_STEP = 8;
constexpr double HEAD_ROOM = 30;
constexpr double FOOT_ROOM = 10;
const std::map<int, std::string> RES_ICONS{{ITEM_ID_GOLD, "s_common_icon_gold.png"},
                                           {ITEM_ID_WOOD, "s_common_icon_wood.png"},
                                           {ITEM_ID_FOOD, "s_common_icon_food.png"}};
constexpr double WORDS_SCALE = 1.5;

}  // namespace

CommonUnitActor::CommonUnitActor(CommonUnit& unit) : unit_(&unit) {
  unit.setListener({.restart_action = [this] { restartAction(); },
                    .words = [this](const std::string& text) { showWords(text); },
                    .gone = [this] { onUnitGone(); }});
  initPuppet();
  if (unit.getUIState().bubble) showResIcon(unit.res_type);
}

CommonUnitActor::~CommonUnitActor() {
  // The listener's callbacks capture this actor, so they must not outlive it.
  if (unit_) unit_->setListener({});
}

void CommonUnitActor::onUnitGone() {
  // Cleared first, so that neither the rest of this call nor the destructor reaches the freed
  // unit. Removal from the parent comes last because it may destroy the actor.
  unit_ = nullptr;
  hideResIcon();
  removeFromParent();
}

void CommonUnitActor::initPuppet() {
  if (!unit_) return;
  std::shared_ptr<Puppet> made = unit_->info ? utils::createUnitPuppet(*unit_->info) : nullptr;
  // The old figure goes even when no new one could be made, which leaves the actor without a
  // puppet.
  if (puppet_) {
    shader_stack_.clear();
    puppet_->removeFromParent();
  }
  puppet_ = std::move(made);
  if (!puppet_) return;
  // Above the actor's bubbles, and the whole actor at the unit's size.
  addChild(puppet_, ZORDER_ACTION);
  setScale(unit_->getScale());
  restartAction();
}

void CommonUnitActor::pushShader(std::string_view name) {
  if (!puppet_) return;
  puppet_->pushShader(name);
  shader_stack_.emplace_back(name);
}

// From the feet, 10 below them, up past the head; as wide as the unit's body.
bool CommonUnitActor::isInRect(Vec2 point) {
  if (!unit_ || !unit_->info) return false;
  CommonUnit& unit = *unit_;
  // Room above the head grows with the unit's scale but the room below the feet does not. With
  // height 80, scale 1.5 and feet at y 200, the area runs from 190 to 190 + (80 + 30) * 1.5 = 355.
  // A unit without a height counts as twice its center_y tall.
  const double radius = unit.info->collide_radius * unit.scale;
  const double height = (unit.info->height > 0 ? unit.info->height : unit.info->center_y * 2) + HEAD_ROOM;
  const Vec2 corner{position().x - radius, position().y - FOOT_ROOM};
  const bool inside = point.x >= corner.x && point.x <= corner.x + 2 * radius && point.y >= corner.y &&
                      point.y <= corner.y + height * unit.scale;
  // More than a test: a hit is passed to the unit at once, so call it once for each touch.
  if (inside) unit.onTouch();
  return inside;
}

void CommonUnitActor::showResIcon(int item_id) {
  if (res_icon_ || !unit_) return;
  auto& frame = add<Image>("art_res/town/bubble_frame.png", Size{40, 43});
  frame.setScale(2);
  frame.setPosition({0, (unit_->height > 0 ? unit_->height : 80) + 20});
  frame.setTouchEnabled(true);
  frame.onTap(frame, [this] {
    if (unit_) unit_->onTouch();
  });
  const auto icon = RES_ICONS.find(item_id);
  frame.add<Image>(icon != RES_ICONS.end() ? icon->second : "art_res/ui/coin.png").setPosition({20, 23});
  // The bubble bobs while the storage for this item has room, and hangs still if it was full when
  // the bubble was made.
  if (!retrieveBuildingProxy().checkStorageIsFullByItemID(item_id)) {
    frame.runAction(
        action::repeatForever(action::sequence({action::moveBy(0.5, {0, 4}), action::moveBy(0.5, {0, -4})})));
  }
  // A plain pointer to a child node, also the flag that a bubble is showing; hideResIcon() must
  // clear it whenever the node is removed.
  res_icon_ = &frame;
}

void CommonUnitActor::hideResIcon() {
  if (!res_icon_) return;
  res_icon_->removeFromParent();
  res_icon_ = nullptr;
}

// Also run by initPuppet() for a new figure. Playback starts only if the puppet accepts the
// action's name.
void CommonUnitActor::restartAction() {
  if (!puppet_ || !unit_) return;
  puppet_->reset();
  puppet_->setLoop(unit_->action_loop);
  if (puppet_->setAction(unit_->action_name)) puppet_->play();
}

void CommonUnitActor::showWords(const std::string& text) {
  PuppetPtr bubble = utils::createBubbleUp(text);
  if (!bubble) return;
  bubble->setScale(WORDS_SCALE);
  bubble->setPosition({0, (unit_ ? unit_->height : 0) + 20});
  addChild(bubble);
}

void CommonUnitActor::update(double) { logError("*UnitActor:update unimplemented"); }

void CommonUnitActor::onUnitDeath() { setVisible(false); }

void CommonUnitActor::onUnitReborn() {
  setVisible(true);
  setOpacity(255);
  // HomeUnitActor fades and hides the body node rather than the actor, so both have to be
  // restored.
  if (Node* body = puppet_ ? puppet_->find(CsbCharacterPuppet::BODY) : nullptr) {
    body->setVisible(true);
    body->setOpacity(255);
  }
}

HomeUnitActor::HomeUnitActor(CommonUnit& unit, const TileHome& home, double map_height)
    : CommonUnitActor(unit), home_(home), map_height_(map_height) {
  setUpdating(true);
}

void HomeUnitActor::disappear() { fading_ = true; }

void HomeUnitActor::onUnitReborn() {
  // Otherwise the next update would go on fading the body just restored.
  fading_ = false;
  CommonUnitActor::onUnitReborn();
}

// Between the town's ticks the figure goes on at its unit's speed.
void HomeUnitActor::update(double dt) {
  if (!unit_) return;
  const CommonUnit& unit = *unit_;
  // A new tick snaps the figure to the unit's true position, which drops any drift from the steps
  // between. With velocity 2, speeder 1.5 and dt 0.1, such a step moves it by 0.3.
  if (home_.ticks() != seen_tick_) {
    seen_tick_ = home_.ticks();
    setPosition(unit.position);
  } else {
    setPosition(position() + unit.velocity * (unit.speeder * dt));
  }
  // A lower y gives a higher order: on a map 1000 high, y 300.5 gives 699 and y 600 gives 400.
  setZOrder(static_cast<int>(std::floor(map_height_ - position().y)));
  if (const bool bubble = unit.getUIState().bubble; bubble != showsResIcon()) {
    bubble ? showResIcon(unit.res_type) : hideResIcon();
  }
  Node* body = puppet_ ? puppet_->find(CsbCharacterPuppet::BODY) : nullptr;
  if (!fading_ || !body) return;
  // The fade counts updates, not time: from 255, 31 steps of 8 leave 7 and the 32nd reaches 0. The
  // body then stays hidden until onUnitReborn().
  body->setOpacity(std::max(body->opacity() - FADE_STEP, 0));
  if (body->opacity() == 0) {
    body->setVisible(false);
    fading_ = false;
  }
}

}  // namespace tarvo
