/*
 * Carries out the taps, decorations and product bubble of the town's landmarks. A tap that hits
 * the touch panel starts a short bounce, and the landmark's own open() runs only when that bounce
 * ends. Decorations loop from creation on, while named element animations can be started, replaced
 * and stopped at any time. The coach adds state of its own: a mask of incomes to collect and a
 * bubble that stays until its requests are accepted.
 */
#include "views/home/landmark_agents.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "engine/action.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/building/income_proxy.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/timeline_node.h"
#include "ui/view_base.h"
#include "views/home/building_agent.h"

namespace tarvo::home {
namespace {

constexpr double HIT_SECONDS = 0.12;
constexpr double HIT_EASE_RATE = 4;
// A key into the config's parameters, not the level itself.
constexpr int PORTAL_OPEN_PARAM = 75;
// The order in which the coach collects what waits.
constexpr int COLLECT_ORDER[] = {ITEM_ID_GOLD,           ITEM_ID_WOOD, ITEM_ID_CRYSTAL, ITEM_ID_FOOD,
                                 ITEM_ID_TREASURE_STORE, ITEM_ID_IRON, ITEM_ID_DIAMOND};

// Returns true when the player is refused, after floating the level needed. A player exactly at
// that level passes.
bool belowLevel(int param) {
  const int level = configReader().param(param);
  if (retrievePlayerProxy().playerLevel() >= level) return false;
  floatMsg(tr("HOME_COMING_SYS_LEVEL", level));
  return true;
}

}  // namespace

// ---- The base

bool UIAgent::touchCell(Vec2 point) {
  if (!hitCellTest(point)) return false;
  playHitAction();
  soundManager().playEffect("building_click.mp3");
  return true;
}

void UIAgent::playHitAction() {
  // The resting place and scale are recorded once, at the first tap. A tap during a bounce would
  // otherwise take the shifted values for the resting ones, and the landmark would creep with each
  // tap.
  if (!origin_pos_) {
    origin_pos_ = node_.position();
    origin_scale_ = node_.scale();
  }
  // Stopping the running move also drops its pending call, so a second tap within the 0.12 seconds
  // restarts the bounce and the landmark opens once, not twice.
  node_.stopActionsByTag(ACTION_HIT_MOVE_TAG);
  node_.stopActionsByTag(ACTION_HIT_SCALE_TAG);
  node_.setPosition(*origin_pos_);
  node_.setScale(origin_scale_);
  const double width = std::max(touch_panel_.width(), 1.0);
  const double offset = width > 500 ? 8 : 5;
  // The node jumps up first and the move brings it down by the same offset, so it lands on its
  // resting place.
  node_.setPositionY(origin_pos_->y + offset);
  node_.runAction(action::sequence({action::moveBy(HIT_SECONDS, {0, -offset}).eased(Ease::IN, HIT_EASE_RATE),
                                    action::call(node_,
                                                 [this] {
                                                   finish_ = true;
                                                   open();
                                                 })}),
                  ACTION_HIT_MOVE_TAG);
  // The swell shrinks with the panel's width, so wide and narrow landmarks grow by about the same
  // amount: a width of 400 adds 0.025 and a width of 200 adds 0.05. The floor of 1 on the width
  // prevents a division by zero.
  node_.setScale(origin_scale_ + 10 / width);
  node_.runAction(action::scaleTo(HIT_SECONDS, origin_scale_).eased(Ease::IN, HIT_EASE_RATE), ACTION_HIT_SCALE_TAG);
  finish_ = false;
}

void UIAgent::playBuildTimeline() {
  // The exchange lets only the first call through, so the looping decorations are never stacked
  // twice.
  if (std::exchange(timelines_started_, true)) return;
  for (const Decoration& decoration : decorations()) {
    Node* parent = decoration.parent_node.empty() ? nullptr : node_.find(decoration.parent_node);
    // A decoration whose parent is unnamed or not found hangs on the landmark itself, at the
    // middle of its lower edge.
    const Vec2 place = parent ? Vec2{} : Vec2{node_.width() / 2, 0};
    TimelineNode::create(parent ? *parent : node_, place, decoration.res_path).play("action", true);
  }
}

// A name holds one element at a time, so the earlier one is removed first. That happens even when
// the configured parent is then not found and the result is null.
TimelineNode* UIAgent::playElementAnim(std::string_view name, const ElementAnim& config) {
  stopElementAnim(name);
  Node* parent = config.parent_node.empty() ? &node_ : node_.find(config.parent_node);
  if (!parent) return nullptr;
  TimelineNode& element = TimelineNode::create(*parent, config.offset, config.res_path, config.frame_speed);
  element.setZOrder(config.zorder);
  element.play(config.action_name, config.loop);
  elements_[std::string(name)] = &element;
  return &element;
}

void UIAgent::stopElementAnim(std::string_view name) {
  const auto found = elements_.find(name);
  if (found == elements_.end()) return;
  // The node leaves the tree before its entry is erased, because the map's pointer is the only way
  // to reach it here.
  found->second->removeFromParent();
  elements_.erase(found);
}

// ---- The landmarks

std::vector<Decoration> TransferPortalUIAgent::decorations() const {
  return {{"Node_building_anim1", "Effect/xinzucheng/xinzucheng_meng.csb"},
          {"Node_building_anim2", "Effect/xinzucheng/xinzucheng_meng2.csb"}};
}

void TransferPortalUIAgent::open() {
  if (!belowLevel(PORTAL_OPEN_PARAM)) openView(PORTAL_LAYER);
}

void DeclaredUIAgent::open() {
  // The node's name is the key under which the registry looks for the feature, so renaming the
  // node in the layout breaks the link.
  if (!featureRegistry().openAt(EntryPoint::LANDMARK, node().name())) floatMsg(tr("VIEW_NOT_OPEN_YET"));
}

std::vector<Decoration> HoroscopeUIAgent::decorations() const {
  return {{"Node_building_anim", "Effect/xinzucheng/xinzucheng_xx.csb"}};
}

void HoroscopeUIAgent::open() { retrieveTreasureProxy().reqOpenAstrology(); }

void HoroscopeUIAgent::updateRed() {
  const TreasureProxy& treasures = retrieveTreasureProxy();
  if (Node* red = node().find("Spr_horoscope_red")) {
    red->setVisible(static_cast<bool>(treasures.checkSysOpenByLevel()) && treasures.checkHasAstrologyRemind());
  }
}

void GloryUIAgent::open() { openView(FIGHT_MODE_LAYER); }

// ---- The coach

void CoachUIAgent::showProductIcon(Vec2 position) {
  // The bubble is built once and then only shown or hidden, so the position counts in the first
  // call alone. Its button calls open() directly, without the bounce.
  if (!bubble_) {
    bubble_ = &TimelineNode::create(node(), position, "home/BuildingBubbleAni1.csb");
    bubble_->findChildByName<Widget>("Button_bubble")->onTap(node(), [this] { open(); });
  }
  bubble_->setVisible(true);
  node().setVisible(true);
  product_shown_ = true;
}

void CoachUIAgent::hideProductIcon() {
  if (bubble_) bubble_->setVisible(false);
  stopProductAnim();
  product_shown_ = false;
  node().setVisible(false);
}

void CoachUIAgent::playProductAnim() {
  // The bubble is tested before the exchange, so a call without one leaves playing_ false and a
  // later call can still start the animation.
  if (!bubble_ || std::exchange(playing_, true)) return;
  bubble_->playAndRandomStart("action", true);
}

void CoachUIAgent::stopProductAnim() {
  if (!bubble_ || !std::exchange(playing_, false)) return;
  bubble_->stop();
}

void CoachUIAgent::onShowSmallBubble() {
  // Only the bubble is hidden here. product_shown_ stays set, which is how hideShowSmallBubble()
  // knows whether to bring it back.
  if (bubble_) bubble_->setVisible(false);
}

void CoachUIAgent::hideShowSmallBubble() {
  if (bubble_ && product_shown_) bubble_->setVisible(true);
}

std::optional<Rect> CoachUIAgent::productMark() const {
  if (!product_shown_ || !bubble_) return std::nullopt;
  const Vec2 origin = bubble_->toWorld({});
  // A narrow strip inside the bubble, in world coordinates: a bubble at x 300 gives a mark from
  // 340 to 360.
  return Rect{origin.x + 40, origin.y, 20, 69};
}

std::optional<Rect> CoachUIAgent::productBox() const { return bubbleButtonBox(product_shown_ ? bubble_ : nullptr); }

std::optional<Vec2> CoachUIAgent::checkProductIsOutside(const Rect& view) const {
  return edgePointOutside(productMark(), view);
}

void CoachUIAgent::open() {
  // The panel takes taps while the coach is hidden, so an empty mask has to end the call here.
  if (mask_.empty()) return;
  bool refused = false;
  for (const int item_id : COLLECT_ORDER) {
    const auto wanted = mask_.find(item_id);
    // The loop goes on after a refusal, so the remaining incomes are still requested. Items
    // missing from the mask or set to false are skipped without a request.
    if (wanted != mask_.end() && wanted->second && !retrieveIncomeProxy().reqGetIncome(item_id)) refused = true;
  }
  // One refusal keeps the whole mask and the bubble, so the next tap requests every wanted item
  // again, including those already accepted.
  if (refused) return;
  mask_.clear();
  hideProductIcon();
}

}  // namespace tarvo::home
