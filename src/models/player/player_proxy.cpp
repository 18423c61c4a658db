/*
 * Holds the player's own record and tells the rest of the game when it changes. A login fills it
 * through applyRoleInfo(), and later changes come as field and value pairs through
 * chgPlayerByList(), which stores them all before it announces any. A timer adds food and action
 * points between server messages, and both paths above re-arm its count-downs. Values from before
 * a change are held until a screen takes them for its animation.
 */
#include "models/player/player_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/scheduler.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/head_info.h"
#include "config/tables/param_base_config.h"
#include "config/tables/player_lv_config.h"
#include "frame/analytics.h"
#include "frame/feature_registry.h"
#include "frame/player_identity.h"
#include "models/activity/online_gift_proxy.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/login/server_proxy.h"
#include "models/player/game_data.h"
#include "models/player/notifications.h"
#include "models/player/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "proto/common.pb.h"

namespace tarvo {
namespace {

using Data = PlayerDataVO;

// Any negative count-down counts as stopped, so countDown() leaves it alone and rearm() may start
// it.
constexpr double STOPPED = -1;

struct Currency {
  int item_id;
  PlayerField field;
  bool has_bar = false;  // whose change a screen animates
};

// Items listed here are counted in the player's record, and numberByItemID() looks for others in
// the bag. Only those with a bar give an old value to playerOldRes().
constexpr Currency CURRENCIES[] = {
    {ITEM_ID_DIAMOND, &Data::diamond},
    {ITEM_ID_GOLD, &Data::gold, true},
    {ITEM_ID_WOOD, &Data::wood, true},
    {ITEM_ID_HONOR, &Data::honor},
    {ITEM_ID_FOOD, &Data::food, true},
    {ITEM_ID_TRIAL_COIN, &Data::trial_coin, true},
    {ITEM_ID_ARENA_COIN, &Data::arena_coin},
    {ITEM_ID_ACT_POWER, &Data::act_power, true},
    {ITEM_ID_CONTRIBUTION, &Data::union_contribution},
    {ITEM_ID_WAR_COIN, &Data::war_coin, true},
    {ITEM_ID_MASTER_COIN, &Data::master_coin},
    {ITEM_ID_TREASURE_COIN, &Data::treasure_coin},
    {ITEM_ID_EQUIP_COIN, &Data::equip_coin},
};

const Currency* findCurrency(int item_id) {
  const auto found = std::ranges::find(CURRENCIES, item_id, &Currency::item_id);
  return found == std::end(CURRENCIES) ? nullptr : found;
}

bool touches(const std::vector<PlayerChange>& changes, PlayerField field) {
  return std::ranges::count(changes, field, &PlayerChange::field) > 0;
}

int expOfLevel(int level) {
  const PlayerLvRow* row = configReader().read(PLAYER_LEVEL_CONFIG, level);
  return row ? row->upgrade_exp : 0;
}

// True when a point is due.
bool countDown(double& seconds, double elapsed) { return seconds >= 0 && (seconds -= elapsed) < 0; }

// A running count-down is left as it is, so calling this often does not push the next point
// further away. Only a stopped one gets the full period.
void rearm(double& seconds, bool full, int period) {
  if (full) {
    seconds = STOPPED;
  } else if (seconds < 0) {
    seconds = period;
  }
}

}  // namespace

void PlayerProxy::onCreate() {
  scheduler().everyElapsed(*this, 1, [this](double elapsed) { updateRecoverTime(elapsed); });
  // The function is kept and reads the record when it is called, so the identity follows later
  // changes of name, level or server.
  describePlayerWith(*this, [this] {
    const ServerProxy& servers = retrieveServerProxy();
    const ServerEntry* server = servers.findServer(servers.getCurrentServerID());
    return PlayerIdentity{.uid = data_.uid,
                          .level = data_.player_level,
                          .name = data_.name,
                          .union_id = data_.unionid,
                          .create_time = data_.create_time,
                          .server_id = servers.getCurrentServerID(),
                          .server_name = server ? server->name : "",
                          .has_role = server && server->has_role};
  });
}

// Only the ready flag and the uid are cleared; the other fields of the record keep their values.
void PlayerProxy::reset() {
  playerdata_ready_ = false;
  data_.uid = 0;
}

bool PlayerProxy::isOldPlayer() const {
  constexpr int BEGINNER_UP_TO = 5;
  const ServerProxy& servers = retrieveServerProxy();
  return std::ranges::any_of(servers.getRoleServers(), [&servers](const ServerEntry& server) {
    // The current server does not count, so a high level here alone does not make an old player.
    return server.server_id != servers.getCurrentServerID() && server.player_level > BEGINNER_UP_TO;
  });
}

bool PlayerProxy::isCustomHead() const { return utils::getPlayerHeadCustom(data_.player_head) > 0; }

int PlayerProxy::playerRoleHeroID() const {
  // A small role is a position in the table, counted from 1: role 2 reads index 1. Zero or a value
  // beyond the table is returned unchanged.
  const bool is_position = data_.role >= 1 && data_.role <= std::ssize(PLAYER_ROLE_HERO_ID);
  return is_position ? PLAYER_ROLE_HERO_ID[static_cast<std::size_t>(data_.role - 1)] : data_.role;
}

PlayerField currencyField(int item_id) {
  const Currency* currency = findCurrency(item_id);
  // An unknown item gives a null member pointer, which must be checked before it is used on a
  // record.
  return currency ? currency->field : nullptr;
}

int PlayerProxy::numberByItemID(int item_id) const {
  const Currency* currency = findCurrency(item_id);
  return currency ? data_.*currency->field : retrieveBagProxy().getItemNum(item_id);
}

std::optional<int> PlayerProxy::playerOldRes(int item_id) const {
  const Currency* currency = findCurrency(item_id);
  if (!currency || !currency->has_bar) return std::nullopt;
  const auto old = std::ranges::find(player_old_res_, currency->field, &PlayerChange::field);
  return old == player_old_res_.end() ? std::nullopt : std::optional(old->value);
}

std::optional<int> PlayerProxy::playerOldResAndRemove(int item_id) {
  const std::optional<int> old = playerOldRes(item_id);
  // A value was found, so findCurrency() cannot return null here. The old value is read before the
  // entry goes, and a second call gives nullopt until the field changes again.
  if (old) std::erase_if(player_old_res_, [&](const auto& held) { return held.field == findCurrency(item_id)->field; });
  return old;
}

int PlayerProxy::actRecoverConfig() const { return configReader().param(Param::ACTION_POWER_REGEN_SECONDS); }
int PlayerProxy::foodRecoverConfig() const { return configReader().param(Param::FOOD_REGEN_SECONDS); }
// Floor keeps the stopped value at -1, while 0.4 seconds left reads as 0.
int PlayerProxy::actRecoverTime() const { return static_cast<int>(std::floor(data_.act_recover_time)); }
int PlayerProxy::foodRecoverTime() const { return static_cast<int>(std::floor(data_.food_recover_time)); }

int PlayerProxy::currentMaxAct() const {
  const PlayerLvRow* row = configReader().read(PLAYER_LEVEL_CONFIG, data_.player_level);
  // Without a row the limit is 0, so any amount counts as full and the count-down stops.
  return row ? row->act_power_limit : 0;
}

// Zero can also mean that the buildings have not come yet. Code that must tell the two apart uses
// foodCap().
int PlayerProxy::currentMaxFood() const { return foodCap().value_or(0); }

// Unknown until the buildings have been fetched.
std::optional<int> PlayerProxy::foodCap() const {
  const BuildingProxy& town = retrieveBuildingProxy();
  return town.dataReady() ? town.storageCapacityByItemID(ITEM_ID_FOOD) : std::nullopt;
}

void PlayerProxy::rearmRecovery() {
  rearm(data_.act_recover_time, data_.act_power >= currentMaxAct(), actRecoverConfig());
  // Without the cap, the server's own count-down runs on.
  if (const auto cap = foodCap()) rearm(data_.food_recover_time, data_.food >= *cap, foodRecoverConfig());
}

// Each call adds at most one point of each kind. It writes the record directly, so no old value is
// held for an animation.
void PlayerProxy::updateRecoverTime(double elapsed) {
  const bool act_due = countDown(data_.act_recover_time, elapsed);
  const bool food_due = countDown(data_.food_recover_time, elapsed);
  // With a limit of 100, going from 98 to 99 starts a new period and going from 99 to 100 stops
  // the count-down.
  if (act_due) data_.act_recover_time = ++data_.act_power < currentMaxAct() ? actRecoverConfig() : STOPPED;
  if (food_due) {
    // Until the storage is known, the server's count-down is taken to go on as it went.
    ++data_.food;
    const std::optional<int> cap = foodCap();
    data_.food_recover_time = !cap || data_.food < *cap ? foodRecoverConfig() : STOPPED;
  }
  if (act_due || food_due) sendNotification(NOTI_PLAYER_INFO_CHANGED);
}

int PlayerProxy::playerCEValue() const {
  return retrieveDeckProxy().getCardsCEValue() + retrieveTreasureProxy().getTreasureCEValue();
}

void PlayerProxy::checkCEValue(bool show) {
  const int cards = retrieveDeckProxy().getCardsCEValue();
  const int treasures = retrieveTreasureProxy().getTreasureCEValue();
  // A part not yet remembered is taken at its present value, so its first arrival is no gain. With
  // cards remembered at 500 and now 520, and treasures new at 80, the old total is 580, the new
  // one 600, and the gain shown is 20.
  const int old_total = cards_ce_.value_or(cards) + treasure_ce_.value_or(treasures);
  cards_ce_ = cards;
  // Until the treasures have come their value is not remembered, or their arrival would later look
  // like a rise in power.
  treasure_ce_ = retrieveTreasureProxy().dataReady() ? std::optional(treasures) : std::nullopt;
  if (show && cards + treasures > old_total) {
    openView(CE_POP_LAYER, {.v = old_total, .v_add = cards + treasures - old_total});
  }
  sendNotification(NOTI_PLAYER_CE_CHANGED);
  featureRegistry().afterPlayerChange({.kind = PlayerStateChange::Kind::POWER});
}

// Replaces the record from the server's message. Unlike chgPlayerByList(), it sends none of the
// change notifications itself and holds no old values.
void PlayerProxy::applyRoleInfo(const TarvoProto::RoleInfo& info) {
  data_.uid = info.uid();
  data_.name = info.name();
  data_.open_id = info.openid();
  setHead(info.image());
  data_.role = info.role();
  data_.nameModFlag = info.namemodflag();
  data_.is_new = info.isnew() == 0;
  data_.create_time = info.createtime();
  data_.online_day = info.onlineday();

  data_.player_level = info.level();
  data_.curr_exp = info.exp();
  // What the level needs comes from the config table, not from the message.
  data_.total_exp = expOfLevel(info.level());
  data_.vip_lv = info.viplevel();
  data_.vip_exp = info.vipexp();
  data_.trophy = info.trophy();
  data_.rank = info.ranking();
  data_.points = info.points();
  // Deck ids start at 1 here, so an unset or zero id becomes the first deck.
  data_.curr_deck_id = std::max(info.usedeckid(), 1);
  data_.unionid = info.lmid();
  data_.union_join_time = info.lmjointime();

  data_.diamond = info.diamond();
  data_.gold = info.gold();
  data_.wood = info.wood();
  data_.stone = info.stone();
  data_.honor = info.honor();
  data_.trial_coin = info.trailstone();
  data_.arena_coin = info.arenapoint();
  data_.war_coin = info.warcoin();
  data_.master_coin = info.mastercoin();
  data_.union_contribution = info.lmcontribution();
  data_.treasure_coin = info.treasurecoin();
  data_.equip_coin = info.drawingfragments();

  data_.food = info.food();
  data_.act_power = info.actpower();
  // An absent field must not be read as 0, which would make a point due on the next tick.
  data_.food_recover_time = info.has_foodrecoverleftsec() ? info.foodrecoverleftsec() : STOPPED;
  data_.act_recover_time = info.has_actpowerrecoverleftsec() ? info.actpowerrecoverleftsec() : STOPPED;
  // Comes after the level and the amounts, since the limits are worked out from them. It starts a
  // count-down that the server left out and stops one whose amount is already full.
  rearmRecovery();
  retrieveDeckProxy().setNormalDeckId(data_.curr_deck_id);
}

// Each value is the new amount, not a difference, and no field may be null.
void PlayerProxy::chgPlayerByList(const std::vector<PlayerChange>& changes) {
  const int old_level = data_.player_level;
  const int old_diamond = data_.diamond;
  for (const auto& [field, value] : changes) {
    // Only the first old value is held until it is taken. If gold goes from 100 to 150 and then
    // 180, the 100 stays, so an animation covers the whole change.
    if (!touches(player_old_res_, field)) player_old_res_.push_back({field, data_.*field});
    data_.*field = value;
  }
  // Before anybody is told, so that they read the new level's need and the running count-downs.
  const bool level = touches(changes, &Data::player_level);
  if (level) data_.total_exp = expOfLevel(data_.player_level);
  // Runs for an empty list too, so the count-downs can be brought in line with a new limit without
  // announcing anything.
  rearmRecovery();
  if (changes.empty()) return;

  // A new level also counts as a change of experience, because the need and the progress within
  // the level are shown together.
  if (level || touches(changes, &Data::curr_exp)) announceExp(level ? std::optional(old_level) : std::nullopt);
  const bool vip_level = touches(changes, &Data::vip_lv);
  if (vip_level || touches(changes, &Data::vip_exp)) sendNotification(NOTI_PLAYER_INFO_VIP_LEVEL_CHANGED);
  sendNotification(NOTI_PLAYER_INFO_CHANGED);
  featureRegistry().afterPlayerChange(
      {.vip = vip_level,
       .diamond_change = touches(changes, &Data::diamond) ? std::optional(data_.diamond - old_diamond) : std::nullopt,
       .union_contribution = touches(changes, &Data::union_contribution)});
}

// `old_level` is given when the level was among the changes.
void PlayerProxy::announceExp(std::optional<int> old_level) {
  // The level-up screen is queued before the notifications, so listeners run with it already
  // waiting.
  if (old_level) queueLevelUpLayer(*old_level);
  sendNotification(NOTI_PLAYER_INFO_EXP_CHANGED);
  if (!old_level) return;
  sendNotification(NOTI_PLAYER_INFO_LEVEL_CHANGED);
  publishPlayerInfo();
  featureRegistry().afterPlayerChange({.kind = PlayerStateChange::Kind::LEVEL_UP});
  retrieveOnlineGiftProxy().onPlayerLevelChg();
  eventpool().fireEvent(EVENT_DATA_PLAYER_LEVEL_CHANGE);
  retrievePlayerInfoGatherProxy().onLevelUpgrade();
}

void PlayerProxy::queueLevelUpLayer(int old_level) const {
  UIManagerProxy& screens = retrieveUIManagerProxy();
  // A fall in level, an unchanged one, or an old level below 1 shows no screen and logs nothing.
  if (old_level < 1 || data_.player_level <= old_level) return;
  // The rises that come before the first is shown are one rise, shown once, from the level before the first. One that
  // comes during the guide still raises the figures of a screen already owed, which would show a level passed.
  if (ViewRequest* waiting = screens.queuedLayer(PLAYER_LEVEL_UP_VIEW.path)) {
    // Only the new level is replaced: a rise from 4 to 5 followed by one to 7 shows 4 to 7. The
    // cast throws if the waiting layer's arguments are of another type.
    std::any_cast<PlayerLevelUpArgs&>(waiting->args).lv = data_.player_level;
    return utils::logPlayerLevel(data_.player_level);
  }
  // A guide step on screen holds the screen back. Touches locked between two steps, with nothing of the guide on the
  // screen, do not: the queue keeps it until they are free.
  if (newbieGuide().isActive()) return;
  screens.addAutoOpenLayerQueue(PLAYER_LEVEL_UP_VIEW.with({.lv = data_.player_level, .oldlv = old_level}),
                                {"app.views.home.HomeScene", "app.views.map.BigMapScene",
                                 "app.views.herobattle.HeroBattleChapterScene", "app.views.card.CardScene"});
  utils::logPlayerLevel(data_.player_level);
}

// The chat server keeps its own copy of name, head and level.
void PlayerProxy::publishPlayerInfo() const {
  featureRegistry().afterPlayerChange({.kind = PlayerStateChange::Kind::IDENTITY});
}

// The icon is derived from the head value, so both are set together here and nowhere else in this
// class's code.
void PlayerProxy::setHead(int head_value) {
  data_.player_head = head_value;
  data_.player_icon = utils::headIdToHeadRes(head_value);
}

void PlayerProxy::chgPlayerHead(int head_value) {
  setHead(head_value);
  sendNotification(NOTI_PLAYER_INFO_CHANGED);
  publishPlayerInfo();
}

void PlayerProxy::chgPlayerName(std::string name) {
  data_.name = std::move(name);
  // Set at once, without waiting for the next role info to bring the flag.
  data_.nameModFlag = 1;
  sendNotification(NOTI_PLAYER_INFO_CHANGED);
  publishPlayerInfo();
}

void PlayerProxy::setUnionID(std::int64_t union_id) {
  // The new id is stored before the features hear of it, and setting the same id again tells
  // nobody.
  const bool other = std::exchange(data_.unionid, union_id) != union_id;
  if (other) featureRegistry().afterPlayerChange({.kind = PlayerStateChange::Kind::UNION});
}

}  // namespace tarvo
