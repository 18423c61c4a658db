/*
 * Runs one town building on the map: its label, selection menu, upgrade bar, upgrade arrow,
 * production bubble and remind bubble. The agent is a component of the building's node and keeps
 * only display state; level, lock and upgrade data are read from the building proxy's record at
 * each use. updateUI redraws from that record, onTick moves the countdown and looks for products
 * at intervals, and touchCell turns a tap into collecting, selecting or a message. Overlays are
 * made when first needed. Code past a locked() check may use the record without a null test,
 * because a missing record counts as locked.
 */
#include "views/home/building_agent.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/time_text.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/loading_bar.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/building/building_proxy.h"
#include "models/building/routes.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/timeline_node.h"
#include "ui/view_base.h"

namespace tarvo::home {
namespace {

constexpr Color SELECT_TINT{192, 192, 192};
constexpr double SELECT_PULSE_SECONDS = 0.5;
constexpr double HIT_SECONDS = 0.12;
constexpr double HIT_EASE_RATE = 4;
constexpr int ARROW_IDLE_FRAME = 15;
constexpr double BAR_LOWEST_Y = 115;
constexpr std::string_view ARROW_EFFECT = "Effect/zhucheng/jiantou.csb";
constexpr std::string_view BUILD_WORK_EFFECT = "Effect/zhucheng/buildwork2/jianzao.csb";
constexpr std::string_view ALTAR_DECORATION = "Effect/xinzucheng/xinzucheng_xx_0.csb";

// What a building's menu must never slide under: the town's menu bar, the ranked button, the header and the pills.
constexpr std::string_view HUD_BARS[] = {"Panel_menu", "Button_qualifyting", "Panel_header", "Panel_trophy",
                                         "Image_Gold", "Image_Wood",         "Image_Food",   "Image_Diamond"};
constexpr double MENU_GAP = 12;  // room for the entries' labels, which hang below them

// A bar that the scene lacks or that is hidden takes no room, so the result depends on what shows
// at the moment of the call.
std::vector<Rect> hudBars(const Node& scene) {
  std::vector<Rect> bars;
  for (std::string_view name : HUD_BARS) {
    if (const Node* bar = scene.find(name); bar && bar->isShown()) bars.push_back(bar->worldBox());
  }
  return bars;
}

// The room a menu takes at a shift: its box grown by the gap.
Rect room(Rect box, Vec2 shift) {
  return {box.x + shift.x - MENU_GAP, box.y + shift.y - MENU_GAP, box.width + 2 * MENU_GAP, box.height + 2 * MENU_GAP};
}

// The shift, in screen space, that keeps a menu in the window and clear of the HUD: it opens just above the building's
// name, over the building itself, so that its buttons are seen to belong to it; or, where that runs under a bar, below
// the name.
Vec2 menuShift(const Rect& box, const Rect& plate, std::span<const Rect> bars, Size window) {
  // Sideways, the menu moves only as far as it must: in a window 1136 wide, a box whose right edge
  // is at 1150 shifts by 1136 - 12 - 1150 = -26, and one that already fits shifts by 0.
  Vec2 shift{box.x < MENU_GAP ? MENU_GAP - box.x : std::min(0.0, window.width - MENU_GAP - box.right()), 0};
  const auto clear = [&](Vec2 at) {
    return std::ranges::none_of(bars, [&](const Rect& bar) { return room(box, at).intersects(bar); });
  };
  // Puts the menu's bottom one gap over the name plate's top: with the plate's top at 300 and the
  // box at y 200, the shift is 300 + 12 - 200 = 112, which brings the bottom to 312.
  const Vec2 above{shift.x, plate.top() + MENU_GAP - box.y};
  if (box.top() + above.y <= window.height && clear(above)) return above;
  return shift;
}

// The boxes are measured in world space, so the menu must already stand at its building. The shift
// is added in world space too and then converted back, because the layer may be moved or scaled.
void keepOnScreen(Node& menu, const Node& panel, const Node& plate, const Node& scene) {
  const Vec2 shift = menuShift(panel.worldBox(), plate.worldBox(), hudBars(scene), director().visibleSize());
  if (shift == Vec2{}) return;
  const Node& layer = *menu.parent();
  menu.setPosition(layer.toLocal(layer.toWorld(menu.position()) + shift));
}

}  // namespace

// The countdown of a running upgrade: small while the building is not selected, with its buttons when it is.
class UpgradeProgressBar final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "home/BuildingUpgradeNode.csb"};

  void setBuilding(int building_id) { building_id_ = building_id; }

  // The remaining time set here only lets onTick get past its first test; refresh then replaces it
  // with the record's own value. The full time decides whether the bars show progress or stand at
  // 100.
  void setProgressInfo(double remain, double full) {
    upgrade_count_time_ = full;
    upgrade_time_ = remain + HomeBuildingUIAgent::BUILD_UPGRADE_TIME_OFFSET;
  }

  void showGroups(bool upgrading, bool selected) {
    get("Panel_upgrade_small").setVisible(upgrading && !selected);
    get("Panel_upgrade").setVisible(upgrading && selected);
  }

  // Whether the bar still counts.
  bool onTick() {
    // A bar that has run out stops here without touching the record. Otherwise refresh reads the
    // new remaining time, and the second test reports whether that tick was the last.
    if (upgrade_time_ <= 0) return false;
    refresh();
    return upgrade_time_ > 0;
  }

 private:
  void onCreate() override {
    onTap("Button_cancel", [this] { cancelClick(); });
    onTap("Button_instant", [this] { finishClick(); });
    onTap("Button_free", [this] { finishClick(); });
    for (std::string_view name : {"Text_time", "Text_time_small"}) get<Text>(name).setText("");
  }

  void refresh() {
    BuildingDataVO* building = retrieveBuildingProxy().dataBuildingByID(building_id_);
    if (!building) return;
    upgrade_time_ = building->upgrade_remain_time;
    // The time is cut to whole seconds and kept from going below 0, so the fee and both texts
    // agree: 61.8 counts as 61, and -0.3 as 0.
    const double shown = std::floor(std::max(upgrade_time_, 0.0));
    const int fee = retrieveBuildingProxy().diamondTimeToFee(shown);
    get<Text>("Text_price").setText(std::to_string(fee));
    const std::string time = utils::secondToChTime(shown, 2);
    get<Text>("Text_time").setText(time);
    get<Text>("Text_time_small").setText(time);
    // Without a full time there is no share to show, so the bars are filled and the free or paid
    // buttons are left as they were.
    if (upgrade_count_time_ <= 0) {
      setBars(100);
      building->updateProgress();
      return;
    }
    setBars(building->up_progress);
    const bool free = fee <= 0;
    // The five widgets are switched only when the state changes. The optional starts empty, so the
    // first refresh that gets here sets them whichever state it finds.
    if (is_free_state_ == free) return;
    is_free_state_ = free;
    get("Text_price").setVisible(!free);
    get("Sprite_diamond").setVisible(!free);
    get("Text_free").setVisible(free);
    get("Button_free").setVisible(free);
    get("Button_instant").setVisible(!free);
  }

  void setBars(double percent) {
    get<LoadingBar>("LoadingBar_time").setPercent(percent);
    get<LoadingBar>("LoadingBar_time_small").setPercent(percent);
  }

  bool known() const {
    const bool known = retrieveBuildingProxy().dataBuildingByID(building_id_) != nullptr;
    if (!known) logWarn("_UpgradeProgressBar error building id");
    return known;
  }

  void cancelClick() {
    if (!known()) return;
    // The id is captured by value, so the answer cancels the upgrade of the building that was
    // asked about, even if the bar is given another one meanwhile.
    askPlayer(tr("BUILDING_CANCEL_UPGRADE"),
              {*this, [id = building_id_] { retrieveBuildingProxy().reqCancelUpgrade(id); }});
  }

  void finishClick() {
    if (known()) retrieveBuildingProxy().reqImmediateUpgrade(building_id_, Immediate::FINISH);
  }

  int building_id_ = 0;
  double upgrade_count_time_ = 0;
  double upgrade_time_ = 0;
  std::optional<bool> is_free_state_;
};

// Gives null for a null node, so callers must test the result. The node needs a Sprite_building,
// which the constructor dereferences untested; the two touch panels may be missing.
HomeBuildingUIAgent* HomeBuildingUIAgent::create(Node* node, Node& scene, Node& front_layer) {
  if (!node) return nullptr;
  return &node->addComponent<HomeBuildingUIAgent>(*node, scene, front_layer);
}

void HomeBuildingUIAgent::showWithoutRecord(Node* node, int building_id) {
  logWarn("The building table has no row for building {}; it stands greyed", building_id);
  if (!node) return;
  if (Node* icon = node->find("Sprite_building")) utils::setGray(*icon, true);
  if (Node* info = node->find("Node_info")) info->setVisible(false);
}

// origin_scale_ is read from icon_, so icon_ has to be declared before it in the class: members
// are initialised in the order of declaration, not of this list. It keeps the layout's scale, to
// which the tap animation returns.
HomeBuildingUIAgent::HomeBuildingUIAgent(Node& node, Node& scene, Node& front_layer)
    : node_(node),
      scene_(scene),
      map_(front_layer),
      icon_(*node.find<Image>("Sprite_building")),
      touch_panel_(node.find("Panel_touch")),
      touch_top_(node.find("Panel_touch_top")),
      info_(node.find("Node_info")),
      origin_scale_(icon_.scale()) {}

void HomeBuildingUIAgent::init(int building_id) {
  building_id_ = building_id;
  is_select_ = false;
}

// Looked up each time: a full recovery replaces the records while the town still shows.
BuildingDataVO* HomeBuildingUIAgent::record() const {
  return building_id_ == 0 ? nullptr : retrieveBuildingProxy().dataBuildingByID(building_id_);
}

// Also true when there is no record, which is what lets code after a !locked() test use record()
// directly.
bool HomeBuildingUIAgent::locked() const {
  const BuildingDataVO* building = record();
  return !building || !building->unlock;
}

// The bar's scale times the given scale stays 0.9, so the bar keeps its size as that scale
// changes: at 1.5 it gets 0.6. Without a scale or a bar nothing happens.
void HomeBuildingUIAgent::chgControlScale(std::optional<double> scale) {
  if (scale && progress_bar_) progress_bar_->setScale(0.9 / *scale);
}

void HomeBuildingUIAgent::updateUI() {
  // A locked building shows nothing but itself: no label, bar, arrow, bubble or decoration.
  const BuildingDataVO* building = record();
  info_->setVisible(!locked());
  if (locked()) return;
  const std::string& name = building->config_base_info->name;
  info_->find<Text>("Text_name_normal")->setText(name);
  info_->find<Text>("Text_name_lock")->setText(name);
  info_->find("Panel_normal")->setVisible(true);
  info_->find("Panel_lock")->setVisible(false);
  info_->find<Text>("Text_lv")->setText(building->cur_level == 0 ? "" : std::to_string(building->cur_level));
  // The bar is made and given its times before updateSelectionDisplay runs, which picks the small
  // or the large group. After an upgrade the bar stays, and the same call hides both groups.
  if (building->cur_is_upgrading) {
    icon_.setVisible(true);
    progressBar().setProgressInfo(building->upgrade_remain_time, building->upgradeCDTime());
    showAndPlayBuildWork();
  } else {
    hideAndStopBuildWork();
  }
  updateSelectionDisplay();
  // Hiding the bubble also restarts the wait for the next product check, which brings the bubble
  // back if there is still something to collect.
  hideProductIcon();
  checkCanUpgrade();
  playBuildTimeline();
}

// ---- Taps and selection

bool HomeBuildingUIAgent::touchCell(Vec2 point, bool may_hit) {
  if (!node_.isShown()) return false;
  const Node& area = touch_panel_ ? *touch_panel_ : icon_;
  const bool hit = may_hit && (area.hitTest(point) || (touch_top_ && touch_top_->hitTest(point)));
  // Collecting comes before selecting: while a product waits, a tap anywhere on the building takes
  // it and opens no menu.
  const bool collected = hit && can_get_pro_;
  if (collected) getProductClick();
  const bool select_now = hit && !is_select_ && !collected;
  if (select_now) {
    playHitAction();
    soundManager().playEffect("building_click.mp3");
  }
  // select_now is false for a miss, for a collecting tap and for a tap on the building already
  // selected, so each of these closes an open menu. A locked building is not selected; it only
  // tells which level opens it.
  if (!locked()) {
    setSelect(select_now);
  } else if (const BuildingDataVO* building = record(); select_now && building) {
    const BuildingDataVO* castle = retrieveBuildingProxy().dataBuildingByID(BUILDING_CASTLE_ID);
    const std::string castle_name = castle ? castle->config_base_info->name : "";
    floatMsg(buildingId() == BUILDING_CASTLE_ID
                 ? tr("BUILDING_UNLOCK_BUILDING_TIPS", building->config_base_info->unlock_lv)
                 : tr("BUILDING_UNLOCK_BUILDING_TIPS2", castle_name, building->config_base_info->unlock_lv));
  }
  return hit;
}

// The resting position is noted at the first hit. Later hits stop the running actions and return
// to it first; otherwise a quick second tap would start from a half-moved picture and leave it
// displaced.
void HomeBuildingUIAgent::playHitAction() {
  if (!icon_.isVisible()) return;
  if (!origin_icon_) origin_icon_ = icon_.position();
  icon_.stopActionsByTag(ACTION_HIT_MOVE_TAG);
  icon_.stopActionsByTag(ACTION_HIT_SCALE_TAG);
  icon_.setPosition(*origin_icon_);
  icon_.setScale(origin_scale_);
  const double width = icon_.width();
  const double offset = width > 500 ? 8 : 5;
  icon_.setPositionY(origin_icon_->y + offset);
  icon_.runAction(action::moveBy(HIT_SECONDS, {0, -offset}).eased(Ease::IN, HIT_EASE_RATE), ACTION_HIT_MOVE_TAG);
  // The picture jumps up and grows, then eases back to rest. The growth is about 10 units of width
  // whatever the size: a picture 200 wide starts at 1.05 of its scale, one 500 wide at 1.02. The
  // max avoids a division by 0.
  icon_.setScale(origin_scale_ * (1 + 10 / std::max(width, 1.0)));
  icon_.runAction(action::scaleTo(HIT_SECONDS, origin_scale_).eased(Ease::IN, HIT_EASE_RATE), ACTION_HIT_SCALE_TAG);
}

// A call that changes nothing returns at once, so the menu and the pulse are not started twice,
// and handlers may deselect without asking first.
void HomeBuildingUIAgent::setSelect(bool selected) {
  if (selected == is_select_) return;
  is_select_ = selected;
  if (selected) {
    showMenu();
    if (!locked() && !icon_.hasAction(ACTION_SELECT_TAG)) {
      icon_.runAction(action::repeatForever(action::sequence({action::tintTo(SELECT_PULSE_SECONDS, SELECT_TINT),
                                                              action::tintTo(SELECT_PULSE_SECONDS, colors::WHITE)})),
                      ACTION_SELECT_TAG);
    }
  } else {
    // Stopping the pulse leaves the tint wherever it had got to, so the colour has to be set back
    // by hand.
    icon_.stopActionsByTag(ACTION_SELECT_TAG);
    icon_.setColor(colors::WHITE);
  }
  updateSelectionDisplay();
}

// Deselecting removes the menu altogether, and showMenu makes a new one next time. That way its
// texts and its opening animation follow the record as it is then.
void HomeBuildingUIAgent::updateSelectionDisplay() {
  if (locked()) return;
  if (timeline_select_ && !is_select_) {
    timeline_select_->removeFromParent();
    timeline_select_ = nullptr;
  } else if (timeline_select_) {
    timeline_select_->setVisible(true);
  }
  if (progress_bar_) progress_bar_->showGroups(record()->cur_is_upgrading, is_select_);
}

// The menu is made in the front layer, not under the building, so it has to be placed by converted
// coordinates. The anchors are changed before placeMenu, which measures the panel's box, and the
// animation comes last.
void HomeBuildingUIAgent::showMenu() {
  if (timeline_select_) return;
  timeline_select_ = &TimelineNode::create(map_, {}, RESOURCE_INFO_MENU);
  TimelineNode& menu = *timeline_select_;
  menu.findChildByName<Text>("Text_menu_info")->setText(tr("BUILDING_MENU_INFO"));
  menu.findChildByName<Text>("Text_menu_up")->setText(tr("BUILDING_MENU_UP"));
  menu.findChildByName<Widget>("Button_info")->onTap(node_, [this] { infoClick(); });
  menu.findChildByName<Widget>("Button_upgrade")->onTap(node_, [this] { upgradeClick(); });
  Node& panel = *menu.findChildByName("Panel_building_menu");
  if (buildingId() == 1001) panel.setAnchor({1, 1});
  if (buildingId() == 1003) {
    panel.setAnchor({1, 1});
    panel.setPositionX(panel.position().x - 50);
  }
  if (buildingId() == BUILDING_GOLD_ORE_ID) panel.setAnchor({0, 1});
  placeMenu();
  const BuildingDataVO* building = record();
  // A building with a next level plays show2; one without a next level or a record plays show1.
  menu.play(building && building->nextLevelConfig() ? "show2" : "show1");
}

// Starts again from the building's own origin each time, so a shift from an earlier call does not
// add up. Nothing happens while no menu is open.
void HomeBuildingUIAgent::placeMenu() {
  if (!timeline_select_) return;
  TimelineNode& menu = *timeline_select_;
  menu.setPosition(map_.toLocal(node_.toWorld({})));
  keepOnScreen(menu, *menu.findChildByName("Panel_building_menu"), *info_->find("Panel_normal"), scene_);
}

void HomeBuildingUIAgent::upgradeClick() {
  const BuildingDataVO* building = record();
  if (!building) return;
  // This case returns with the menu still open; the other two end by deselecting the building.
  if (building->cur_is_upgrading) {
    floatMsg(tr("BUILDING_UPGRAND_DOING"));
    return;
  }
  if (building->cur_level < building->config_base_info->lv_limit) {
    fireTouched("Button_upgrade");
    openView(BUILDING_UPGRADE_LAYER, {buildingId()});
  } else {
    floatMsg(tr("BUILDING_UPGRAND_MAX_LEVEL"));
  }
  setSelect(false);
}

// Serves both the menu's info button and the remind bubble. From the bubble the building may not
// be selected, and then the closing setSelect does nothing.
void HomeBuildingUIAgent::infoClick() {
  const BuildingDataVO* building = record();
  if (!building) return;
  fireTouched("Button_info");
  switch (building->config_base_info->type) {
    case BUILDING_TYPE::TRAIN:
      openView(BUILDING_TRAIN_LAYER);
      break;
    case BUILDING_TYPE::MAGIC:
      openView(BUILDING_MAGIC_NEW_LAYER);
      break;
    default:
      openView(BUILDING_INFO_LAYER, {buildingId()});
      break;
  }
  setSelect(false);
}

// ---- Upgrades

UpgradeProgressBar& HomeBuildingUIAgent::progressBar() {
  // Made at the first use and kept for later upgrades. showGroups must run at once, so that a new
  // bar shows only the group that fits the selection. The callers make sure that a record exists.
  if (!progress_bar_) {
    auto bar = makeNode<UpgradeProgressBar>();
    bar->setBuilding(building_id_);
    bar->setScale(info_->scale());
    // The bar stands 50 under the picture's top but not below 115: with the picture at y 60, its
    // anchor at the middle and a scaled height of 200, 60 + 100 - 50 = 110 becomes 115.
    const double y = icon_.position().y + (1 - icon_.anchor().y) * icon_.height() * origin_scale_ - 50;
    bar->setPosition(0, std::max(y, BAR_LOWEST_Y));
    node_.addChild(bar, 5);
    progress_bar_ = bar.get();
    progress_bar_->showGroups(record()->cur_is_upgrading, is_select_);
  }
  return *progress_bar_;
}

void HomeBuildingUIAgent::showAndPlayBuildWork() {
  if (build_work_) return;
  const double w = icon_.width();
  // The place is in the picture's own coordinates. A wide picture gets the lower point: at a width
  // of 346 that is 173 across and about 100 up, while a square or tall one gets 173 both ways.
  const Vec2 place = icon_.width() > icon_.height() ? Vec2{w / 2, w / 2 / 1.732} : Vec2{w / 2, w / 2};
  build_work_ = &TimelineNode::create(icon_, place, BUILD_WORK_EFFECT);
  if (Node* smoke = build_work_->findChildByName("Sprite_smoke"); smoke && smoke->width() > 0) {
    smoke->setScale(1.5 * w / smoke->width());
  }
  build_work_->play("run", true);
}

void HomeBuildingUIAgent::hideAndStopBuildWork() {
  if (!build_work_) return;
  build_work_->removeFromParent();
  build_work_ = nullptr;
}

// The arrow has three states: it plays when the upgrade is possible now, stands still on an
// unlocked building of level 0 that cannot be upgraded yet, and is removed in the other cases. An
// upgrade is possible when the proxy's check gives a value and that value is 0.
void HomeBuildingUIAgent::checkCanUpgrade() {
  const BuildingDataVO* building = record();
  bool can = false;
  if (!locked() && !building->cur_is_upgrading) {
    const auto need = retrieveBuildingProxy().checkCanUpgradeBuilding(buildingId());
    can = need && *need == 0;
  }
  // The order of the tests matters: the level is read only if the building is not locked, and so
  // only if it has a record.
  if (!can && (locked() || building->cur_level != 0)) {
    if (can_upgrade_icon_) can_upgrade_icon_->removeFromParent();
    can_upgrade_icon_ = nullptr;
    return;
  }
  Node& anchor = *info_->find("Node_arrow");
  if (!can_upgrade_icon_) can_upgrade_icon_ = &TimelineNode::create(anchor, {}, ARROW_EFFECT);
  const Node& level = *info_->find("Text_lv");
  // At level 0 the level text is empty, so the arrow takes its place; the difference turns the
  // text's position into an offset from the arrow's anchor.
  can_upgrade_icon_->setPositionX(building->cur_level == 0 ? level.position().x - anchor.position().x : 0);
  Timeline& timeline = can_upgrade_icon_->timeline();
  // A playing arrow is left alone, since starting it again at a random frame would make it jump at
  // each refresh.
  if (can && !timeline.isPlaying()) can_upgrade_icon_->playAndRandomStart("action", true);
  if (!can) timeline.gotoFrameAndPause(ARROW_IDLE_FRAME);
}

void HomeBuildingUIAgent::onUpgradeFinish() {
  // The flag is cleared first, because onTick calls this whenever it is set and would otherwise
  // start the firework again at the next tick.
  if (BuildingDataVO* building = record()) building->is_need_play_up = false;
  // The firework shrinks with small buildings and never grows: a picture 230 wide gives 250 / 500
  // = 0.5, and from 480 on the scale is 1.
  const double scale = std::min((icon_.width() + 20) / 500, 1.0);
  TimelineNode& firework = TimelineNode::create(icon_, {icon_.width() / 2, 0}, BUILD_UPGRADE_FINISH_TIMELINE_RESOURCE);
  firework.setScale(scale);
  firework.playAndRemove("run");
  soundManager().playEffect("building_finish.mp3");
}

// The product check runs only when its count of ticks is used up, the countdown at every tick. The
// result tells whether an upgrade is still counting, not whether the agent needs further ticks.
bool HomeBuildingUIAgent::onTick(double) {
  if (--check_pro_tick_ <= 0) checkHaveProduct();
  const BuildingDataVO* building = record();
  if (!building || !building->cur_is_upgrading) {
    if (building && building->is_need_play_up) onUpgradeFinish();
    return false;
  }
  return progressBar().onTick();
}

// ---- Production

const BuildingLvInfoRow* HomeBuildingUIAgent::producingLevel() const {
  if (locked()) return nullptr;
  const BuildingDataVO* building = record();
  return building->config_base_info->type == BUILDING_TYPE::RESOURCE ? building->currLevelConfig() : nullptr;
}

// Decides from scratch whether a tap may collect: the flag is cleared first and set again only if
// a bubble shows and the storage has room. It also restarts the count of ticks to the next check.
void HomeBuildingUIAgent::checkHaveProduct() {
  check_pro_tick_ = BUILD_CHECK_PRODUCT_TICK;
  can_get_pro_ = false;
  const BuildingLvInfoRow* level = producingLevel();
  if (!level) return;
  BuildingProxy& buildings = retrieveBuildingProxy();
  const int item_id = level->item_id;
  const bool full = buildings.checkStorageIsFullByItemID(item_id);
  // With a full storage the bubble goes away only after something has been collected through this
  // agent. Before that it may still appear, standing still, and a tap on it explains that the
  // storage is full.
  if (full && has_get_pro_) {
    hideProductIcon();
  } else if (!product_is_show_ && buildings.checkHaveProduct(buildingId())) {
    showProductIcon();
  }
  if (!product_is_show_) return;
  if (full) {
    node_product_->timeline().gotoFrameAndPause(0);
    play_product_ = false;
    return;
  }
  can_get_pro_ = true;
  if (!play_product_) {
    node_product_->playAndRandomStart("action", true);
    play_product_ = true;
  }
}

// Gives the height of a point on the picture in the building node's coordinates, 0 being the
// bottom edge and 1 the top. With y 0, the anchor at the middle and a height of 200 at scale 1,
// 0.9 gives 80. The resting scale is used, so a running tap animation does not change the size.
double HomeBuildingUIAgent::imageTop(double fraction) const {
  return icon_.position().y + (fraction - icon_.anchor().y) * icon_.height() * origin_scale_;
}

void HomeBuildingUIAgent::showProductIcon() {
  const BuildingDataVO* building = record();
  const BuildingLvInfoRow* level = building ? building->currLevelConfig() : nullptr;
  if (!level) return;
  if (!node_product_) {
    const bool scroll_shop = buildingId() == BUILDING_EXP_ID;
    const Vec2 place =
        scroll_shop ? Vec2{icon_.width() * 0.4 * origin_scale_, imageTop(0.5) - 5} : Vec2{-25, imageTop(0.9) - 20};
    node_product_ = &TimelineNode::create(node_, place, RESOURCE_REMIND_FILENAME);
    // Added again with order 10, which puts the bubble over the upgrade bar, added with 5.
    node_.addChild(node_product_->detach(), 10);
    if (scroll_shop) node_product_->setScaleX(-1);
    node_product_->findChildByName<Widget>("Button_bubble")->onTap(node_, [this] { getProductClick(); });
  }
  // Read at each showing and not just when the bubble is made, because the item comes from the
  // current level's row.
  if (const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, level->item_id)) {
    auto& icon = *node_product_->findChildByName<Image>("Sprite_Res");
    utils::setItemSprite(icon, *item);
    product_item_config_ = item;
  }
  node_product_->setVisible(true);
  product_is_show_ = true;
  dispatchEvent(BuildingEvent::SHOW_PRODUCT_ICON);
}

// The event goes out even if no bubble was made or showing, so a listener must accept repeated
// hides; updateUI causes one each time it redraws an unlocked building.
void HomeBuildingUIAgent::hideProductIcon() {
  if (node_product_) {
    node_product_->setVisible(false);
    node_product_->stop();
    play_product_ = false;
  }
  check_pro_tick_ = BUILD_CHECK_PRODUCT_TICK;
  product_is_show_ = false;
  dispatchEvent(BuildingEvent::HIDE_PRODUCT_ICON);
}

void HomeBuildingUIAgent::getProductClick() {
  if (!can_get_pro_) {
    const BuildingDataVO* storage = retrieveBuildingProxy().dataBuildingByID(BUILDING_STORAGE_ID);
    const bool can_grow = storage && storage->cur_level < storage->config_base_info->lv_limit;
    floatMsg(tr(can_grow ? "BUILDING_STORAGE_NEED_UPGRADE" : "BUILDING_STORAGE_FULL"));
    return;
  }
  retrieveBuildingProxy().reqGetGetProduct(buildingId());
  // Cleared at once, so that further taps do not send the request again before the next product
  // check allows it.
  can_get_pro_ = false;
}

// Shows the gain as an icon and a count that rise 50 and fade within 1.5 seconds, then remove
// themselves. The collected mark is set before the early returns, since checkHaveProduct needs it
// even where nothing can be drawn.
void HomeBuildingUIAgent::onGetProduct(int count) {
  has_get_pro_ = true;
  const BuildingLvInfoRow* level = producingLevel();
  if (!level) return;
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, level->item_id);
  if (!item) return;
  auto& gain = node_.add<Node>();
  gain.setPosition(0, imageTop(1) + 20);
  Image& icon = utils::addItemIcon(gain, *item);
  // Brings icons of any size to a width of 60: one 120 wide is scaled by 0.5. The max keeps a
  // width of 0 from dividing.
  icon.setScale(60 / std::max(icon.width(), 1.0));
  auto& amount = gain.add<Text>(fmt::format("x{}", count));
  amount.setFontSize(24);
  amount.setOutline(2, colors::BLACK);
  amount.setAnchor({0, 0.5});
  amount.setPosition(34, 0);
  gain.runAction(
      action::parallel({action::moveBy(1.5, {0, 50}), action::sequence({action::fadeOut(1.5), action::removeSelf()})}));
}

// A narrow box, 10 by 80, standing on the bubble's origin in world space. It stays available while
// onShowSmallBubble hides the bubble, because it asks product_is_show_ and not the node.
std::optional<Rect> HomeBuildingUIAgent::productMark() const {
  if (!product_is_show_ || !node_product_) return std::nullopt;
  const Vec2 origin = node_product_->toWorld({});
  return Rect{origin.x - 5, origin.y, 10, 80};
}

std::optional<Rect> HomeBuildingUIAgent::productBox() const {
  return bubbleButtonBox(product_is_show_ ? node_product_ : nullptr);
}

std::optional<Vec2> HomeBuildingUIAgent::checkProductIsOutside(const Rect& view) const {
  return edgePointOutside(productMark(), view);
}

// No point is given while any part of the mark is in view. For a view from 0 to 1000, a mark at x
// 1200 gives x 1000 and one at -300 gives 0; the height is the mark's own.
std::optional<Vec2> edgePointOutside(const std::optional<Rect>& mark, const Rect& view) {
  if (!mark || mark->intersects(view)) return std::nullopt;
  return Vec2{mark->x >= view.right() ? view.right() : view.x, mark->y};
}

std::optional<Rect> bubbleButtonBox(const Node* bubble) {
  const Node* button = bubble ? bubble->find("Button_bubble") : nullptr;
  return button ? std::optional(button->worldBox()) : std::nullopt;
}

// Only the node is hidden and product_is_show_ stays set. The product checks therefore do not
// bring the bubble back, and hideShowSmallBubble knows whether there is one to restore.
void HomeBuildingUIAgent::onShowSmallBubble() {
  if (node_product_) node_product_->setVisible(false);
}

void HomeBuildingUIAgent::hideShowSmallBubble() {
  if (node_product_ && product_is_show_) node_product_->setVisible(true);
}

// ---- Decorations and the remind bubble

void HomeBuildingUIAgent::playBuildTimeline() {
  // The exchange marks the start as done on the first call, so later redraws do not stack a second
  // decoration on the first.
  if (std::exchange(timelines_started_, true)) return;
  if (buildingId() != 1001) return;
  if (Node* anchor = node_.find("Node_building_anim"))
    TimelineNode::create(*anchor, {}, ALTAR_DECORATION).play("action", true);
}

void HomeBuildingUIAgent::showBuildingRemindBubble() {
  if (locked()) return;
  const int type = record()->config_base_info->type;
  if (type != BUILDING_TYPE::MAGIC && type != BUILDING_TYPE::TRAIN) return;
  if (!bubble_node_) {
    // If the magic building's own anchor is missing, the bubble hangs on the building's node
    // instead.
    Node* anchor = type == BUILDING_TYPE::MAGIC ? remindBubbleAnchor() : &node_;
    const Vec2 place = type == BUILDING_TYPE::MAGIC ? Vec2{} : Vec2{0, imageTop(0.9) - 30};
    bubble_node_ = &TimelineNode::create(anchor ? *anchor : node_, place, RESOURCE_REMIND_FILENAME);
    auto& picture = *bubble_node_->findChildByName<Image>("Sprite_Res");
    picture.setImage(type == BUILDING_TYPE::MAGIC ? "#s_building_icon_magic.png" : "#s_home_task_9.png");
    // The college's bubble lies on its side beside the tower, pointing at it; its picture stays upright.
    if (type == BUILDING_TYPE::MAGIC) {
      bubble_node_->setRotation(-90);
      picture.setRotation(90);
    }
    bubble_node_->findChildByName<Widget>("Button_bubble")->onTap(node_, [this] { infoClick(); });
  }
  bubble_node_->setVisible(true);
  // Played at each showing, since hiding the bubble stops its animation.
  bubble_node_->playAndRandomStart("action", true);
}

void HomeBuildingUIAgent::hideBuildingRemindBubble() {
  if (!bubble_node_) return;
  bubble_node_->stop();
  bubble_node_->setVisible(false);
}

void HomeBuildingUIAgent::dispatchEvent(BuildingEvent event) {
  if (listener_) listener_(*this, event);
}

}  // namespace tarvo::home
