#include "views/home/home_scene.h"

#include <algorithm>
#include <cmath>
#include <span>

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
#include "models/activity/second_day_hero_try_proxy.h"
#include "models/activity/seven_day_proxy.h"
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

// The parallax layers by level: the foreground 0, the scrolled container 1, and the farther ones. The sky is last.
constexpr double LEVEL_RATES[] = {1.5, 1, 0.725, 0.67, 0.65, 0.575, 0.55, 0.5, 0.475, 0.3};
constexpr double BG_RATE = 0.2;
constexpr int CONTAINER_LEVEL = 1;

// The nodes that the guide points at, by its index from 1; 7 has none.
constexpr std::string_view GUIDE_BUILDINGS[] = {"FileNode_1011",
                                                "FileNode_1008",
                                                "FileNode_1009",
                                                "FileNode_1006",
                                                "FileNode_1007",
                                                "FileNode_transfer_portal",
                                                "",
                                                "FileNode_herobattle",
                                                "FileNode_magic_house",
                                                "FileNode_portal",
                                                "FileNode_1005",
                                                "FileNode_shop",
                                                "FileNode_1001",
                                                "FileNode_union",
                                                "FileNode_1002",
                                                "FileNode_1003"};

constexpr double SMALL_BUBBLE_SCALE = 0.75;
constexpr Size SMALL_BUBBLE_SIZE{40 * SMALL_BUBBLE_SCALE, 43 * SMALL_BUBBLE_SCALE};
constexpr double SMALL_BUBBLE_ICON_SCALE = 0.3;
constexpr Vec2 COACH_PRODUCT_POSITION{130, 75};
constexpr double POP_TEXT_INTERVAL = 0.5;
constexpr double FULL_PASS_AFTER = 1;
constexpr double FREE_MATCH_CHECK_EVERY = 5;

const ElementAnim SMALL_BUBBLE{.res_path = "newhome/ResBubbleSmallNode.csb", .parent_node = "Panel_UI"};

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

// How far the opening view may slide off its castle, as a share of the window's width, and in what steps.
constexpr double OPENING_SLIDE = 0.3;
constexpr double OPENING_STEP = 4;
// What spoils a view: a name cut by the window's edge, a building cut, a building under the panels or the buttons
// (by the share of it covered; a name counts thrice).
constexpr double NAME_CUT_COST = 10;
constexpr double PICTURE_CUT_COST = 3;
constexpr double COVERED_COST = 20;
constexpr double NAME_COVERED_WEIGHT = 3;
// A building's picture has air above it and at its sides: what is drawn stands in the lower middle of its box.
constexpr double PICTURE_SIDE_AIR = 0.15;
constexpr double PICTURE_DRAWN_HEIGHT = 0.75;

// A building or landmark of the town as it stands in the window: what its picture draws, and its name plate.
struct TownSight {
  Rect picture;
  Rect name;
};

bool cutByEdge(const Rect& box, const Rect& window) {
  return box.intersects(window) && (box.x < window.x || box.right() > window.right());
}

double coveredShare(const Rect& box, std::span<const Rect> panels) {
  double covered = 0;
  for (const Rect& panel : panels) {
    const Rect over = box.intersection(panel);
    covered += over.width * over.height;
  }
  return box.empty() ? 0 : covered / (box.width * box.height);
}

double viewCost(std::span<const TownSight> sights, const Rect& window, std::span<const Rect> panels, double shift) {
  double cost = std::abs(shift) / window.width;
  for (const TownSight& sight : sights) {
    const Rect picture{sight.picture.x + shift, sight.picture.y, sight.picture.width, sight.picture.height};
    const Rect name{sight.name.x + shift, sight.name.y, sight.name.width, sight.name.height};
    if (cutByEdge(name, window)) cost += NAME_CUT_COST;
    if (cutByEdge(picture, window)) cost += PICTURE_CUT_COST;
    cost += COVERED_COST * (coveredShare(picture, panels) + NAME_COVERED_WEIGHT * coveredShare(name, panels));
  }
  return cost;
}

Rect drawnPart(const Rect& box) {
  return {box.x + box.width * PICTURE_SIDE_AIR, box.y, box.width * (1 - 2 * PICTURE_SIDE_AIR),
          box.height * PICTURE_DRAWN_HEIGHT};
}

Rect boxIn(const Node& space, const Node& node) { return space.worldTransform().inverse().bounds(node.worldBox()); }

// The shown name of a building or landmark: the plate round its shown `Text_name_*`.
const Node* namePlate(const Node& node) {
  for (const NodePtr& child : node.children()) {
    if (!child->isVisible()) continue;
    if (child->name().starts_with("Text_name")) return &node;
    if (const Node* plate = namePlate(*child)) return plate;
  }
  return nullptr;
}

std::string resIconName(int item_id) {
  std::string_view frame = utils::getResSpriteFrameName(item_id);
  if (!frame.starts_with('#')) return {};
  frame.remove_prefix(1);
  return std::string(frame);
}

}  // namespace

HomeScene::HomeScene() = default;
HomeScene::~HomeScene() = default;

Node& HomeScene::getContainer() { return get("Panel_level_1"); }

void HomeScene::onCreate() {
  enableRemoveTex(true);
  setScalable(false);
  computeViewRect();
  bindHud();
  bindParallax();
  bindBuidingUI();
  soundManager().playBgMusic("castle_music.mp3");
  scheduleUpdate([this](double dt) { tick(dt); });
  for (std::string_view red :
       {"Sprite_card_red", "Sprite_achievement_red", "Sprite_deck_red", "Sprite_qualifying_red", "Sprite_task_red",
        "Sprite_mh_red", "Sprite_sd_red", "Sprite_hb_red", "Sprite_ce_activity_red", "Sprite_laird",
        "Sprite_lord_carnival_red", "Sprite_vip_red", "Sprite_treasure_red"}) {
    if (Node* sprite = tryGet(red)) sprite->setVisible(false);
  }
  bindActivityButtons();
  doLayoutActiveBtn();
  updateOnlineGift();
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
  setFollowEnabled(true);
  openOnCastle();
  opening_view_ = true;
  TimelineNode::create(get("Node_open_ani"), {}, "Effect/zhucheng/yun/zhucheng_yun_qiehuan.csb").playAndRemove();
}

void HomeScene::onEnter() {
  ScalableView::onEnter();
  eventpool().registerEvent(EVENT_LAYER_CLOSE, *this, [this] { checkReport(); });
  socketMgr().disconnectPvpServer();
  BuildingProxy& buildings = retrieveBuildingProxy();
  buildings.setAutoUpEnabled(true);
  buildings.checkAllBuilding();
  retrieveIncomeProxy().reqIncomeInfo();
  retrieveBigMapProxy().reqReportSeq();
  retrieveMsgServerProxy().reqServerTime();
  retrieveTaskProxy().setCheckTimedEnabled(true);
  retrieveActivityProxy().reqActivityOpenTime();
  featureRegistry().fetchOnEnteringTown();
  portalRedUpdate();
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

// ---- Parallax and touches

void HomeScene::bindParallax() {
  for (int level = 0; level < static_cast<int>(std::size(LEVEL_RATES)); ++level) {
    Node* layer = tryGet(fmt::format("Panel_level_{}", level));
    if (!layer) continue;
    layer->setTag(level);
    if (level != CONTAINER_LEVEL) layers_.push_back({layer, LEVEL_RATES[level]});
  }
  if (Node* sky = tryGet("Panel_bg")) layers_.push_back({sky, BG_RATE});
}

bool HomeScene::moveDiff(Vec2 delta, bool check_min) {
  delta.y = 0;
  const double before = getContainer().position().x;
  const bool moved = ScalableView::moveDiff(delta, check_min);
  const double step = getContainer().position().x - before;
  for (const Layer& layer : layers_) layer.node->setPositionX(layer.node->position().x + step * layer.rate);
  checkResSmallBubble();
  return moved;
}

void HomeScene::onTouchesBegan(Touches touches) {
  opening_view_ = false;
  if (touches.size() == 1) {
    is_click_ = true;
    start_touch_pos_ = touches[0].location;
  }
  ScalableView::onTouchesBegan(touches);
}

void HomeScene::onTouchesMoved(Touches touches) {
  if (touches.empty()) return;
  if (!start_touch_pos_) start_touch_pos_ = touches[0].location;
  if (touches.size() == 1) {
    if (distanceSquared(*start_touch_pos_, touches[0].location) > CLICK_OFFSET_SQ) is_click_ = false;
    if (!is_click_ && curr_touch_cell_) std::exchange(curr_touch_cell_, nullptr)->setSelect(false);
  } else {
    is_click_ = false;
  }
  if (!input().touchCircle()) ScalableView::onTouchesMoved(touches);
}

void HomeScene::onTouchesEnd(Touches touches) {
  if (touches.size() == 1 && is_click_) {
    touchBuilding(touches[0]);
    fireTouched();
  }
  ScalableView::onTouchesEnd(touches);
  is_click_ = false;
  start_touch_pos_.reset();
}

void HomeScene::onTouchesCancelled(Touches touches) {
  ScalableView::onTouchesCancelled(touches);
  is_click_ = false;
  start_touch_pos_.reset();
}

void HomeScene::touchBuilding(const Touch& touch) {
  const Vec2 point = touch.location;
  bool hit = coach_agent_ && coach_agent_->touchCell(point);
  for (const auto& [id, agent] : building_agent_tab_) {
    if (hit) {
      agent->setSelect(false);
    } else if (agent->touchCell(point, true)) {
      hit = true;
      curr_touch_cell_ = agent;
    }
  }
  if (hit) return;
  for (UIAgent* landmark : std::initializer_list<UIAgent*>{portal_agent_, horoscope_agent_, glory_agent_}) {
    if (landmark && landmark->touchCell(point)) return;
  }
  for (UIAgent* landmark : declared_agents_) {
    if (landmark->touchCell(point)) return;
  }
}

void HomeScene::focusBuilding(Node& node) {
  Node* layer = node.parent();
  if (!layer || layer->tag() < 0 || layer->tag() >= static_cast<int>(std::size(LEVEL_RATES))) return;
  const double rate = LEVEL_RATES[layer->tag()];
  const Node& panel = get("Panel_UI");
  const Vec2 centre = layer->toLocal(panel.toWorld(panel.center()));
  const Vec2 origin = layer->toLocal(node.toWorld({}));
  moveDiff({(centre.x - origin.x) / rate, 0});
}

// The town opens on its castle, slid as little as it takes to show every building and name whole.
void HomeScene::openOnCastle() {
  if (Node* castle = tryGet("FileNode_1005")) focusBuilding(*castle);
  slideOpeningView();
}

// The activities' buttons are laid out again as their times arrive, often after the town has opened: until a finger or
// the guide has moved it, the town opens again round the buttons as they now stand.
void HomeScene::reopenAroundMenu() {
  if (opening_view_) openOnCastle();
}

// Each building and landmark whole in the window, and none under the panels on the left or the activities' buttons:
// the nearest view that comes closest, within a slide of the castle's.
void HomeScene::slideOpeningView() {
  Node& container = getContainer();
  const Node* space = container.parent();
  if (!space) return;
  std::vector<TownSight> sights;
  for (const NodePtr& child : container.children()) {
    if (!child->isVisible() || child->children().empty()) continue;
    const Node* picture = child->children().front().get();
    const Node* plate = namePlate(*child);
    if (plate) sights.push_back({drawnPart(boxIn(*space, *picture)), boxIn(*space, *plate)});
  }
  const Rect window = boxIn(*space, get("Panel_UI"));
  std::vector<Rect> panels;
  for (std::string_view name : {"Panel_left_hud", "Panel_town_buttons"}) {
    if (const Node* panel = tryGet(name)) panels.push_back(boxIn(*space, *panel));
  }
  if (const Node* menu = tryGet("Panel_activity_menu"); menu && menu->isVisible()) {
    for (const NodePtr& entry : menu->children()) {
      if (entry->isVisible()) panels.push_back(boxIn(*space, *entry));
    }
  }
  const double reach = window.width * OPENING_SLIDE;
  double best = 0;
  double best_cost = viewCost(sights, window, panels, 0);
  for (double shift = -reach; shift <= reach; shift += OPENING_STEP) {
    const double allowed = moveDiffTest({shift, 0}).x;
    if (std::abs(allowed - shift) > OPENING_STEP / 2) continue;
    if (const double cost = viewCost(sights, window, panels, shift); cost < best_cost) {
      best = shift;
      best_cost = cost;
    }
  }
  moveDiff({best, 0});
}

Node* HomeScene::findbuilding(int index) {
  if (index < 1 || index > static_cast<int>(std::size(GUIDE_BUILDINGS))) return nullptr;
  const std::string_view name = GUIDE_BUILDINGS[index - 1];
  Node* node = name.empty() ? nullptr : tryGet(name);
  if (node) {
    opening_view_ = false;
    focusBuilding(*node);
  }
  return node;
}

// ---- The town

void HomeScene::bindBuidingUI() {
  Node& front = get("Panel_level_0");
  BuildingProxy& buildings = retrieveBuildingProxy();
  for (int id = FIRST_BUILDING; id <= LAST_BUILDING; ++id) {
    Node* node = tryGet(fmt::format("FileNode_{}", id));
    if (!buildings.dataBuildingByID(id)) {
      HomeBuildingUIAgent::showWithoutRecord(node, id);
      continue;
    }
    HomeBuildingUIAgent* agent = HomeBuildingUIAgent::create(node, *this, front);
    if (!agent) continue;
    agent->init(id);
    agent->chgControlScale(getContainer().scale());
    agent->updateUI();
    agent->addEventListener(
        [this](HomeBuildingUIAgent&, HomeBuildingUIAgent::BuildingEvent) { checkResSmallBubble(); });
    building_agent_tab_[id] = agent;
  }
  portal_agent_ =
      UIAgent::create<TransferPortalUIAgent>(tryGet("FileNode_transfer_portal"), tryGet("Panel_TransferPortal"), *this);
  for (const Landmark& landmark : DECLARED_LANDMARKS) {
    const std::vector<Decoration> decorations =
        landmark.decoration.empty() ? std::vector<Decoration>{}
                                    : std::vector<Decoration>{{"Node_building_anim", landmark.decoration}};
    UIAgent* agent =
        UIAgent::create<DeclaredUIAgent>(tryGet(landmark.node), tryGet(landmark.touch_panel), *this, decorations);
    if (!agent) continue;
    declared_agents_.push_back(agent);
    if (auto* label = landmark.label.empty() ? nullptr : agent->node().find<Text>(landmark.label)) {
      label->setText(tr(landmark.label_key));
    }
  }
  glory_agent_ = UIAgent::create<GloryUIAgent>(tryGet("FileNode_portal"), tryGet("Panel_glory"), *this);
  coach_agent_ = UIAgent::create<CoachUIAgent>(tryGet("Panel_coach"), tryGet("Panel_coach"), *this);
  horoscope_agent_ = UIAgent::create<HoroscopeUIAgent>(tryGet("FileNode_Horoscope"), tryGet("Panel_Horoscope"), *this);
  checkBuildingMagic();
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

void HomeScene::checkResSmallBubble() {
  for (const auto& [id, agent] : building_agent_tab_) {
    const std::string key = fmt::format("{}_{}", RES_SMALL_BUBBLE, id);
    const auto anchor = agent->checkProductIsOutside(view_rect_);
    const ItemInfoRow* item = agent->productItemConfig();
    if (anchor && item) {
      showSmallBubble(key, anchor, utils::itemPicture(*item), true);
      if (getElementNode(key)) agent->onShowSmallBubble();
    } else {
      hideSmallBubble(key);
      agent->hideShowSmallBubble();
    }
  }
  if (!coach_agent_) return;
  const std::string key = fmt::format("{}_coach", RES_SMALL_BUBBLE);
  if (const auto anchor = coach_agent_->checkProductIsOutside(view_rect_)) {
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
  const Vec2 screen = *anchor + (left ? Vec2{5, 20} : Vec2{-26, 20});
  if (!left) {
    if (Node* arrow = bubble->findChildByName("Image_11")) arrow->setScaleX(-1);
  }
  Vec2 place = get("Panel_UI").toLocal(screen);
  const Rect footprint{place.x, place.y, SMALL_BUBBLE_SIZE.width, SMALL_BUBBLE_SIZE.height};
  for (const auto& [other_key, other] : res_small_node_list_) {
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
  res_small_node_list_.erase(key);
  stopElementAnim(key);
}

// ---- Income

void HomeScene::updateRes(const IncomeMask& mask) {
  if (!coach_agent_) return;
  coach_agent_->setMask(mask);
  coach_agent_->showProductIcon(COACH_PRODUCT_POSITION);
  coach_agent_->playProductAnim();
  checkResSmallBubble();
}

void HomeScene::fetchResAnim(const std::vector<CollectedIncome>& collected) {
  pop_fetch_res_.insert(pop_fetch_res_.end(), collected.begin(), collected.end());
  if (!pop_res_playing_) popNextRes();
}

void HomeScene::popNextRes() {
  pop_res_playing_ = !pop_fetch_res_.empty();
  if (!pop_res_playing_) return;
  const CollectedIncome income = pop_fetch_res_.front();
  pop_fetch_res_.pop_front();
  Node& panel = get("Panel_UI");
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
  count_tick_ += dt;
  if (!check_red_point_ && count_tick_ > FULL_PASS_AFTER) {
    check_red_point_ = true;
    checkAllRemind();
    updateComingSys();
    checkReport();
  }
  if (!std::exchange(play_all_timeline_, true)) playAllTimeline();
  time_tick_ += dt;
  if (time_tick_ >= FREE_MATCH_CHECK_EVERY) {
    time_tick_ = 0;
    checkFreeMatchTimes();
  }
}

void HomeScene::playAllTimeline() {
  if (Node* button = tryGet("Button_qualifyting")) {
    TimelineNode::create(*button, button->center(), "Effect/UItexiao/paiwei.csb").play("action", true);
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

void HomeScene::checkReport() {
  UIManagerProxy& ui_manager = retrieveUIManagerProxy();
  if (!ui_manager.isCurHomeScene() || is_newbie_guide_ || input().touchCircle() || ui_manager.hasLayer()) return;
  const SevenDayProxy& seven_day = retrieveSevenDayProxy();
  SecondDayHeroTryProxy& hero_try = retrieveSecondDayHeroTryProxy();
  if (hero_try.isNeedShow(seven_day.dataReady() ? std::optional(seven_day.numberOpenDay()) : std::nullopt)) {
    hero_try.setShowState(true);
    return openView(SECOND_DAY_HERO_TRY_LAYER);
  }
  if (featureRegistry().openTownNotice()) return;
  BigMapProxy& map = retrieveBigMapProxy();
  if (map.isNotifyEnabled() && map.checkReportHasCastleFall()) openView(CASTLE_FALL_LAYER);
}

}  // namespace tarvo::home
