// What the town tells the player waits somewhere: red dots and marks, the activity menu, the coming features, and the
// notifications that refresh them.
#include "config/config_reader.h"
#include "engine/picture.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/user_default_proxy.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/online_gift_proxy.h"
#include "models/activity/seven_day_proxy.h"
#include "models/bag/notifications.h"
#include "models/building/building_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "models/deck/notifications.h"
#include "models/home/notifications.h"
#include "models/home/portal_proxy.h"
#include "models/map/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/home/sys_open_tips_cell.h"
#include "ui/icons.h"
#include "ui/timeline_node.h"
#include "views/home/activity_menu_cell.h"
#include "views/home/building_agent.h"
#include "views/home/feature_routes.h"
#include "views/home/home_scene.h"
#include "views/home/landmark_agents.h"

namespace tarvo::home {
namespace {

constexpr int ACTIVITY_ID_FIRST_CHARGE = 1;
constexpr int ACTIVITY_ID_CE_RANKED = 4;
constexpr int ACTIVITY_ID_CE_GIFT = 7;
constexpr int ACTIVITY_ID_LORD_CARNIVAL = 9;
constexpr int ACTIVITY_ID_CUMU_CHARGE = 6;
constexpr int ACTIVITY_ID_CUMU_CONSUME = 10;
constexpr int ACTIVITY_ID_FOREVER_FIGHT_RANK = 16;
constexpr int ACTIVITY_ID_FOREVER_FIGHT_SUPPLY = 17;
constexpr int VIP_HERO_ID = 65;
constexpr int ACTIVITY_MENU_PARAM = 197;
constexpr int MAGIC_COLLEGE_ID = 1003;
// The free-match windows of ranked matches, and the daily window of the qualifying chest, as seconds of the day.
constexpr int FREE_WINDOWS[][2] = {{193, 194}, {195, 196}};
constexpr int CHEST_WINDOW[] = {128, 129};

constexpr double ACTIVITY_ROW_RIGHT = 312;
constexpr double ACTIVITY_GAP = 20;
constexpr double ACTIVITY_ROWS_Y[] = {120.92, 45, -30.92};
constexpr std::size_t ACTIVITY_ROW_LENGTH = 4;

bool activityOpen(int id) {
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(id);
  return info && info->open;
}

void showIf(Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

bool strictlyInside(int second, const int (&window)[2]) {
  const ConfigReader& config = configReader();
  return second > config.param(window[0]) && second < config.param(window[1]);
}

}  // namespace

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
            if (change.ids.empty()) return updateBuildingCells();
            for (const int id : change.ids) updateBuildingCellByID(id);
          })
      .on(NOTI_BUILDING_UPGRADE_FINISH, [this](int id) { onBuildUpgradeFinish(id); })
      .on(NOTI_BUILDING_GAINSTUFF, [this](const GainedStuff& stuff) { onBuildGainStuff(stuff); })
      .on(NOTI_HOME_UPDATE_RES, [this](const IncomeMask& mask) { updateRes(mask); })
      .on(NOTI_HOME_FETCH_ANIM, [this](const std::vector<CollectedIncome>& list) { fetchResAnim(list); })
      .on(NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY, [this] { onStuffProductDataReady(); })
      .on(NOTI_BAG_ITEM_CHANGE, [this] { onBagItemChange(); })
      .on(NOTI_DECK_CARD_INFO_CHANGE, [this] { onDeckCardChange(); })
      .on(NOTI_DECK_CARD_NEW_CHANGE, [this] { checkDeckNewCardRemind(); })
      .on(NOTI_MAGIC_CARD_LEVEL_UP, [this] { onMagicLevelChange(); })
      .on(NOTI_ACTIVITY_CHANGE, [this](int id) { updateActivityRed(id); })
      .on(NOTI_ACTIVITY_OPENTIME_UPDATE, [this] { tryFetchActivities(); })
      .on(NOTI_HOME_BTN_UPDATE, [this] { doLayoutActiveBtn(); })
      .on(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE, [this] { updateOnlineGift(); })
      .on(NOTI_SEVEN_DAY_REMIND_CHANGE, [this] { checkSevenDay(); })
      .on(NOTI_TREASURE_DRAW_CHANGE, [this] { onTreasureAstrologyChg(); })
      .on(NOTI_TREASURE_CHANGE, [this] { updateTreasureRed(); })
      .on(NOTI_BIG_MAP_REPORTS_CHANGED, [this] { checkReport(); });
  for (const FeatureRegistry::PlacedDot& placed : featureRegistry().redDots(EntryPoint::TOWN)) {
    for (const Subscription& subscribe : placed.dot->changed_by)
      subscribe(mediator(), [this] { updateDeclaredDots(); });
  }
  // TODO(pub), TODO(hero_battle), TODO(master_arena), TODO(activity), TODO(union): their reminders'
  // notifications, and the PvE modes' changes that run portalRedUpdate
}

// ---- Red dots

void HomeScene::checkAllRemind() {
  checkTipsRedPoint();
  checkDeckNewCardRemind();
  // TODO(pub): Sprite_mh_red by PubProxy::isCanDrawCardByTicket
  checkSevenDay();
  // TODO(activity): the CE, cumulative-consumption, lord carnival, VIP, festival and endless-battle marks
  // TODO(hero_battle): Sprite_hb_red and the challenge bubble of the hero battle landmark
  checkLairdRemind();
  updateTreasureRed();
  updateDeclaredDots();
}

void HomeScene::updateDeclaredDots() {
  const FeatureRegistry& features = featureRegistry();
  for (const FeatureRegistry::PlacedDot& placed : features.redDots(EntryPoint::TOWN)) {
    showIf(tryGet(placed.dot->sprite), features.isLit(EntryPoint::TOWN, placed.dot->sprite));
  }
}

void HomeScene::checkSevenDay() {
  if (auto* mark = tryGet<Image>("Sprite_sd_red")) {
    utils::switchSpriteRedOrNew(*mark, retrieveUserDefaultProxy().isSevenDayNew(), retrieveSevenDayProxy().hasCanGet());
  }
}

void HomeScene::checkTipsRedPoint() {
  const DeckProxy& deck = retrieveDeckProxy();
  showIf(tryGet("Sprite_card_red"), deck.checkAllCradHaveUpgrade() || deck.checkAllCardCanActive());
}

void HomeScene::checkDeckNewCardRemind() { showIf(tryGet("Sprite_deck_red"), retrieveDeckProxy().hasNewCard()); }

void HomeScene::checkLairdRemind() {
  const DeckProxy& deck = retrieveDeckProxy();
  const bool open = static_cast<bool>(deck.isOpenLairdSys());
  showIf(tryGet("Sprite_laird"), open && (deck.checkAllLairdCanUp() || deck.checkAllLairdCanActive()));
}

void HomeScene::updateTreasureRed() { showIf(tryGet("Sprite_treasure_red"), retrieveTreasureProxy().checkHasRemind()); }

void HomeScene::checkBuildingMagic() {
  HomeBuildingUIAgent* college = buildingAgent(MAGIC_COLLEGE_ID);
  const BuildingDataVO* record = retrieveBuildingProxy().dataBuildingByID(MAGIC_COLLEGE_ID);
  if (!college || !record || !record->unlock) return;
  if (retrieveBuildingProxy().checkHasCanUpgradeMagic()) {
    college->showBuildingRemindBubble();
  } else {
    college->hideBuildingRemindBubble();
  }
}

void HomeScene::portalRedUpdate() { showIf(tryGet("spr_portal_red"), retrievePortalProxy().portalRemind()); }

// TODO(arena), TODO(master_arena): shown while arena or master-arena attempts are left
void HomeScene::gloryRedUpdate() { showIf(tryGet("spr_glory_red"), false); }

void HomeScene::onTreasureAstrologyChg() {
  if (horoscope_agent_) horoscope_agent_->updateRed();
}

void HomeScene::onBagItemChange() {
  checkTipsRedPoint();
  checkBuildingMagic();
  checkLairdRemind();
  updateTreasureRed();
}

void HomeScene::onDeckCardChange() { checkTipsRedPoint(); }

void HomeScene::onPlayerLevelChange() {
  checkTipsRedPoint();
  checkAllBuildingCanUpgrade();
  updateComingSys();
  checkActvityMenu();
  checkLairdRemind();
  updateDeclaredDots();
}

void HomeScene::onMagicLevelChange() { checkBuildingMagic(); }

void HomeScene::updateActivityRed(std::optional<int> id) {
  ActivityProxy& activities = retrieveActivityProxy();
  if (auto* mark = tryGet<Image>("Sprite_activity_red")) {
    utils::switchSpriteRedOrNew(*mark, activities.getActivityNew(), activities.getActivityRed());
  }
  const auto markOf = [this](std::string_view sprite, int activity) {
    if (auto* mark = tryGet<Image>(sprite)) utils::switchSpriteRedOrNewByActivityID(*mark, activity);
  };
  if (id == ACTIVITY_ID_FIRST_CHARGE) return markOf("Sprite_fc_red", ACTIVITY_ID_FIRST_CHARGE);
  if (id == ACTIVITY_ID_CE_GIFT) return markOf("Sprite_ce_activity_red", ACTIVITY_ID_CE_GIFT);
  if (id == ACTIVITY_ID_CUMU_CONSUME) return markOf("Sprite_cumu_consume_red", ACTIVITY_ID_CUMU_CONSUME);
  if (id == ACTIVITY_ID_LORD_CARNIVAL) return markOf("Sprite_lord_carnival_red", ACTIVITY_ID_LORD_CARNIVAL);
  if (id == ACTIVITY_ID_FOREVER_FIGHT_SUPPLY) return markOf("Sprite_activity_ff_red", ACTIVITY_ID_FOREVER_FIGHT_SUPPLY);
  for (HomeActivityMenuCell* cell : activity_cells_) {
    if (!cell->isVisible()) continue;
    cell->updateActivityRedState();
    if (id == ACTIVITY_ID_CUMU_CHARGE && cell->activityId() == *id) cell->updateCell();
  }
}

// ---- The activity menu

void HomeScene::bindActivityButtons() {
  const auto guarded = [this](std::string_view button, std::function<void()> action) {
    onTap(button, [this, action] {
      if (!menuGuarded()) action();
    });
  };
  guarded("Button_activity", [] { retrieveActivityProxy().reqActivity(); });
  guarded("Button_sevenday", [this] {
    retrieveSevenDayProxy().reqFetchData();
    if (retrieveUserDefaultProxy().saveSevenDayNew()) checkSevenDay();
  });
  // TODO(activity): ActivityProxy::reqFetchFirst(true) for the first-charge screen
  guarded("Button_first_charge", [] { retrieveActivityProxy().reqActivity(true, ACTIVITY_ID_FIRST_CHARGE); });
  guarded("Button_daily_sign", [] { openView(DAILY_SIGN_LAYER); });
  // TODO(activity): LCProxy::openLCLayer, CERankProxy::reqOpenCEActivityLayer, ActivityCumuConsumeProxy::reqOpenLayer,
  // ForeverFightProxy::reqOpenActivityLayer; until then the activity screen at the activity
  onTap("Button_lc", [] { retrieveActivityProxy().reqActivity(true, ACTIVITY_ID_LORD_CARNIVAL); });
  onTap("Button_ce_activity", [] { retrieveActivityProxy().reqActivity(true, ACTIVITY_ID_CE_RANKED); });
  onTap("Button_cumu_consume", [] { retrieveActivityProxy().reqActivity(true, ACTIVITY_ID_CUMU_CONSUME); });
  onTap("Button_activity_ff", [] { retrieveActivityProxy().reqActivity(true, ACTIVITY_ID_FOREVER_FIGHT_RANK); });
  onTap("Button_vip_hero", [] { openView(HERO_TRY_LAYER, {.hero_id = VIP_HERO_ID, .has_vip_btn = true}); });
}

void HomeScene::doLayoutActiveBtn() {
  std::vector<Node*> entries;
  const auto place = [this, &entries](std::string_view name, bool shown) {
    Node* entry = tryGet(name);
    if (!entry) return false;
    entry->setVisible(shown);
    if (shown) entries.push_back(entry);
    return shown;
  };
  place("Image_activity", true);
  place("Image_sevenday", retrieveSevenDayProxy().isActive());
  if (place("Image_first_charge", activityOpen(ACTIVITY_ID_FIRST_CHARGE))) updateActivityRed(ACTIVITY_ID_FIRST_CHARGE);
  place("Image_lc", activityOpen(ACTIVITY_ID_LORD_CARNIVAL));
  updateActivityRed();
  place("Image_daily_sign", true);
  place("Image_ce_activity", activityOpen(ACTIVITY_ID_CE_RANKED));
  // TODO(card_drafting): Image_card_drafting while CDProxy::isOpenSys and open now, with its light
  place("Image_card_drafting", false);
  const int vip = retrievePlayerProxy().playerVipLevel();
  place("Image_vip_hero", vip > 1 && vip < 5);
  place("Image_cumu_consume", activityOpen(ACTIVITY_ID_CUMU_CONSUME));
  // TODO(festival): Image_festival while ActivityFestivalProxy::isSysOpen
  place("Image_festival", false);
  // TODO(legendary_temple): Image_legendary_temple while LegendaryTempleProxy::isCanDisplayActivity
  place("Image_legendary_temple", false);
  place("Image_activity_ff", activityOpen(ACTIVITY_ID_FOREVER_FIGHT_RANK));
  placeActivityCells(entries);
  placeLoginGiftCell(entries);
  layoutActivityRows(entries);
}

// Custom cells are made on demand and reused by their place; an activity without a frame gets none.
void HomeScene::placeActivityCells(std::vector<Node*>& entries) {
  Node& menu = get("Panel_activity_menu");
  for (HomeActivityMenuCell* cell : activity_cells_) cell->setVisible(false);
  std::size_t next = 0;
  for (const int id : retrieveActivityProxy().listDisplayIconActivitys()) {
    const std::string frame = HomeActivityMenuCell::frameOf(id);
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

void HomeScene::layoutActivityRows(const std::vector<Node*>& entries) {
  for (std::size_t row = 0; row * ACTIVITY_ROW_LENGTH < entries.size(); ++row) {
    const std::size_t first = row * ACTIVITY_ROW_LENGTH;
    const std::size_t last = row + 1 < std::size(ACTIVITY_ROWS_Y) ? first + ACTIVITY_ROW_LENGTH : entries.size();
    double right = ACTIVITY_ROW_RIGHT;
    for (std::size_t index = first; index < std::min(last, entries.size()); ++index) {
      Node& entry = *entries[index];
      const double width = entry.width() * entry.scaleX();
      entry.setPosition(right - width * (1 - entry.anchor().x),
                        ACTIVITY_ROWS_Y[std::min(row, std::size(ACTIVITY_ROWS_Y) - 1)]);
      right -= width + ACTIVITY_GAP;
    }
    if (last >= entries.size()) break;
  }
}

void HomeScene::tryFetchActivities() {
  // TODO(activity): the quiet fetches of the cumulative recharge, daily recharge, CE gift, cumulative consumption,
  // time exchange, lord carnival and growing fund
  doLayoutActiveBtn();
}

void HomeScene::checkActvityMenu() {
  showIf(tryGet("Panel_activity_menu"),
         retrievePlayerProxy().playerLevel() >= configReader().param(ACTIVITY_MENU_PARAM));
}

void HomeScene::updateComingSys() { utils::fillComingSystems(*this); }

// The gift's button comes once the gifts are known and goes with the last of them.
void HomeScene::updateOnlineGift() {
  OnlineGiftProxy& gifts = retrieveOnlineGiftProxy();
  if (!gifts.isReady()) return gifts.tryFetchData();
  if (gifts.isFinish()) {
    if (online_gift_) online_gift_->removeFromParent();
    online_gift_ = nullptr;
    return;
  }
  if (!online_gift_) {
    online_gift_ = &get("Node_online").add<HomeOnlineGiftNode>();
  }
  online_gift_->updateNode();
}

void HomeScene::checkQualifyingTime() {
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
    const double width = icon->boundingBox().width;
    panel->setSize({width + 9, panel->height()});
    frame->setSize({width + 13, frame->height()});
    icon->setPositionX(panel->width() / 2);
    panel->setPositionX(frame->width() / 2);
  };
  bubble("qualifying_time_tips1", "newhome/HomeRBubbleTipsNode1.csb", free);
  bubble("qualifying_time_tips", "newhome/HomeRBubbleTipsNode.csb", !free && strictlyInside(second, CHEST_WINDOW));
}

}  // namespace tarvo::home
