/*
 * Builds the interface's recurring effects: looping actions, scrolling and rippling updates,
 * series of flying copies, and glows and fire on buttons. The flights share one timer per item,
 * kept in a service, and that timer decides whether a new series may start. Button effects keep no
 * state here: they are child nodes found again by fixed names, so playing and stopping must look
 * under the same parent. Each effect is scaled from the size its layout was drawn for to that of
 * the button.
 */
#include "ui/animations.h"

#include <map>

#include "base/random.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "battle/core/trig.h"
#include "config/economy_codes.h"
#include "engine/layout/layout.h"
#include "engine/widgets/button.h"
#include "frame/sound_manager.h"
#include "ui/puppets/puppet.h"

namespace tarvo::utils {
namespace {

using namespace action;

constexpr int FLIGHTS = 20;
constexpr double FLIGHT_INTERVAL = 0.1;
constexpr double FLIGHT_SECONDS = 2;
constexpr std::string_view FINISH_UNDER = "__finish_anim_1";
constexpr std::string_view FINISH_OVER = "__finish_anim_2";
constexpr std::string_view FIRE = "__fire_anim";

// An active timer marks an item whose series is still being sent; different items run side by
// side.
struct FetchSeries {
  std::map<int, Timer> by_item;
};

// The file name is the moment followed by the item's word, so "get_" and gold give "get_gold.mp3".
// Items outside the table stay silent.
void playCollectSound(std::string_view moment, int item_id) {
  static const std::map<int, std::string_view> SOUNDS = {
      {ITEM_ID_GOLD, "gold"}, {ITEM_ID_WOOD, "wood"}, {ITEM_ID_FOOD, "stone"}, {ITEM_ID_DIAMOND, "diamond"}};
  if (!SOUNDS.contains(item_id)) return;
  soundManager().playEffect(std::string(moment).append(SOUNDS.at(item_id)).append(".mp3"));
}

// A vector of the given length, at a random whole angle between the two bounds.
Vec2 randomOffset(double length, int least_degrees, int most_degrees) {
  const int degrees = randomInt(least_degrees, most_degrees);
  return Vec2{fcos(degrees), fsin(degrees)} * length;
}

void launchFlight(const std::string& layout, Node& parent, Vec2 from, Vec2 to, int item_id) {
  const PuppetPtr flight = createPuppet(layout);
  if (!flight) return;
  flight->setScale(0.6);
  flight->setPosition(from);
  flight->setLoop(true);
  flight->play();
  parent.addChild(flight);
  // The first control point lies 50 from the start on the side of positive y. The second lies on
  // the negative side of the target, as far from it as the start is, so long flights swing wider.
  // The random angles spread the copies of a series over different paths.
  const Bezier curve{from + randomOffset(50, 45, 135), to + randomOffset(distance(from, to), 225, 315), to};
  // The sound comes on arrival, and the copy removes itself last, once nothing more is to run on
  // it.
  flight->runAction(sequence({bezierTo(FLIGHT_SECONDS, curve),
                              call(*flight, [item_id] { playCollectSound("get_", item_id); }), removeSelf()}));
}

// A button draws its own title over its children: the glow goes on its face, which lies under the title, as large
// as the button and at its centre.
Node& glowHost(Node& button) {
  auto* widget = dynamic_cast<Button*>(&button);
  return widget ? static_cast<Node&>(widget->face()) : button;
}

// At the button's centre, at the size that its layout was drawn for; the caller scales it to the button.
Node& addButtonEffect(Node& button, std::string_view name, std::string_view layout, std::string_view animation,
                      int z = 0) {
  NodePtr effect = loadLayout(layout);
  effect->setName(std::string(name));
  effect->setCascadeOpacity(true);
  effect->setAnchor({0.5, 0.5});
  effect->setPosition(button.size().width / 2, button.size().height / 2);
  button.addChild(effect, z);
  timelineOf(*effect).play(animation, true);
  return *effect;
}

// Width and height scale separately: a button of 200 by 80 with an effect drawn for 100 by 80
// gives 2 and 1. Without a node to measure, or with a side of zero, the effect keeps its scale,
// which also avoids dividing by zero.
void scaleToButton(Node& effect, const Node& button, const Node* drawn_for) {
  const Size drawn = drawn_for ? drawn_for->size() : Size{};
  if (drawn.width > 0 && drawn.height > 0) {
    effect.setScale(button.size().width / drawn.width, button.size().height / drawn.height);
  }
}

}  // namespace

Action makeShakeAction(Vec2 offset, double duration, double pause) {
  // The moves add up to nothing (one offset out, two back, one out), so the node does not drift
  // however often this repeats. At 0.5 s they take 0.125, 0.25 and 0.125 s.
  return repeatForever(sequence({moveBy(duration / 4, offset), moveBy(duration / 2, offset * -2).eased(Ease::IN, 3),
                                 moveBy(duration / 4, offset), delay(std::max(pause, 0.0))}));
}

Action makeArrowAction(Vec2 offset, double duration) {
  // The two steps of no duration undo the slide and the fade at once, so each round starts from
  // the same place, opaque.
  return repeatForever(sequence(
      {parallel({moveBy(duration, offset), fadeTo(duration, 64)}), moveBy(0, -offset), fadeTo(0, Node::OPAQUE)}));
}

void setScollPage(Sprite& sprite, Node& updating, double speed, std::function<void(double)> each_frame) {
  sprite.setScale(1.5);
  // The update belongs to `updating`, which may outlive the sprite, so the sprite is touched only
  // while its reference is alive; `each_frame` runs regardless. At a speed of 12, half a second
  // moves the strip by 6.
  updating.scheduleUpdate([&sprite, alive = OwnerRef(sprite), speed, each_frame, offset = 0.0](double dt) mutable {
    offset += dt * speed;
    if (alive.alive()) sprite.setTextureRect({offset, 0, sprite.picture().size.width, sprite.picture().size.height});
    if (each_frame) each_frame(dt);
  });
}

void addRipple(Node& node) {
  constexpr int FRAMES_PER_STEP = 10, HIGHEST = 10;
  node.setShader(Shader::BANISH);
  node.setShaderAmplitude(0);
  // Every tenth step changes the amplitude by 0.01. It climbs from 0 to 0.11, the first value past
  // HIGHEST, then falls back to 0 and turns again.
  node.scheduleStepUpdate([&node, frames = 0, hundredths = 0, direction = 1]() mutable {
    if (++frames % FRAMES_PER_STEP != 0) return;
    if (hundredths <= 0) direction = 1;
    if (hundredths > HIGHEST) direction = -1;
    hundredths += direction;
    node.setShaderAmplitude(hundredths / 100.0);
  });
}

void fetchAnim(std::string effect_layout, Node& parent, Vec2 from, Vec2 to, int item_id) {
  // An item's first use creates an idle timer here, so it passes the test below.
  Timer& timer = service<FetchSeries>().by_item[item_id];
  if (timer.active()) return;
  playCollectSound("impact_", item_id);
  launchFlight(effect_layout, parent, from, to, item_id);
  // One copy has already gone, so the count starts at 1 and the timer sends 19 more, the last
  // after about 1.9 s. The count sits behind a pointer because the lambda is not mutable.
  timer = scheduler().every(parent, FLIGHT_INTERVAL, [=, &parent, sent = std::make_shared<int>(1)] {
    launchFlight(effect_layout, parent, from, to, item_id);
    if (++*sent == FLIGHTS) stopFetchAnim(item_id);
  });
}

// Cancelling leaves the timer in the map but inactive, which lets the next series of this item
// start.
void stopFetchAnim(int item_id) { service<FetchSeries>().by_item[item_id].cancel(); }

void stopAllFetchAnim() {
  for (auto& [item_id, timer] : service<FetchSeries>().by_item) timer.cancel();
}

std::pair<Node*, Node*> playBtnFinishAnim(Node& button) {
  // The old glow must go before the children are raised and the new one added. On a node that is
  // no Button the glow is a direct child, and would otherwise be raised along with the titles and
  // icons.
  stopBtnFinishAnim(button);
  // The glow goes in at 0, under the title and icons that the button holds.
  for (const NodePtr& child : button.children()) child->setZOrder(1);
  Node& under = addButtonEffect(glowHost(button), FINISH_UNDER, "lqjl.csb", "action");
  Node& over = addButtonEffect(glowHost(button), FINISH_OVER, "lqjl_0.csb", "action");
  // The first light turns the other way round.
  if (Node* root = under.find("Node_root1")) root->setScale(-1);
  if (Node* root = under.find("Node_root2")) root->setScale(1);
  if (Node* root = over.find("Node_root")) root->setScale(1);
  // Only the upper layout is measured, and both glows take their scale from it so that they match.
  const Node* drawn_for = over.find("Sprit_Anim_btn");
  for (Node* each : {&under, &over}) scaleToButton(*each, button, drawn_for);
  return {&under, &over};
}

// True whether or not there was a glow, unlike stopBtnFireAnim.
bool stopBtnFinishAnim(Node& button) {
  glowHost(button).removeChildByName(FINISH_UNDER);
  glowHost(button).removeChildByName(FINISH_OVER);
  return true;
}

Node& playBtnFireAnim(Node& button) {
  stopBtnFireAnim(button);
  // Behind the button's own picture, which the flames lick from its edges.
  Node& fire = addButtonEffect(button, FIRE, "Effect/btn_fire.csb", "run", -1);
  // The mask serves twice: it is blended additively, and its size is what the fire is scaled from.
  // Without it the fire keeps its drawn size.
  Node* mask = fire.find("Image_btn_mask");
  if (mask) mask->setBlend(Blend::ADDITIVE);
  scaleToButton(fire, button, mask);
  return fire;
}

bool stopBtnFireAnim(Node& button) {
  Node* fire = button.child(FIRE);
  if (fire) fire->removeFromParent();
  return fire != nullptr;
}

}  // namespace tarvo::utils
