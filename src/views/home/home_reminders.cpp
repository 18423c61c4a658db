// What the town tells the player waits somewhere: red dots and marks, the activity menu, the coming features, and the
// notifications that refresh them.
#include <algorithm>

#include "config/config_reader.h"
#include "engine/picture.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/seven_day_proxy.h"
#include "models/bag/notifications.h"
#include "models/building/building_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/notifications.h"
#include "models/home/notifications.h"
#include "models/home/portal_proxy.h"
#include "models/map/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/treasure/notifications.h"
#include "ui/home/sys_open_tips_cell.h"
#include "ui/icons.h"
#include "ui/timeline_node.h"
#include "views/home/activity_menu_cell.h"
#include "views/home/building_agent.h"
#include "views/home/home_scene.h"
#include "views/home/landmark_agents.h"

namespace tarvo::home {
namespace {

// The index of a configuration parameter, not the level itself: checkActvityMenu reads the value
// behind it and compares that with the player's level.
constexpr int ACTIVITY_MENU_PARAM = 197;
constexpr int MAGIC_COLLEGE_ID = 1003;
// The free-match windows of ranked matches, and the daily window of the qualifying chest, as seconds of the day.
constexpr int FREE_WINDOWS[][2] = {{193, 194}, {195, 196}};
// Both numbers are parameter indexes as in FREE_WINDOWS, one for the start and one for the end.
// strictlyInside turns them into seconds of the day.
constexpr int CHEST_WINDOW[] = {128, 129};

// Accepts null, so callers can hand over the result of tryGet directly and a mark that the layout
// lacks is passed over.
void showIf(Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// Both limits are excluded: with a window read as 36000 to 43200, second 36000 is outside, 36001
// inside and 43200 outside again. A window whose start is later than its end matches no second, so
// one window cannot run across midnight.
bool strictlyInside(int second, const int (&window)[2]) {
  const ConfigReader& config = configReader();
  return second > config.param(window[0]) && second < config.param(window[1]);
}

// The activity menu's entries in their order.
std::vector<FeatureRegistry::Placed> menuEntries() {
  // Openers without a holder have no place in the row and are dropped. The sort is stable, so
  // entries with equal order stay as the registry listed them: A, B and C with orders 2, 1, 2 come
  // out as B, A, C. Button binding and layout both start from this list.
  std::vector<FeatureRegistry::Placed> entries = featureRegistry().openers(EntryPoint::ACTIVITY_MENU);
  std::erase_if(entries, [](const FeatureRegistry::Placed& entry) { return entry.opener->holder.empty(); });
  std::ranges::stable_sort(entries, {}, [](const FeatureRegistry::Placed& entry) { return entry.opener->order; });
  return entries;
}

}  // namespace

// onCreate calls this last, after the agents and the menu exist, because these handlers reach
// straight into them.
void HomeScene::bindMediator() {
  using namespace NotificationName;
  mediator()
      .on(NOTI_PLAYER_INFO_CHANGED,
          [this] {
            updatePlayerBasicData();
            updatePlayerFortuneData();
            checkAllBuildingCanUpgrade();
            portalRedUpdate();
          })
      .on(NOTI_PLAYER_INFO_LEVEL_CHANGED, [this] { onPlayerLevelChange(); })
      .on(NOTI_PLAYER_CE_CHANGED, [this] { updateCEValue(); })
      .on(NOTI_BUILDING_INFO_CHANGED,
          [this](const BuildingChange& change) {
            // An empty id list means that every building may have changed. Otherwise just the
            // named ones are refreshed, one by one.
            if (change.ids.empty()) return updateBuildingCells();
            for (const int id : change.ids) updateBuildingCellByID(id);
          })
      .on(NOTI_BUILDING_UPGRADE_FINISH, [this](int id) { onBuildUpgradeFinish(id); })
      .on(NOTI_BUILDING_GAINSTUFF, [this](const GainedStuff& stuff) { onBuildGainStuff(stuff); })
      .on(NOTI_HOME_UPDATE_RES, [this](const IncomeMask& mask) { updateRes(mask); })
      .on(NOTI_HOME_FETCH_ANIM, [this](const std::vector<CollectedIncome>& list) { fetchResAnim(list); })
      .on(NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY, [this] { onStuffProductDataReady(); })
      .on(NOTI_BAG_ITEM_CHANGE, [this] { checkBuildingMagic(); })
      .on(NOTI_MAGIC_CARD_LEVEL_UP, [this] { onMagicLevelChange(); })
      .on(NOTI_ACTIVITY_CHANGE, [this](int id) { updateActivityCells(id); })
      .on(NOTI_ACTIVITY_OPENTIME_UPDATE, [this] { tryFetchActivities(); })
      .on(NOTI_HOME_BTN_UPDATE, [this] { doLayoutActiveBtn(); })
      .on(NOTI_TREASURE_DRAW_CHANGE, [this] { onTreasureAstrologyChg(); })
      .on(NOTI_BIG_MAP_REPORTS_CHANGED, [this] { checkReport(); });
  // The list above is fixed in code. What features declare for themselves is added here, so a new
  // feature needs no line in this method.
  bindDeclaredChanges();
}

// What features declare that their marks and entries change by, each heard by a mediator of its own.
void HomeScene::bindDeclaredChanges() {
  // Gathers the declared changes into four lists, one per kind of refresh. Several features may
  // name the same change, so a list can hold repeats. A change named by both a town dot and a menu
  // opener stands in two lists and is bound to two handlers.
  const FeatureRegistry& features = featureRegistry();
  std::vector<Subscription> dots;
  std::vector<Subscription> portal;
  std::vector<Subscription> menu;
  for (const FeatureRegistry::PlacedDot& placed : features.redDots(EntryPoint::TOWN)) {
    std::ranges::copy(placed.dot->changed_by, std::back_inserter(dots));
  }
  for (const FeatureRegistry::PlacedDot& placed : features.redDots(EntryPoint::PORTAL)) {
    std::ranges::copy(placed.dot->changed_by, std::back_inserter(portal));
  }
  for (const FeatureRegistry::Placed& placed : features.openers(EntryPoint::ACTIVITY_MENU)) {
    std::ranges::copy(placed.opener->changed_by, std::back_inserter(menu));
  }
  std::vector<Subscription> landmarks;
  for (const FeatureRegistry::Placed& placed : features.openers(EntryPoint::LANDMARK)) {
    std::ranges::copy(placed.opener->changed_by, std::back_inserter(landmarks));
  }
  subscribeOnce(mediator("declared_dots"), dots, [this] { updateDeclaredDots(); });
  subscribeOnce(mediator("declared_portal"), portal, [this] { portalRedUpdate(); });
  subscribeOnce(mediator("declared_menu"), menu, [this] { doLayoutActiveBtn(); });
  // Of the landmark openers only the name plates are refreshed here; their dots come through the
  // town list.
  subscribeOnce(mediator("declared_landmarks"), landmarks, [this] { updateLandmarkNames(); });
}

// ---- Red dots

void HomeScene::checkAllRemind() { updateDeclaredDots(); }

// A mark that several features share is lit when any of them lights it; one that can say "new" says it first.
void HomeScene::updateDeclaredDots() {
  // Each declared dot falls into one of three cases: a tip bubble when it has a tips layout, a
  // plain mark switched on or off, or an image that can say "new" as well as show red. Lit and
  // fresh are asked by sprite name rather than by dot, so when several dots share a sprite, each
  // pass over it gives the same answer and their order does not matter.
  const FeatureRegistry& features = featureRegistry();
  for (const FeatureRegistry::PlacedDot& placed : features.redDots(EntryPoint::TOWN)) {
    const std::string& sprite = placed.dot->sprite;
    const bool lit = features.isLit(EntryPoint::TOWN, sprite);
    if (!placed.dot->tips.empty()) {
      showDeclaredTips(sprite, placed.dot->tips, lit);
    } else if (!placed.dot->fresh) {
      showIf(tryGet(sprite), lit);
    } else if (auto* mark = tryGet<Image>(sprite)) {
      utils::switchSpriteRedOrNew(*mark, features.isFresh(EntryPoint::TOWN, sprite), lit);
    }
  }
}

// A tip bubble over a landmark, its frame fitted about its icon.
void HomeScene::showDeclaredTips(const std::string& place, std::string_view layout, bool shown) {
  // The place name serves as the animation's key and as its parent node, so stopping by that name
  // takes down the bubble that an earlier call put up.
  if (!shown) return stopElementAnim(place);
  TimelineNode* tips = playElementAnim(place, {.res_path = layout, .parent_node = place});
  Node* frame = tips ? tips->findChildByName("Image_1") : nullptr;
  Node* panel = tips ? tips->findChildByName("Panel_lb_icon") : nullptr;
  Node* icon = tips ? tips->findChildByName("Sprite_Lb_Res") : nullptr;
  if (!frame || !panel || !icon) return;
  // The sizes grow outward from the icon. An icon of 40 by 30 gives a panel of 49 by 37 and a
  // frame of 53 by 51, with the panel centred in the frame at 26.5 across and 29 up, which is 3.5
  // above the middle.
  const Size side = icon->boundingBox().size();
  panel->setSize({side.width + 9, side.height + 7});
  icon->setPosition(panel->width() / 2, panel->height() / 2);
  frame->setSize({side.width + 13, side.height + 21});
  panel->setPosition(frame->width() / 2, frame->height() / 2 + 3.5);
  // It floats above its landmark, beyond the landmark's touch, and a tap on it opens what the landmark opens.
  auto* face = dynamic_cast<Widget*>(frame);
  // Climbs from the bubble through its parents until it meets the node of a declared agent, and
  // that agent is what the tap opens. A bubble that hangs under none of them is still shown but
  // gets no tap handler. declared_agents_ must be filled before this runs, which is why onCreate
  // calls bindBuidingUI ahead of the first layout.
  for (const Node* holder = tips; face && holder; holder = holder->parent()) {
    const auto agent = std::ranges::find(declared_agents_, holder, [](const UIAgent* agent) { return &agent->node(); });
    if (agent == declared_agents_.end()) continue;
    onTap(*face, [opened = *agent] { opened->open(); });
    return;
  }
}

void HomeScene::checkBuildingMagic() {
  HomeBuildingUIAgent* college = buildingAgent(MAGIC_COLLEGE_ID);
  const BuildingDataVO* record = retrieveBuildingProxy().dataBuildingByID(MAGIC_COLLEGE_ID);
  // With no agent, no record or a locked building, the bubble is left as it stands, neither shown
  // nor hidden.
  if (!college || !record || !record->unlock) return;
  if (retrieveBuildingProxy().checkHasCanUpgradeMagic()) {
    college->showBuildingRemindBubble();
  } else {
    college->hideBuildingRemindBubble();
  }
}

void HomeScene::portalRedUpdate() { showIf(tryGet("spr_portal_red"), retrievePortalProxy().portalRemind()); }

void HomeScene::onTreasureAstrologyChg() {
  if (horoscope_agent_) horoscope_agent_->updateRed();
}

// A new level can open more than dots: building upgrades, the list of coming features and the
// activity menu itself are looked at again too.
void HomeScene::onPlayerLevelChange() {
  checkAllBuildingCanUpgrade();
  updateComingSys();
  checkActvityMenu();
  updateDeclaredDots();
}

void HomeScene::onMagicLevelChange() { checkBuildingMagic(); }

void HomeScene::updateActivityCells(int id) {
  for (HomeActivityMenuCell* cell : activity_cells_) {
    // Hidden cells are spares from an earlier layout and may carry an old activity id.
    // placeActivityCells gives them fresh data before it shows them again.
    if (!cell->isVisible()) continue;
    cell->updateActivityRedState();
    if (cell->activityId() == id) cell->updateCell();  // its page may choose another icon now
  }
}

// ---- The activity menu

void HomeScene::bindActivityButtons() {
  // Taps are bound for hidden entries too, since doLayoutActiveBtn decides later, and again on
  // each layout, which entries are shown.
  for (const FeatureRegistry::Placed& entry : menuEntries()) {
    if (!tryGet(entry.opener->place)) continue;
    const bool guarded = entry.opener->guarded;
    onTap(entry.opener->place, [this, entry, guarded] {
      // The guard is asked at the moment of the tap, not when the button is bound, so its answer
      // can change between taps.
      if (guarded && menuGuarded()) return;
      featureRegistry().open(entry);
      // Opening an entry may settle what its mark was lit for, so the marks are read again at
      // once.
      updateDeclaredDots();
    });
  }
}

// The button takes the frame's size as well as the frame.
void HomeScene::showMenuPicture(const Opener& opener) {
  auto* button = dynamic_cast<Button*>(tryGet(opener.place));
  // The picture callback is called before anything is checked, so the caller must have made sure
  // that it is set, as doLayoutActiveBtn does.
  const std::string frame = opener.picture();
  if (!button || !pictures().has(frame)) return;
  button->setImages({.normal = frame, .pressed = frame, .disabled = frame});
  button->setSize(pictures().get(frame).size);
}

// Rebuilds the row from nothing each time: declared entries first, then activity cells, then the
// login gift. Each helper appends the nodes it shows to the same list, so the order of the calls
// is the order handed to layoutActivityRows.
void HomeScene::doLayoutActiveBtn() {
  std::vector<Node*> entries;
  for (const FeatureRegistry::Placed& entry : menuEntries()) {
    Node* holder = tryGet(entry.opener->holder);
    if (!holder) continue;
    // An opener without a shown callback is always shown.
    const bool shown = !entry.opener->shown || entry.opener->shown();
    holder->setVisible(shown);
    // Runs for hidden entries as well, with shown as false, so a feature can react to its entry
    // going away. Only after that is the hidden entry left out of the row.
    if (entry.opener->on_layout) entry.opener->on_layout(*holder, shown);
    if (!shown) continue;
    entries.push_back(holder);
    if (entry.opener->picture) showMenuPicture(*entry.opener);
  }
  updateDeclaredDots();
  placeActivityCells(entries);
  placeLoginGiftCell(entries);
  layoutActivityRows(entries);
}

// Custom cells are made on demand and reused by their place; an activity without a frame gets none.
void HomeScene::placeActivityCells(std::vector<Node*>& entries) {
  Node& menu = get("Panel_activity_menu");
  // All cells are hidden first and then handed out again from the front. With three cells and two
  // activities the third stays hidden; with four activities one more cell is made and kept for
  // later layouts.
  for (HomeActivityMenuCell* cell : activity_cells_) cell->setVisible(false);
  std::size_t next = 0;
  for (const int id : retrieveActivityProxy().listDisplayIconActivitys()) {
    const std::string frame = HomeActivityMenuCell::frameOf(id);
    // The skipped activity does not use up a cell, because next moves on only when a cell is
    // really taken.
    if (!pictures().has(frame)) continue;
    if (next == activity_cells_.size()) {
      activity_cells_.push_back(&menu.add<HomeActivityMenuCell>());
    }
    HomeActivityMenuCell& cell = *activity_cells_[next++];
    cell.setVisible(true);
    cell.setInfo(id, frame);
    entries.push_back(&cell);
  }
}

// The seven-day login gift comes last, made once and hidden while there is none to show.
void HomeScene::placeLoginGiftCell(std::vector<Node*>& entries) {
  const std::optional<LoginGiftDisplay> gift = retrieveSevenDayProxy().getDisplayLoginInfo();
  if (!gift) {
    if (login_gift_cell_) login_gift_cell_->setVisible(false);
    return;
  }
  if (!login_gift_cell_) {
    login_gift_cell_ = &get("Panel_activity_menu").add<HomeActivitySDHeroMenuCell>();
  }
  login_gift_cell_->setInfo(gift->day, gift->can_get, gift->seconds);
  login_gift_cell_->setVisible(true);
  entries.push_back(login_gift_cell_);
}

void HomeScene::tryFetchActivities() {
  // The opening times have changed, so features are told to fetch first, and the row is then laid
  // out with what is known at this moment.
  featureRegistry().fetchOnActivityTimes();
  doLayoutActiveBtn();
}

void HomeScene::checkActvityMenu() {
  // The level itself counts: if the parameter reads 10, the panel is hidden at level 9 and shown
  // at level 10.
  showIf(tryGet("Panel_activity_menu"),
         retrievePlayerProxy().playerLevel() >= configReader().param(ACTIVITY_MENU_PARAM));
}

void HomeScene::updateComingSys() { utils::fillComingSystems(*this); }

// Called from tick about every five seconds, so a bubble appears or goes away up to that long
// after its window's limit. It goes by the server's clock: 12:30:15 becomes 43200 + 1800 + 15 =
// 45015.
void HomeScene::checkFreeMatchTimes() {
  const TimeTable now = retrieveMsgServerProxy().getServerTimeTable();
  const int second = now.hour * 3600 + now.min * 60 + now.sec;
  const bool free = strictlyInside(second, FREE_WINDOWS[0]) || strictlyInside(second, FREE_WINDOWS[1]);
  const auto bubble = [this](std::string_view id, std::string_view layout, bool shown) {
    if (!shown) return stopElementAnim(id);
    TimelineNode* tips = playElementAnim(id, {.res_path = layout, .parent_node = "Node_qualifying_time_tips"});
    if (!tips) return;
    Node* frame = tips->findChildByName("Image_1");
    Node* icon = tips->findChildByName("Sprite_Rb_Res");
    Node* panel = tips->findChildByName("Panel_rb_icon");
    if (!frame || !icon || !panel) return;
    // Only the width follows the icon, and the heights stay as the layout has them. An icon 40
    // wide gives a panel of 49 and a frame of 53, with the icon centred at 24.5 and the panel at
    // 26.5.
    const double width = icon->boundingBox().width;
    panel->setSize({width + 9, panel->height()});
    frame->setSize({width + 13, frame->height()});
    icon->setPositionX(panel->width() / 2);
    panel->setPositionX(frame->width() / 2);
  };
  bubble("qualifying_time_tips1", "newhome/HomeRBubbleTipsNode1.csb", free);
  // A free match comes before the chest: while a free window is open, the chest's bubble is taken
  // down even inside its own window, so the two never share the node.
  bubble("qualifying_time_tips", "newhome/HomeRBubbleTipsNode.csb", !free && strictlyInside(second, CHEST_WINDOW));
}

}  // namespace tarvo::home
