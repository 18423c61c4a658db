#include "views/home/home_scene.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "engine/action.h"
#include "engine/input.h"
#include "engine/widgets/rich_text.h"
#include "frame/feature_registry.h"
#include "frame/flags.h"
#include "frame/socket_mgr.h"
#include "frame/sound_manager.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_item.h"
#include "models/building/building_proxy.h"
#include "models/building/income_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/display_routes.h"
#include "models/guide/newbie_guide.h"
#include "models/map/big_map_proxy.h"
#include "models/map/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/task/task_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/animations.h"
#include "ui/icons.h"
#include "ui/timeline_node.h"
#include "views/home/building_agent.h"
#include "views/home/landmark_agents.h"

namespace tarvo::home {
namespace {

constexpr double SMALL_BUBBLE_SCALE = 0.75;
// The size as drawn, 30 by 32.25, because showSmallBubble scales the node down. The overlap tests
// use this size, so it has to follow SMALL_BUBBLE_SCALE.
constexpr Size SMALL_BUBBLE_SIZE{40 * SMALL_BUBBLE_SCALE, 43 * SMALL_BUBBLE_SCALE};
constexpr double SMALL_BUBBLE_ICON_SCALE = 0.3;
// From the edge point, by the window's side.
constexpr Vec2 LEFT_BUBBLE_OFFSET{5, 20};
constexpr Vec2 RIGHT_BUBBLE_OFFSET{-26, 20};
// Free space left between the online gift's right edge and the anchor of a small bubble moved
// beside it.
constexpr double GIFT_CLEARANCE = 4;
// Room kept between a bubble and the window's edge for its bob, which moves it by up to 7 after it is placed.
constexpr double BOB_ROOM = 8;
constexpr Vec2 COACH_PRODUCT_POSITION{130, 75};
// Shorter than the life of one text, which rises for 1 second and fades for 0.3, so up to three
// texts can be on the screen together, each at a different height.
constexpr double POP_TEXT_INTERVAL = 0.5;
constexpr double FULL_PASS_AFTER = 1;
constexpr double FREE_MATCH_CHECK_EVERY = 5;
constexpr double QUALIFYING_LIGHT_SCALE = 1.1;

const ElementAnim SMALL_BUBBLE{.res_path = "newhome/ResBubbleSmallNode.csb", .parent_node = "Panel_UI"};

// A town animation with the id it plays under. playAllTimeline passes over one whose parent node
// is not in the layout.
struct Decor {
  std::string_view id;
  ElementAnim config;
};
// The landmarks that features declare, by their layout nodes, with their touch panels and animations.
struct Landmark {
  std::string_view node;
  std::string_view touch_panel;
  std::string_view decoration;
  std::string_view label = {};  // a name inside the landmark's own layout, and its text
  std::string_view label_key = {};
};
// An empty decoration means that the agent is made without any, and an empty label keeps the
// landmark out of updateLandmarkNames.
constexpr Landmark DECLARED_LANDMARKS[] = {
    {"FileNode_shop", "Panel_shop", ""},
    {"FileNode_magic_house", "Panel_magic_house", "Effect/xinzucheng/xinzucheng_qiu.csb"},
    {"FileNode_union", "Panel_union", "", "Text_name_normal_union", "HOME_BUILDING_NAME_UNION"},
    {"FileNode_herobattle", "Panel_HeroBattle", "Effect/xinzucheng/xinzucheng_shixiang.csb"},
};

const Decor TOWN_ANIMATIONS[] = {
    {"home_anim_1", {.res_path = "Effect/xinzucheng/shui1.csb", .parent_node = "Node_anim_1"}},
    {"home_anim_2", {.res_path = "Effect/xinzucheng/niao.csb", .parent_node = "Node_anim_2"}},
    {"home_anim_3", {.res_path = "Effect/xinzucheng/shuibow.csb", .parent_node = "Node_bg_anim"}},
};

std::string resIconName(int item_id) {
  std::string_view frame = utils::getResSpriteFrameName(item_id);
  // Only names marked with a leading '#' are sprite frames that can go into the rich text:
  // "#gold.png" becomes "gold.png". Any other name gives an empty string, and popNextRes then
  // shows no text for that income.
  if (!frame.starts_with('#')) return {};
  frame.remove_prefix(1);
  return std::string(frame);
}

// Whether the window's left or right edge cuts a bubble, its bob included.
bool edgeCuts(const Rect& view, const Rect& bubble) {
  // The bubble counts as wider by BOB_ROOM on both sides. In a view from 0 to 1000, a bubble from
  // 960 to 995 reaches 1003 and is cut, although its own box still fits. One that lies wholly
  // beyond an edge is not cut, since neither edge passes through it.
  const double left = bubble.x - BOB_ROOM;
  const double right = bubble.right() + BOB_ROOM;
  return (left < view.x && right > view.x) || (left < view.right() && right > view.right());
}

// What the bubbles under `anchor` show, whether the anchor itself is hidden or not: the boxes of their visible parts.
std::optional<Rect> bubbleExtent(const Node& anchor) {
  std::optional<Rect> extent;
  // The lambda takes itself as a parameter so that it can recurse. A hidden part is left out with
  // everything below it, while a visible part without a size adds no box but its children are
  // still measured. The result is empty when nothing visible has a size.
  const auto add = [&extent](const Node& node, const auto& inner) -> void {
    for (const NodePtr& part : node.children()) {
      if (!part->isVisible()) continue;
      if (const Rect box = part->worldBox(); box.width > 0 && box.height > 0) {
        extent = extent ? extent->united(box) : box;
      }
      inner(*part, inner);
    }
  };
  add(anchor, add);
  return extent;
}

}  // namespace

HomeScene::HomeScene() = default;
HomeScene::~HomeScene() = default;

Node& HomeScene::getContainer() { return get("Panel_level_1"); }

void HomeScene::onCreate() {
  enableRemoveTex(true);
  setScalable(false);
  // Later steps measure bubbles against view_rect_, so it is set before the agents that report
  // their bubbles are bound.
  computeViewRect();
  bindHud();
  bindParallax();
  bindBuidingUI();
  soundManager().playBgMusic("castle_music.mp3");
  scheduleUpdate([this](double dt) { tick(dt); });
  // These marks start hidden, and this must come before doLayoutActiveBtn, which lights the
  // declared ones through updateDeclaredDots. The other way round, marks just lit would go dark
  // until the next refresh.
  for (std::string_view red :
       {"Sprite_card_red", "Sprite_achievement_red", "Sprite_deck_red", "Sprite_qualifying_red", "Sprite_task_red",
        "Sprite_mh_red", "Sprite_sd_red", "Sprite_hb_red", "Sprite_ce_activity_red", "Sprite_laird",
        "Sprite_lord_carnival_red", "Sprite_vip_red", "Sprite_treasure_red"}) {
    if (Node* sprite = tryGet(red)) sprite->setVisible(false);
  }
  bindActivityButtons();
  doLayoutActiveBtn();
  if (timeline().animation("action")) timeline().play("action", true);
  for (const auto& [label, key] : {std::pair{"Text_name_TransferPortal", "HOME_BUILDING_NAME_TRANSFER_PORTAL"},
                                   {"Text_name_shop", "HOME_BUILDING_NAME_SHOP"},
                                   {"Text_name_glory", "HOME_BUILDING_NAME_GLORY"},
                                   {"Text_name_magich", "HOME_BUILDING_NAME_MAGIC_HOUSE"},
                                   {"Text_name_HeroBattle", "HOME_BUILDING_NAME_HERO_BATTLE"},
                                   {"Text_name_horoscope", "HOME_BUILDING_NAME_HOROSCOPE"}}) {
    get<Text>(label).setText(tr(key));
  }
  if (Node* task = tryGet("Panel_task")) task->setVisible(false);
  bindMediator();
}

void HomeScene::startView() {
  showWithScene();
  fitResources();
  setFollowEnabled(true);
  TimelineNode::create(get("Node_open_ani"), {}, "Effect/zhucheng/yun/zhucheng_yun_qiehuan.csb").playAndRemove();
}

void HomeScene::onEnter() {
  ScalableView::onEnter();
  // Each closing layer gives a waiting notice another chance. onExit takes this hook away again,
  // so checkReport does not run on a closed layer once the town is left.
  eventpool().registerEvent(EVENT_LAYER_CLOSE, *this, [this] { checkReport(); });
  socketMgr().disconnectPvpServer();
  BuildingProxy& buildings = retrieveBuildingProxy();
  buildings.setAutoUpEnabled(true);
  buildings.checkAllBuilding();
  retrieveIncomeProxy().reqIncomeInfo();
  retrieveBigMapProxy().reqReportSeq();
  retrieveMsgServerProxy().reqServerTime();
  retrieveTaskProxy().setCheckTimedEnabled(true);
  featureRegistry().fetchOnEnteringTown();
  retrieveActivityProxy().reqActivityOpenTime();
  portalRedUpdate();
  // Comes after the requests, so the town's data is asked for whether or not the guide takes over.
  if (newbieGuide().isActive()) enterNewbieGuide();
  checkActvityMenu();
}

void HomeScene::onExit() {
  eventpool().unRegisterEvent(EVENT_LAYER_CLOSE, *this);
  utils::stopAllFetchAnim();
  stopAllActions();
  retrieveTaskProxy().setCheckTimedEnabled(false);
  ScalableView::onExit();
}

void HomeScene::computeViewRect() {
  const Node& panel = get("Panel_UI");
  const Vec2 low = panel.toWorld({});
  const Vec2 high = panel.toWorld({panel.width(), panel.height()});
  view_rect_ = {low.x, low.y, high.x, high.y};
}

// ---- The town

void HomeScene::bindBuidingUI() {
  Node& front = get("Panel_level_0");
  BuildingProxy& buildings = retrieveBuildingProxy();
  for (int id = FIRST_BUILDING; id <= LAST_BUILDING; ++id) {
    Node* node = tryGet(fmt::format("FileNode_{}", id));
    // A building without a record gets no agent, and showWithoutRecord alone settles how its node
    // looks.
    if (!buildings.dataBuildingByID(id)) {
      HomeBuildingUIAgent::showWithoutRecord(node, id);
      continue;
    }
    HomeBuildingUIAgent* agent = HomeBuildingUIAgent::create(node, *this, front);
    // Only agents that were really made enter building_agent_tab_, so the loops over it use its
    // pointers without checking them.
    if (!agent) continue;
    agent->init(id);
    agent->chgControlScale(getContainer().scale());
    agent->updateUI();
    // The agents report their own events, and on any of them the small bubbles at the edge are
    // worked out again for the whole town.
    agent->addEventListener(
        [this](HomeBuildingUIAgent&, HomeBuildingUIAgent::BuildingEvent) { checkResSmallBubble(); });
    building_agent_tab_[id] = agent;
    if (Node* bubble = agent->remindBubbleAnchor()) reminder_bubbles_.push_back(bubble);
  }
  // And every feature's tip bubble over its landmark, as the hero battle's beside the hall.
  for (const FeatureRegistry::PlacedDot& placed : featureRegistry().redDots(EntryPoint::TOWN)) {
    Node* bubble = placed.dot->tips.empty() ? nullptr : tryGet(placed.dot->sprite);
    // Several dots can share one sprite, and a bubble anchor belongs in the list only once.
    if (bubble && std::ranges::find(reminder_bubbles_, bubble) == reminder_bubbles_.end())
      reminder_bubbles_.push_back(bubble);
  }
  portal_agent_ =
      UIAgent::create<TransferPortalUIAgent>(tryGet("FileNode_transfer_portal"), tryGet("Panel_TransferPortal"), *this);
  for (const Landmark& landmark : DECLARED_LANDMARKS) {
    const std::vector<Decoration> decorations =
        landmark.decoration.empty() ? std::vector<Decoration>{}
                                    : std::vector<Decoration>{{"Node_building_anim", landmark.decoration}};
    UIAgent* agent =
        UIAgent::create<DeclaredUIAgent>(tryGet(landmark.node), tryGet(landmark.touch_panel), *this, decorations);
    // A landmark that the layout lacks is skipped, so declared_agents_ holds no null.
    // showDeclaredTips relies on this when it compares nodes.
    if (!agent) continue;
    declared_agents_.push_back(agent);
  }
  updateLandmarkNames();
  glory_agent_ = UIAgent::create<GloryUIAgent>(tryGet("FileNode_portal"), tryGet("Panel_glory"), *this);
  coach_agent_ = UIAgent::create<CoachUIAgent>(tryGet("Panel_coach"), tryGet("Panel_coach"), *this);
  horoscope_agent_ = UIAgent::create<HoroscopeUIAgent>(tryGet("FileNode_Horoscope"), tryGet("Panel_Horoscope"), *this);
  // The college's agent exists only from here on, so its reminder can be set for the first time
  // now.
  checkBuildingMagic();
}

// A landmark's plate shows what its feature names it now, such as the player's union, or else the town's name for it.
void HomeScene::updateLandmarkNames() {
  for (const Landmark& landmark : DECLARED_LANDMARKS) {
    Node* node = landmark.label.empty() ? nullptr : tryGet(landmark.node);
    // The label is looked up inside the landmark's own layout, not in the whole scene.
    auto* label = node ? node->find<Text>(landmark.label) : nullptr;
    if (!label) continue;
    const auto placed = featureRegistry().placed(EntryPoint::LANDMARK, landmark.node);
    // A feature may be absent, may offer no name callback, or may return an empty name. All three
    // end in an empty string and so in the town's own text.
    const std::string name = placed && placed->opener->name ? placed->opener->name() : "";
    if (name.empty()) {
      label->setText(tr(landmark.label_key));
    } else {
      // A name given by a feature is set as markup, while the town's own name goes in as plain
      // text.
      label->setMarkup(name);
    }
  }
}

HomeBuildingUIAgent* HomeScene::buildingAgent(int id) const {
  const auto found = building_agent_tab_.find(id);
  return found == building_agent_tab_.end() ? nullptr : found->second;
}

void HomeScene::updateBuildingCells() {
  for (const auto& [id, agent] : building_agent_tab_) agent->updateUI();
  checkBuildingMagic();
  updatePlayerFortuneData();
}

void HomeScene::updateBuildingCellByID(int id) {
  HomeBuildingUIAgent* agent = buildingAgent(id);
  if (!agent) return;
  agent->updateUI();
  // The id is that of the magic college, whose reminder depends on its record. Together with the
  // fortune refresh for 1002 below, this does for one building what updateBuildingCells does for
  // the whole town.
  if (id == 1003) checkBuildingMagic();
  if (id == 1002) updatePlayerFortuneData();
}

void HomeScene::onBuildUpgradeFinish(int id) {
  if (HomeBuildingUIAgent* agent = buildingAgent(id)) agent->onUpgradeFinish();
}

void HomeScene::onBuildGainStuff(const GainedStuff& stuff) {
  HomeBuildingUIAgent* agent = buildingAgent(stuff.build_id);
  if (!agent) return;
  agent->onGetProduct(stuff.item_num);
  soundManager().playEffect("icon_click.mp3");
}

void HomeScene::checkAllBuildingCanUpgrade() {
  for (const auto& [id, agent] : building_agent_tab_) agent->checkCanUpgrade();
}

// ---- Edge bubbles

// A reminder's bubble that the window's edge cuts, as the hero battle's beside the hall at the right edge, stands
// hidden until the town brings it whole into view, where a collect bubble gives way to its small bubble at the edge.
void HomeScene::fitRemindersToView() {
  for (Node* anchor : reminder_bubbles_) {
    // The bubble is measured even while its anchor is hidden; otherwise it could never be found
    // whole again and brought back. An anchor with nothing to show is left visible, so a bubble
    // that appears under it later is seen.
    const std::optional<Rect> bubble = bubbleExtent(*anchor);
    anchor->setVisible(!bubble || !edgeCuts(view_rect_, *bubble));
  }
}

// The right edge of what the online gift, at the window's left edge, shows over a rectangle of the screen: its first
// parts that have a size, without the glow about its button.
std::optional<double> HomeScene::giftEdgeOver(const Rect& bubble) const {
  const Node* gift = tryGet("Node_online");
  std::optional<double> edge;
  const auto over = [&](const Node& node, const auto& inner) -> void {
    for (const NodePtr& part : node.children()) {
      // A hidden part is passed over with its children. A part without a size serves as a mere
      // group and is searched further, while one with a size is measured as a whole and not
      // entered.
      if (!part->isShown()) continue;
      const Rect box = part->worldBox();
      if (box.width <= 0 || box.height <= 0) {
        inner(*part, inner);
      } else if (box.intersects(bubble)) {
        // With several parts over the bubble the rightmost edge counts, so the caller can clear
        // them all. The result stays empty when none of them overlaps it.
        edge = std::max(edge.value_or(0), box.right());
      }
    }
  };
  if (gift) over(*gift, over);
  return edge;
}

// The edge point for a collect bubble out of view. A bubble that would pass under the online gift counts as out of view
// too, as one beyond the window's edge does, for it can be neither seen nor tapped there; and so does one that the
// window's edge cuts, whose small bubble stands at that edge.
template <typename Agent>
std::optional<Vec2> HomeScene::productOutside(const Agent& agent) const {
  // Three cases are tried in turn, and the first that gives an anchor wins: the agent's own test
  // for a bubble out of view, a bubble under the gift, and a bubble cut by the window's edge. An
  // empty result means that the collect bubble can be seen as it is.
  std::optional<Vec2> anchor = agent.checkProductIsOutside(view_rect_);
  const std::optional<Rect> bubble = agent.productBox();
  if (!anchor && bubble && giftEdgeOver(*bubble)) anchor = Vec2{view_rect_.x, agent.productMark()->y};
  if (!anchor && bubble && edgeCuts(view_rect_, *bubble)) {
    // One of the edges is known to cut the bubble here, so if it is not the right one, it is the
    // left.
    const bool right = bubble->right() + BOB_ROOM > view_rect_.right();
    anchor = Vec2{right ? view_rect_.right() : view_rect_.x, agent.productMark()->y};
  }
  // Placed at the edge, it stands beside the gift where the gift stands at its height.
  if (!anchor || anchor->x >= view_rect_.width / 2) return anchor;
  const Vec2 place = *anchor + LEFT_BUBBLE_OFFSET;
  if (const auto edge = giftEdgeOver({place.x, place.y, SMALL_BUBBLE_SIZE.width, SMALL_BUBBLE_SIZE.height})) {
    // With the gift ending at 120 the anchor moves to 124, and the left offset of 5 then draws the
    // bubble at 129.
    anchor->x = *edge + GIFT_CLEARANCE;
  }
  return anchor;
}

void HomeScene::checkResSmallBubble() {
  for (const auto& [id, agent] : building_agent_tab_) {
    const std::string key = fmt::format("{}_{}", RES_SMALL_BUBBLE, id);
    const auto anchor = productOutside(*agent);
    const ItemInfoRow* item = agent->productItemConfig();
    // Both are needed: a place at the edge and an item whose picture the bubble can show. Without
    // either, the small bubble is taken down and the agent told so.
    if (anchor && item) {
      showSmallBubble(key, anchor, utils::itemPicture(*item), true);
      // The bubble may not have been created, so the agent hears of it only when its node is
      // really there.
      if (getElementNode(key)) agent->onShowSmallBubble();
    } else {
      hideSmallBubble(key);
      agent->hideShowSmallBubble();
    }
  }
  if (!coach_agent_) return;
  const std::string key = fmt::format("{}_coach", RES_SMALL_BUBBLE);
  if (const auto anchor = productOutside(*coach_agent_)) {
    // The coach always shows gold. If the table has no row for it, an empty icon is passed and the
    // layout's own picture stays.
    const ItemInfoRow* gold = configReader().read(ITEM_INFO_CONFIG, ITEM_ID_GOLD);
    showSmallBubble(key, anchor, gold ? utils::itemPicture(*gold) : "", false);
    coach_agent_->onShowSmallBubble();
  } else {
    hideSmallBubble(key);
    coach_agent_->hideShowSmallBubble();
  }
}

void HomeScene::showSmallBubble(const std::string& key, std::optional<Vec2> anchor, const std::string& icon,
                                bool listed) {
  TimelineNode* bubble = playElementAnim(key, SMALL_BUBBLE, {}, true);
  if (!bubble) return;
  const bool left = anchor->x < view_rect_.width / 2;
  const Vec2 screen = *anchor + (left ? LEFT_BUBBLE_OFFSET : RIGHT_BUBBLE_OFFSET);
  if (!left) {
    if (Node* arrow = bubble->findChildByName("Image_11")) arrow->setScaleX(-1);
  }
  // The anchor is in screen coordinates, but the bubble is a child of Panel_UI. From here on
  // everything is in the panel's space, including the positions kept in res_small_node_list_.
  Vec2 place = get("Panel_UI").toLocal(screen);
  const Rect footprint{place.x, place.y, SMALL_BUBBLE_SIZE.width, SMALL_BUBBLE_SIZE.height};
  for (const auto& [other_key, other] : res_small_node_list_) {
    // The coach's bubble is stored as not listed, so it never moves a building's bubble, while it
    // can itself be moved by one.
    if (!other.listed) continue;
    const Rect overlap =
        footprint.intersection({other.position.x, other.position.y, SMALL_BUBBLE_SIZE.width, SMALL_BUBBLE_SIZE.height});
    if (overlap.width <= 0 || overlap.height <= 0) continue;
    place.y += place.y > other.position.y ? overlap.height : -overlap.height;
    break;
  }
  bubble->setPosition(place);
  bubble->setScale(SMALL_BUBBLE_SCALE);
  if (auto* picture = bubble->findChildByName<Image>("Sprite_res_bubble"); picture && !icon.empty()) {
    picture->setImage(icon);
    picture->setScale(SMALL_BUBBLE_ICON_SCALE);
  }
  res_small_node_list_[key] = {place, listed};
}

void HomeScene::hideSmallBubble(const std::string& key) {
  // The entry goes together with the animation, or later bubbles would still make way for one that
  // is no longer there.
  res_small_node_list_.erase(key);
  stopElementAnim(key);
}

// ---- Income

void HomeScene::updateRes(const IncomeMask& mask) {
  if (!coach_agent_) return;
  // The mask is set before the icon is shown and animated, and the edge bubbles come last because
  // they depend on where the coach's product now stands.
  coach_agent_->setMask(mask);
  coach_agent_->showProductIcon(COACH_PRODUCT_POSITION);
  coach_agent_->playProductAnim();
  checkResSmallBubble();
}

void HomeScene::fetchResAnim(const std::vector<CollectedIncome>& collected) {
  pop_fetch_res_.insert(pop_fetch_res_.end(), collected.begin(), collected.end());
  // While a text is popping, new income only joins the queue and the running chain picks it up.
  // Starting a second chain would show the texts faster than POP_TEXT_INTERVAL.
  if (!pop_res_playing_) popNextRes();
}

void HomeScene::popNextRes() {
  // The flag drops only on a call that finds the queue empty. Three incomes pop at 0, 0.5 and 1
  // second, and the call at 1.5 ends the chain, so income that comes in before then still keeps
  // the pace.
  pop_res_playing_ = !pop_fetch_res_.empty();
  if (!pop_res_playing_) return;
  const CollectedIncome income = pop_fetch_res_.front();
  pop_fetch_res_.pop_front();
  Node& panel = get("Panel_UI");
  // Without an icon or without the coach no text is made, but the income is already off the queue
  // and the chain goes on with the next.
  if (const std::string icon = resIconName(income.res_type); !icon.empty() && coach_agent_) {
    // White, to stand out over the town.
    auto& pop = panel.add<RichText>(fmt::format("<img_40*40 {}> x{}", icon, income.count), TextStyle{});
    pop.setPosition(panel.toLocal(coach_agent_->node().toWorld({})) + Vec2{0, 50});
    pop.runAction(
        action::sequence({action::moveBy(1, {0, 60}).eased(Ease::OUT), action::fadeOut(0.3), action::removeSelf()}));
  }
  panel.after(POP_TEXT_INTERVAL, [this] { popNextRes(); });
}

// ---- The per-frame work and the pop-ups

void HomeScene::tick(double dt) {
  for (const auto& [id, agent] : building_agent_tab_) agent->onTick(dt);
  fitRemindersToView();
  count_tick_ += dt;
  // The full pass runs once, when the scene has ticked for more than a second. After that the flag
  // holds it back, and the marks follow notifications.
  if (!check_red_point_ && count_tick_ > FULL_PASS_AFTER) {
    check_red_point_ = true;
    checkAllRemind();
    updateComingSys();
    checkReport();
  }
  // Repeats a check that met a touch lock, on the first frame without one. checkReport clears the
  // debt itself, so this does not run on every frame.
  if (report_owed_ && !input().touchCircle()) checkReport();
  // The exchange reads the flag and sets it in one step, so the looping effects are started once
  // and not added again on the next frame.
  if (!std::exchange(play_all_timeline_, true)) playAllTimeline();
  time_tick_ += dt;
  if (time_tick_ > FREE_MATCH_CHECK_EVERY) {
    time_tick_ = 0;
    checkFreeMatchTimes();
  }
}

void HomeScene::playAllTimeline() {
  if (Node* button = tryGet("Button_qualifyting")) {
    TimelineNode& light = TimelineNode::create(*button, button->center(), "Effect/UItexiao/paiwei.csb");
    light.setScale(QUALIFYING_LIGHT_SCALE);
    light.play("action", true);
  }
  for (const auto& [holder, icon, effect] : {std::tuple{"Image_Food", "FileNode_food", "food_texiao.csb"},
                                             {"Image_Diamond", "FileNode_diamond", "diamond_texiao.csb"},
                                             {"Image_Gold", "FileNode_gold", "gold_texiao.csb"}}) {
    Node* anchor = tryGet(icon);
    if (!anchor) continue;
    TimelineNode& shine = TimelineNode::create(*anchor, {}, effect);
    shine.playAndRepeat("run", {.delay_again = 5});
  }
  for (const Decor& decor : TOWN_ANIMATIONS) {
    if (tryGet(decor.config.parent_node)) playElementAnim(decor.id, decor.config);
  }
}

// Touches locked between two steps of the guide, with no step on the screen, hold the pop-ups back only until they are
// free: a check that fell under such a lock, as when a step's tap brought the town, waited for some layer to close.
void HomeScene::checkReport() {
  UIManagerProxy& ui_manager = retrieveUIManagerProxy();
  // Cleared before any return, so a check that ends for another reason than the lock leaves
  // nothing owed.
  report_owed_ = false;
  // Nothing opens over another screen, during the guide or on top of an open layer. In the last
  // case the layer's closing event calls this method again.
  if (!ui_manager.isCurHomeScene() || is_newbie_guide_ || ui_manager.hasLayer()) return;
  if (input().touchCircle()) {
    // With the guide active no retry is owed, and the notice waits for the next event that calls
    // this method.
    report_owed_ = !newbieGuide().isActive();
    return;
  }
  // One notice at a time: if a feature opened one, the castle report is left for a later check,
  // such as the one when that layer closes.
  if (featureRegistry().openTownNotice()) return;
  BigMapProxy& map = retrieveBigMapProxy();
  if (map.isNotifyEnabled() && map.checkReportHasCastleFall()) openView(CASTLE_FALL_LAYER);
}

}  // namespace tarvo::home
