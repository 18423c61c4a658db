// The world map: points, clouds over the areas not yet explored and markers; the panels and reports over it are in
// big_map_panels.cpp.
#include "views/map/big_map_scene.h"

#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/map_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/time_text.h"
#include "engine/action.h"
#include "engine/text.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/achievement/award_info_proxy.h"
#include "models/achievement/routes.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/home/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_data.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/shop/notifications.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "models/task/task_proxy.h"
#include "ui/animations.h"
#include "ui/home/currency_strip.h"
#include "ui/home/resource_gauge.h"
#include "ui/home/sys_open_tips_cell.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "views/map/map_cells.h"

namespace tarvo::map {
namespace {

using namespace action;

// updateEvents names each marker from this list and finds the old ones by the same names when it
// clears them, so the length of the list is also the limit on markers shown.
constexpr std::array EVENT_TAGS{"event_node_1", "event_node_2", "event_node_3", "event_node_4", "event_node_5"};
// The header's name is outlined as in the town.
constexpr Color NAME_OUTLINE{59, 29, 3};
// The areas whose clouds cover the copies', hero souls' and trial's landmarks.
constexpr int COPIES_CHALLENGE_AREA_TAG = 2;
constexpr int HERO_SOUL_AREA_TAG = 3;
constexpr int HERO_TRIAL_AREA_TAG = 4;
// Tags for actions on nodes: a running action can only be stopped on its own, without halting
// others on the node, through the tag it was started with.
constexpr int LANDMARK_ACTION = 202;
constexpr int CAN_BUILT_ACTION = 203;
constexpr int CE_ROLL_FRAMES = 60;
constexpr double CURRENCIES_GAP = 12;  // between the header, with the VIP dot on its corner, and the first currency
constexpr std::array<std::string_view, 4> AMBIENT_LAYOUTS{"map/BigMapScene_hs.csb", "map/BigMapScene_pb.csb",
                                                          "map/BigMapScene_sw.csb", "map/BigMapScene_sw_1.csb"};
// All the ambient layouts are placed at this one spot of Panel_Anim, so their artwork has to be
// laid out relative to it.
constexpr Vec2 AMBIENT_AT{1175, 666};
constexpr Vec2 ACT_TIPS_OFFSET{-50, -20};  // the action power's tips hang from here of its icon

}  // namespace

// The share of points taken, never failing on a map of one point.
int completionPercent(int taken, int cells) {
  // The division below is by cells - 1, so a single cell would divide by zero and none would give
  // a negative share. Here it is all or nothing instead.
  if (cells <= 1) return taken > 0 ? 100 : 0;
  // Rounding up makes the first point taken show at least 1: with 8 cells, 3 taken give 300 / 7 =
  // 42.9, shown as 43. With all 8 taken it would come to 115, hence the cap at 100.
  return std::min(100, static_cast<int>(std::ceil(taken * 100.0 / (cells - 1))));
}

BigMapProxy& BigMapScene::model() const { return retrieveBigMapProxy(); }

// The node whose anchor, scale and position make up the view of the map: startView restores the
// three and onExit saves them.
Node& BigMapScene::getContainer() { return get("Panel_Bg"); }

// Binds the handlers first and fills the map last, since the filling uses what is set up on the
// way, such as the gauge. The saved view is not applied here but in startView.
void BigMapScene::onCreate() {
  enableRemoveTex(true);
  // The panel lies over the map, so it must let touches through for the map under it to be dragged
  // and tapped.
  get<Widget>("Panel_UI").setSwallowTouches(false);
  // The rows of the report list let their touches through, so that the list scrolls: a release on the list closes the
  // panels over the map but not the list under the row just tapped.
  onTouches("Panel_UI", {.ended =
                             [this](const Touch& touch) {
                               if (releasedOnReports(touch)) return closePanels();
                               closeAllPanel();
                             },
                         .ban_fire_touch = true});
  bindShortcuts();
  // Has to be set before updatePlayerData runs at the end of this method, because that uses the
  // pointer without checking it.
  act_gauge_ = &HomeResLoadingBarAgent::create(get<LoadingBar>("LoadingBar_act"), get<Text>("text_act"));
  get<Text>("text_player_name").setOutline(4, NAME_OUTLINE);
  // Features put their own entries into the lower left corner: one that is not built, or declares
  // no map panel, adds nothing.
  for (const Feature* feature : featureRegistry().all()) {
    if (feature->built && feature->declaration.map_panel) feature->declaration.map_panel(get("Node_left_btm"));
  }
  bindLandmark({.name = "cp_layer", .area = COPIES_CHALLENGE_AREA_TAG, .feature = "copies", .pulse = 1.2});
  // The one landmark whose second tap restarts the pulse; the other two keep the default and let
  // pulses run side by side.
  bindLandmark(
      {.name = "trial_layer", .area = HERO_TRIAL_AREA_TAG, .feature = "trial", .pulse = 1.2, .restarts = true});
  bindLandmark({.name = "hs_layer", .area = HERO_SOUL_AREA_TAG, .feature = "hero_soul", .pulse = 1.1});
  onTap("Button_Report", [this] { openReportLayer(std::nullopt); });
  onTap("Button_CloseReports", [this] { closeReportList(); });
  // Laid out open; it starts closed, beyond the left edge.
  Node& reports = get("Panel_Reports");
  // The open position has to be read before the next line moves the panel, as nothing else records
  // where the layout put it. An open x of 0 becomes a closed x of -417.
  reports_open_at_ = reports.position();
  reports.setPositionX(reports_open_at_.x - REPORT_LIST_WIDTH);
  // Starts at 2 because area 1 is never under a cloud, which is also why updateBigMap skips it.
  // Numbers without a region in the layout are passed over.
  for (int area = 2; area <= 16; ++area) {
    if (!tryGet(fmt::format("Image_ck_{}", area))) continue;
    get<Widget>(fmt::format("Image_ck_{}", area)).setSwallowTouches(false);
    // The overlay's release, which closes every panel, comes after this one: the panel opens once it is over.
    onTap(fmt::format("Image_ck_{}", area), [this, area] { after(0, [this, area] { showCloudClick(area); }); });
  }
  mediator().on(NOTI_BIG_MAP_SHOW_CASTLE_INFO, [this](int id) { showCastleInfo(id); });
  mediator().on(NOTI_BIG_MAP_REPORTS_CHANGED, [this] { updateLogRed(); });
  mediator().on(NOTI_BIG_MAP_REPORT_CHANGED, [this] {
    updateLogRed();
    updateReportCell();
  });
  // A change to one point refreshes just that cell; the whole map is rebuilt only on creation and
  // on a change of level.
  mediator().on(NOTI_BIG_MAP_MAP_INFO_CHANGED, [this](int id) { updateCellById(id); });
  mediator().on(NOTI_BIG_MAP_EVENT_CHANGED, [this] { updateEvents(); });
  mediator().on(NOTI_BIG_MAP_MAP_UPDATE, [this](const AreaInfo& area) { updateArea(area); });
  mediator().on(NOTI_BIG_MAP_HIDE_INFO, [this] { closeAllPanel(); });
  // The area's number is ignored: updateAreaChest goes over all the cells and reads each one's
  // area afresh. The cloud itself is handled by updateArea, through the notification for a map
  // update.
  mediator().on(NOTI_BIG_MAP_AREA_ULOCK, [this](int) { updateAreaChest(); });
  mediator().on(NOTI_BIG_MAP_CHEST_CHANGED, [this](int id) { updateMapChest(id); });
  mediator().on(NOTI_BIG_MAP_OPEN_REPORT, [this](int seq) { openReportLayer(seq); });
  mediator().on(NOTI_BIG_MAP_AUTO_SCROLL_POINT, [this](const MapScrollTarget& target) { onAutoScrollToPoint(target); });
  mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerData(); });
  // The level decides which clouds can be tapped and what they say, and it is the own castle's
  // level too, so everything on the map is laid out again.
  mediator().on(NOTI_PLAYER_INFO_LEVEL_CHANGED, [this] {
    updateBigMap();
    utils::fillComingSystems(*this);
  });
  mediator().on(NOTI_PLAYER_CE_CHANGED, [this] { updateCEValue(); });
  mediator().on(NOTI_SHOP_BUY_ACT_SUCCEED, [this] { updatePlayerData(); });
  mediator().on(NOTI_BUILDING_INFO_CHANGED, [this](const BuildingChange&) { checkCanBuilt(); });
  mediator().on(NOTI_ACTIVITY_VIP_GIFT_CHANGE,
                [this](int) { get("Sprite_vip_red").setVisible(retrieveActivityProxy().checkVIPPackageRemind()); });
  mediator().on(NOTI_DECK_CARD_NEW_CHANGE,
                [this] { get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard()); });
  // A starting scale within the limits of 0.6 and 1.2, which startView replaces with the one the
  // model holds.
  getContainer().setScale(0.7);
  // The cells must exist before updatePlayerData, which ends by refreshing the cell of the own
  // castle.
  updateBigMap();
  updateEvents();
  updatePlayerData();
  updateLogRed();
  // Taken from the layout, before startView moves the container to the saved view; moveToCenter
  // returns to this position.
  center_ = getContainer().position();
}

// Can run more than once for the same scene, so the steps that belong to the first showing are
// guarded by flags, here and in startAmbientAnimations.
void BigMapScene::startView() {
  utils::fillComingSystems(*this);
  showWithScene();
  const BigMapProxy::MapView& view = model().getMapPos();
  Node& container = getContainer();
  // The three values go together: the position says where the anchor point lies and the scale
  // works about that point, so restoring only some of them would show another part of the map.
  container.setAnchor(view.anchor);
  container.setScale(view.scale);
  container.setPosition(view.position);
  // Runs on the restored view, so it has to follow the three lines above.
  fitToWindow();
  fitCurrencies();
  startAmbientAnimations();
  // The exchange sets the flag and returns its old value, so the shine plays at the first showing
  // only.
  if (!std::exchange(has_stuff_timeline_, true)) get<CurrencyStrip>("Node_Currencies").playShine();
  countUpWarCoins();
}

// The land's own life: water, smoke and birds, each a layout of its own that loops for as long as the scene lives.
void BigMapScene::startAmbientAnimations() {
  // Without this guard each further startView would lay another set of looping layouts over the
  // first.
  if (std::exchange(has_anim_timeline_, true)) return;
  for (const std::string_view layout : AMBIENT_LAYOUTS) {
    TimelineNode::create(get("Panel_Anim"), AMBIENT_AT, layout).play("action", true);
  }
}

// The timed check of tasks runs only while the map is entered: it is switched on here and off
// again in onExit, and the two must stay paired.
void BigMapScene::onEnter() {
  View::onEnter();
  retrieveMsgServerProxy().reqServerTime();
  retrieveTaskProxy().setCheckTimedEnabled(true);
  soundManager().playBgMusic("castle_music.mp3");
}

void BigMapScene::onSizeChanged() {
  View::onSizeChanged();
  // Put off with after(0), so that the header and the currencies are measured once the change of
  // size is over. A scene that is not running needs nothing here, as startView does the fitting
  // itself.
  if (isRunning()) after(0, [this] { fitCurrencies(); });
}

// A narrow window leaves the currencies too little room beside the header: they stand smaller there.
void BigMapScene::fitCurrencies() { utils::fitBeside(get("Node_Currencies"), get("Panel_header"), CURRENCIES_GAP); }

// Saves the view in the form startView reads back, so that the map opens again where the player
// left it.
void BigMapScene::onExit() {
  const Node& container = getContainer();
  model().setMapPos({.anchor = container.anchor(), .position = container.position(), .scale = ownScale()});
  retrieveTaskProxy().setCheckTimedEnabled(false);
  View::onExit();
}

// A pointer step of the guide holds the map still where it was made, and leaves the pinch.
void BigMapScene::enterNewbieGuide() { setMovable(false); }

void BigMapScene::exitNewbieGuide() { setMovable(true); }

// Only the position goes back to the one laid out; a scale changed by a pinch stays.
void BigMapScene::moveToCenter() { getContainer().setPosition(center_); }

// A report panel is placed for the view at the time it opened, so it closes before the base class
// moves the map. The list of reports stays.
void BigMapScene::onTouchesMoved(Touches touches) {
  closeReportPanel();
  ScalableView::onTouchesMoved(touches);
}

// ---- The map

void BigMapScene::updateBigMap() {
  // Goes first because the cells are filled from the model's points below, and the own castle
  // shows this level.
  model().setSelfLevel(retrievePlayerProxy().playerLevel());
  Node& points = get("Panel_Point");
  // The old cells have to leave the scene before the list is cleared: the parent holds them too,
  // so they would otherwise stay on the map under the new ones with nothing left to find them by.
  for (auto& [id, cell] : cell_list_) cell->removeFromParent();
  cell_list_.clear();
  int cells = 0;  // the point cells: a point whose first-visit chest still stands is not one yet
  for (const auto& [id, point] : model().getAllMapData()) {
    // The layout decides where points can stand. One without a node of its number gets no cell and
    // is not counted in the percentage either.
    Node* anchor = tryGet(fmt::format("Node_{}", id));
    if (!anchor) continue;
    // A point is shown either as a cell or as its chest, and both kinds share cell_list_ under the
    // point's number. Methods that want one kind tell them apart with a dynamic_cast. Of 10 points
    // with 3 chests unclaimed, 7 are counted.
    if (model().chestClaimed(id)) {
      ++cells;
      auto cell = makeView<BigMapCell>({});
      cell->setData(point);
      cell->setName(fmt::format("cell_{}", id));
      cell->setPosition(anchor->position());
      points.addChild(cell);
      cell_list_[id] = cell;
    } else {
      auto chest = makeView<BigMapCell2>({});
      chest->setData(id);
      chest->setName(fmt::format("chest_{}", id));
      // The lookup throws for an unknown number, so every point's area_number must be present in
      // the model's area info.
      chest->setCellEnabled(model().getAreaInfo().at(point.config->area_number).unlock);
      chest->setPosition(anchor->position());
      points.addChild(chest);
      cell_list_[id] = chest;
    }
  }
  for (const auto& [number, area] : model().getAreaInfo()) {
    if (number != 1) updateArea(area);
  }
  updateCompletePercent(cells);
}

// The model's completePercent() goes in as the number of points taken, not as a percentage;
// completionPercent turns it into one. With 3 taken and 8 cells the text says 43.
void BigMapScene::updateCompletePercent(int cells) {
  get<Text>("text_percent_desc")
      .setText(tr("BIG_MAP_PERCENT_DESC", completionPercent(model().completePercent(), cells)));
}

// Sets the cloud, the touch region and the caption from the area's present state, so it can be
// called again at any time, for a rebuild or a single change.
void BigMapScene::updateArea(const AreaInfo& area) {
  Image* cloud = tryGet<Image>(fmt::format("Image_cloud_{}", area.area_id));
  if (!cloud) return;
  cloud->setVisible(!area.unlock);
  if (area.unlock) return;
  Widget& region = get<Widget>(fmt::format("Image_ck_{}", area.area_id));
  // The caption, icon and cost are made anew on each call, so the previous ones must go or the
  // words would pile up.
  region.removeAllChildren();
  const bool reached = retrievePlayerProxy().playerLevel() >= area.unlock_level;
  // Below the required level the region takes no taps, so the explore panel cannot be opened from
  // it and the caption alone tells why.
  region.setTouchEnabled(reached);
  auto caption = cloudText();
  // Raised by a quarter of the height to leave room for the line of the cost, which stands 40
  // lower.
  caption->setPosition(region.center() + Vec2{0, region.height() / 4});
  if (reached) {
    caption->setText(tr("BIG_MAP_EXPLORE_COST"));
    caption->setTextColor(Color{90, 230, 90});
    // Under it the cost in action power, its icon first, as the explore panel shows it.
    auto cost = cloudText();
    cost->setText(std::to_string(area.unlock_food));
    cost->setTextColor(Color{90, 230, 90});
    auto icon = makeNode<Image>("art_res/common/s_common_icon_act_coin.png", Size{34, 34});
    // Icon and number are centred as one group, each placed by its middle. With a number 50 wide
    // the group is 34 + 6 + 50 = 90: the icon sits at -28 and covers -45 to -11, the number sits
    // at 20 and covers -5 to 45, which leaves the gap of 6.
    const double width = icon->width() + 6 + cost->textSize().width;
    const Vec2 line = caption->position() - Vec2{0, 40};
    icon->setPosition(line + Vec2{(icon->width() - width) / 2, 0});
    cost->setPosition(line + Vec2{(width - cost->textSize().width) / 2, 0});
    region.addChild(icon);
    region.addChild(cost);
  } else {
    caption->setText(tr("BIG_MAP_UNLOCK_REQUIRE", area.unlock_level));
    caption->setTextColor(Color{240, 70, 60});
    // No cost line follows here, so the caption takes the middle of the region instead.
    caption->setPosition(region.center());
  }
  region.addChild(caption);
}

// The cloud's words are in the heaviest face.
std::shared_ptr<Text> BigMapScene::cloudText() {
  auto text = makeNode<Text>();
  text->setStyle({.font = std::string(FONT_BLACK), .size = 26, .outline = 2, .outline_color = Color{40, 30, 20}});
  return text;
}

void BigMapScene::updateAreaChest() {
  // Cells that are already points fail the cast and are left alone; only chests still standing
  // take on their area's lock.
  for (auto& [id, cell] : cell_list_) {
    auto* chest = dynamic_cast<BigMapCell2*>(cell.get());
    const BigMapDataVO* point = model().getMapDataVO(id);
    if (chest && point) chest->setCellEnabled(model().getAreaInfo().at(point->config->area_number).unlock);
  }
}

// Puts a point cell where the point's chest stood, under the same number, once the chest is
// claimed. Without data or a node for the point the chest is left as it is.
void BigMapScene::updateMapChest(int map_id) {
  const BigMapDataVO* point = model().getMapDataVO(map_id);
  Node* anchor = tryGet(fmt::format("Node_{}", map_id));
  if (!point || !anchor) return;
  // The old view is taken off the map before its entry is overwritten below, as afterwards nothing
  // here could reach it. A point may also have no entry yet.
  if (const auto old = cell_list_.find(map_id); old != cell_list_.end()) old->second->removeFromParent();
  auto cell = makeView<BigMapCell>({});
  cell->setData(*point);
  cell->setName(fmt::format("cell_{}", map_id));
  cell->setPosition(anchor->position());
  get("Panel_Point").addChild(cell);
  cell_list_[map_id] = cell;
}

void BigMapScene::updateCellById(int map_id) {
  const auto found = cell_list_.find(map_id);
  const BigMapDataVO* point = model().getMapDataVO(map_id);
  if (found == cell_list_.end() || !point) return;
  // A chest shows nothing of the point's data, so a change to a point whose chest still stands is
  // passed over; the data is read when the cell is made.
  if (auto* cell = dynamic_cast<BigMapCell*>(found->second.get())) {
    cell->setData(*point);
    // The own castle is refreshed with every change of the player's data, and would play its
    // appearance each time.
    if (map_id != SELF_MAP_ID) cell->playShowAnim();
  }
}

// Clears all markers and makes them again from the model's list. The clearing comes before the
// check of the level, so a player below it is left with none.
void BigMapScene::updateEvents() {
  Node& points = get("Panel_Point");
  for (const char* tag : EVENT_TAGS) {
    while (Node* marker = points.child(tag)) marker->removeFromParent();
  }
  if (retrievePlayerProxy().playerLevel() >= configReader().param(Param::MAP_RANDOM_EVENT_LEVEL)) {
    // The first five events have a marker each, named by their place in the list; an empty one leaves its name unused.
    const std::vector<BigMapEventVO>& events = model().randomEvents();
    for (std::size_t index = 0; index < std::min(events.size(), EVENT_TAGS.size()); ++index) {
      const BigMapEventVO& event = events[index];
      Node* anchor = tryGet(fmt::format("Node_Challenge_{}", event.point));
      if (event.event_type == BigMapEventVO::EVENT_TYPE_NONE || !anchor) continue;
      auto marker = makeView<BigMapCell1>({});
      marker->setEventData(event);
      marker->setName(EVENT_TAGS[index]);
      marker->setPosition(anchor->position());
      points.addChild(marker);
    }
  }
  // Markers count as laid out even if none was made. A target that came earlier has been waiting
  // for this flag.
  is_init_event_point_ = true;
  checkAutoScrollToEvent();
}

void BigMapScene::updatePlayerData() {
  PlayerProxy& player = retrievePlayerProxy();
  const PlayerDataVO& data = player.playerData();
  get<Text>("text_player_name").setText(data.name);
  get<Text>("text_level").setText(fmt::format("Lv{}", data.player_level));
  get<Text>("text_trophy").setText(data.trophy);
  get<Text>("BitmapFontLabel_vip_lv").setText(data.vip_lv);
  updateCEValue();
  // A total of 0 would divide by zero and shows an empty bar instead. The 100.0 keeps the
  // fraction: 30 of 120 gives 25, 1 of 8 gives 12.5.
  get<LoadingBar>("LoadingBar_exp").setPercent(data.total_exp > 0 ? data.curr_exp * 100.0 / data.total_exp : 0);
  // A head of 0 or less leaves the picture and frame as they are.
  if (data.player_head > 0) {
    utils::setPlayerHeadSprite(get<Image>("Panel_p_head"), data.player_head, data.uid);
    utils::setHeadFrameSprite(get<Image>("Sprite_head_frame"), data.player_head);
  }
  const std::optional<int> act_before = player.playerOldResAndRemove(ITEM_ID_ACT_POWER);
  // With an earlier amount on record the gauge is handed it beside the new one; otherwise it gets
  // just the present amount and the maximum.
  act_gauge_->setValue(player.playerActPower(), player.currentMaxAct(),
                       act_before ? std::optional<double>(*act_before) : std::nullopt);
  get<Text>("text_war_coin").setText(utils::numberConversion(player.playerWarCoin()));
  get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard());
  get("Sprite_vip_red").setVisible(retrieveActivityProxy().checkVIPPackageRemind());
  get<Image>("spr_award").setImage(cupStageIcon(retrieveAwardInfoProxy().stageAwardLevel().level));
  checkCanBuilt();
  // The own castle stands at the player's level.
  model().setSelfLevel(data.player_level);
  updateCellById(SELF_MAP_ID);
}

// A changed might rolls to its new value, two a step at least.
void BigMapScene::updateCEValue() {
  utils::rollShownNumber(get<Text>("BitmapFontLabel_ce"), shown_ce_, retrievePlayerProxy().playerCEValue(),
                         CE_ROLL_FRAMES);
}

// The mark of a building that can be upgraded shakes for as long as there is one.
void BigMapScene::checkCanBuilt() {
  Node& mark = get("Sprite_canbuilt");
  // This runs on every change of a building or of the player's data, so the running shake is
  // stopped first, or several would work on the mark at once. It also ends the shake when the mark
  // is about to be hidden.
  mark.stopActionsByTag(CAN_BUILT_ACTION);
  mark.setVisible(retrieveBuildingProxy().checkHasCanUpgradeBuilding());
  if (mark.isVisible()) mark.runAction(utils::makeShakeAction({0, 5}, 0.4, 0.6), CAN_BUILT_ACTION);
}

// A landmark under a cloud does nothing; once its area is explored it pulses and opens its feature as the pulse ends.
// Two quick taps pulse twice and open twice, but for a landmark whose second tap restarts the pulse.
void BigMapScene::bindLandmark(const Landmark& mark) {
  Widget& landmark = get<Widget>(mark.name);
  landmark.setTouchEnabled(true);
  // Lets a drag that begins on a landmark still move the map.
  landmark.setSwallowTouches(false);
  // The description is captured by copy, as the callers pass temporaries that are gone by the time
  // of a tap.
  onTap(landmark, [this, &landmark, mark] {
    // Looked up at each tap rather than when binding, so a landmark starts to work as soon as its
    // cloud is hidden, with nothing to bind again. An area without a cloud counts as explored.
    if (const Node* cloud = tryGet(fmt::format("Image_cloud_{}", mark.area)); cloud && cloud->isVisible()) return;
    soundManager().playEffect("button_click.mp3");
    // Stopping the pulse also drops the call at its end, so a restarted landmark opens its feature
    // once, after the last tap.
    if (mark.restarts) landmark.stopActionsByTag(LANDMARK_ACTION);
    // The feature opens 0.2 seconds after the tap, when both halves of the pulse are done. The
    // scales are absolute, so a pulse cut short still ends at 1.
    landmark.runAction(sequence({scaleTo(0.1, mark.pulse), scaleTo(0.1, 1),
                                 call(*this, [feature = mark.feature] { featureRegistry().openFeature(feature); })}),
                       LANDMARK_ACTION);
  });
}

void BigMapScene::bindShortcuts() {
  onTap("btn_go_home", [] { retrieveLoadingProxy().startHomeLoading(); });
  onTap("Panel_headevent", [] { featureRegistry().openFeature("player_info"); });
  onTap("btn_rank", [] { featureRegistry().openFeature("rank"); });
  onTap("btn_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_WAR); });
  onTap("btn_award_info", [] { openView(AWARD_INFO_LAYER); });
  onTap("btn_deck", [] { openView(DECK_OPERATION_SCENE); });
  onTap("btn_bag", [] { openView(BAG_LAYER); });
  onTap("btn_notice", [] { openView(GAME_RULE_LAYER, {.rule_path = "024.txt"}); });
  onTap("btn_edit", [] {
    // Read at each tap, so a level gained while the map is open counts at once. The level needed
    // is itself enough: with 5 needed, 4 gets the message and 5 opens the view.
    const int needed = configReader().param(Param::HOME_DEFENCE_EDIT_LEVEL);
    if (retrievePlayerProxy().playerLevel() < needed) return floatMsg(tr("DEFINSE_HOME_EDIT_LEVEL_NOT_ENOUGH", needed));
    openView(RES_ADJUST_PREVIEW_LAYER, retrieveResInfoProxy().homeArgs());
  });
  onTap("Button_addact", [] { retrieveShopProxy().reqFetchActInfo(false); });
  onTap("image_act", [this] {
    // The offset is in the icon's own space and the tips are a view of their own, so the point is
    // turned into world coordinates.
    openView(RESOURCE_TIPS_LAYER3, {ITEM_ID_ACT_POWER, get("image_act").toWorld(ACT_TIPS_OFFSET)});
  });
  onTap("Button_VIP", [] { retrieveStoreProxy().reqStoreInfo(true); });
  auto& strip = get<CurrencyStrip>("Node_Currencies");
  strip.show({ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_FOOD, ITEM_ID_DIAMOND});
  // Gold and wood both lead to the diamond shop, while food has a request of its own below. No add
  // handler is bound for diamonds here.
  for (const int id : {ITEM_ID_GOLD, ITEM_ID_WOOD}) {
    strip.onAdd(id, [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_DIAMOND); });
  }
  strip.onAdd(ITEM_ID_FOOD, [] { retrieveShopProxy().reqFetchFoodInfo(); });
}

// War coins won while the map was away count up a coin a frame, written in full; fewer show at once.
void BigMapScene::countUpWarCoins() {
  PlayerProxy& player = retrievePlayerProxy();
  const int now = player.playerWarCoin();
  const std::optional<int> before = player.playerOldResAndRemove(ITEM_ID_WAR_COIN);
  // With no earlier amount, or no gain, the number written by updatePlayerData stays. A rise from
  // 20 to 35 is counted in 15 steps of one coin.
  if (!before || *before >= now) return;
  utils::makeUpdateScrollText(get<Text>("text_war_coin"),
                              {.from = static_cast<double>(*before), .to = static_cast<double>(now), .step = 1});
}

// ---- Scrolling

void BigMapScene::onAutoScrollToPoint(const MapScrollTarget& target) {
  // The clouds are there from the creation of the scene, so a cloud target is handled at once. A
  // challenge target is kept until updateEvents has run, and a later one replaces it.
  if (target.point_type == POINT_TYPE_CLOUD) {
    scrollToPoint(target);
  } else if (target.point_type == POINT_TYPE_CHALLENGE) {
    save_scroll_event_param_ = target;
    checkAutoScrollToEvent();
  }
}

// Called both when a target arrives and when the markers are laid out, so whichever comes second
// finds the two together. The exchange empties the saved target, so a later updateEvents does not
// take it up again.
void BigMapScene::checkAutoScrollToEvent() {
  if (is_init_event_point_ && save_scroll_event_param_) scrollToPoint(*std::exchange(save_scroll_event_param_, {}));
}

// Returns true only if a move was started. Targets other than clouds are turned down here.
bool BigMapScene::scrollToPoint(const MapScrollTarget& target) {
  if (target.point_type != POINT_TYPE_CLOUD) return false;
  Node* cloud = tryGet(fmt::format("Image_cloud_{}", target.param));
  // A hidden cloud means that the area is already unlocked, so there is nothing left to offer for
  // it.
  if (!cloud || !cloud->isVisible()) return false;
  const Vec2 middle = cloud->toWorld(cloud->center());
  const Size window = size();
  // The map moves by the way from the cloud's middle to the window's: in a window of 1280 by 720,
  // a cloud at (900, 500) gives (-260, -140). The explore panel opens in the callback, since a
  // panel placed before the move would be left where the cloud used to be.
  autoMoveDiff(Vec2{window.width / 2, window.height / 2} - middle, 0.5,
               {*this, [this, area = target.param] { showCloudClick(area); }});
  return true;
}

}  // namespace tarvo::map
