/*
 * Mirrors the server's state of the town and drives building upgrades from request to finish. A
 * fetch reply fills the records and starts a timer, and the timer counts down the buildings in
 * up_buildings_ and asks the server to finish those whose time is up. Levels and builder queues
 * change in the reply handlers, which then notify the listeners. Builders, the watch list and the
 * phone's notices must change together with the upgrading flag, so starting goes through
 * watchUpgrade and ending through stopUpgrade. The fee and condition checks in between read the
 * same records and change nothing.
 */
#include "models/building/building_proxy.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/log.h"
#include "base/lookup.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/building/notifications.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/building.h"

namespace tarvo {
namespace {

constexpr double BUILDING_TICK_INTERVAL = 0.1;
// The configured minute price is in ten-thousandths of a diamond: 5000 means half a diamond a
// minute.
constexpr double MINUTE_PERCENT = 10000;
constexpr int SECONDS_BETWEEN_RESYNCS = 10;
// The phone's notice comes a little late, when the server surely agrees.
constexpr int NOTIFICATION_LAG = 5;

BuildingParamConfig readParams(const ConfigReader& config) {
  return {.minute_price = config.param(Param::BUILD_MINUTE_PRICE) / MINUTE_PERCENT,
          .free_time_point = config.param(Param::BUILD_FREE_SECONDS),
          .gold_price = config.param(Param::GOLD_PER_DIAMOND),
          .wood_price = config.param(Param::WOOD_PER_DIAMOND),
          .stone_price = config.param(Param::STONE_PER_DIAMOND),
          .upQueue_price = config.param(Param::BUILD_QUEUE_PRICE),
          .max_level = config.param(Param::UNION_APPLY_LEVEL_MAX),
          .altar_price = config.param(Param::ALTAR_DRAW_CRYSTALS)};
}

// Rounds up to whole diamonds and treats a surplus as nothing missing. With 1000 needed, 400 held
// and 250 to the diamond, 600 are missing and cost 3 diamonds.
UpgradeFee::Missing missing(int needed, int held, int per_diamond) {
  const int number = std::max(needed - held, 0);
  return {number, ceilToInt(ratio(number, per_diamond))};
}

// A lock value of 1 means that the building is open. The server sends how long ago production
// began, and taking that from the local time gives a start that can be compared with the local
// clock.
BuildingState stateOf(const pb::building::BuildingInfo::Building& record) {
  return {.unlock = record.lock() == 1,
          .cur_level = record.lv(),
          .pro_time = floorToInt(scheduler().now() - record.lastprotimediff()),
          .cur_is_upgrading = record.lastupstat() == 1,
          .began_upgrade_time = record.lastuptime(),
          .upgrade_remain_time = std::max<double>(record.remaincdtime(), 0)};
}

// With no current scene the answer is false.
bool inFightOrLoading() {
  const ManagedView* scene = retrieveUIManagerProxy().curScene();
  return scene && (scene->traits().is_fight_scene || scene->traits().is_loading_scene);
}

}  // namespace

void BuildingProxy::onCreate() {
  params_ = readParams(configReader());
  for (const BuildingInfoRow& row : configReader().rows(BUILDING_INFO)) {
    // Records are made here once and later fetches only update them, which is why pointers to them
    // can be kept in up_buildings_ and in callbacks. For a repeated id the first row stays.
    if (row.id >= HOME_BUILDING_ID_STAR && row.id <= HOME_BUILDING_ID_END) building_data_.try_emplace(row.id, row);
  }
  createTrainAndMagicItems();
  // Registered for the command and not for one request, because neither fetch method passes a
  // callback of its own, and one of them travels in a batch.
  onReply(*this, pb::CSBuildingCmd_Fetch, [this](const pb::building::FetchRsp& reply) { onFetch(reply); });
}

// The records stay as they are. With the timer cancelled, the next fetch reply starts it again
// with a new time stamp.
void BuildingProxy::reset() {
  fetch_succeed_ = false;
  timer_.cancel();
}

const BuildingDataVO* BuildingProxy::dataBuildingByID(int id) const { return lookup(building_data_, id); }
BuildingDataVO* BuildingProxy::dataBuildingByID(int id) { return lookup(building_data_, id); }

int BuildingProxy::levelOf(int id) const {
  const BuildingDataVO* building = dataBuildingByID(id);
  return building ? building->cur_level : 0;
}

// A row holds what the step up from its level requires, so reaching a level is tested on the row
// below it. If row 4 needs player level 10, a player of level 10 gets 5, provided no higher step
// is met. Without a castle the loop starts at 0 and the pointer is not touched.
int BuildingProxy::maxLevelCastleByCurPlayerLevel(int player_level) const {
  const BuildingDataVO* castle = dataBuildingByID(BUILDING_CASTLE_ID);
  for (int level = castle ? castle->config_base_info->lv_limit : 0; level > 0; --level) {
    const BuildingLvInfoRow* step = castle->levelConfig(level - 1);
    if (step && step->need_player_lv <= player_level) return level;
  }
  return 0;
}

// Matches the exact level, so buildings that opened at lower castle levels are not in the list.
std::vector<int> BuildingProxy::listBuildingByUnlockLv(int castle_level) const {
  std::vector<int> ids;
  for (const auto& [id, building] : building_data_) {
    if (building.config_base_info->unlock_lv == castle_level) ids.push_back(id);
  }
  return ids;
}

BuildingWorkerData* BuildingProxy::getFreeWorker() {
  const auto worker = std::ranges::find_if(workers_, &BuildingWorkerData::isFree);
  return worker == workers_.end() ? nullptr : &*worker;
}

// True while the queue of this kind has not been gained yet.
bool BuildingProxy::checkAddQueue(BuilderQueue type) const {
  return !(type == BuilderQueue::DIAMOND ? up_queue_.is_diamond_up : up_queue_.is_first_up);
}

// The castle is measured against the player's level, the other buildings against the castle's.
bool BuildingProxy::checkUpgradeByLevel(int id) const {
  const BuildingDataVO* building = dataBuildingByID(id);
  if (!building || building->isMaxLevel()) return false;
  const BuildingLvInfoRow* row = building->currLevelConfig();
  const int reached = id == BUILDING_CASTLE_ID ? retrievePlayerProxy().playerLevel() : levelCastle();
  return row && row->need_player_lv <= reached;
}

// The row of the present level carries the price of the next one.
std::optional<UpgradeFee> BuildingProxy::checkBuildingUpgradeFee(int id) const {
  const BuildingDataVO* building = dataBuildingByID(id);
  const BuildingLvInfoRow* row = building ? building->currLevelConfig() : nullptr;
  if (!row) return std::nullopt;

  const PlayerProxy& player = retrievePlayerProxy();
  UpgradeFee fee{.gold = missing(row->gold_num, player.playerGold(), params_.gold_price),
                 .wood = missing(row->wood_num, player.playerWood(), params_.wood_price)};
  // Gold and wood are rounded up separately before they are added: 2.4 and 0.5 diamonds make 3 + 1
  // = 4, not 3.
  fee.stuff_total = fee.gold.fee + fee.wood.fee;
  fee.all_stuff_total =
      missing(row->gold_num, 0, params_.gold_price).fee + missing(row->wood_num, 0, params_.wood_price).fee;
  fee.time_fee = diamondTimeToFee(row->time);
  fee.total = fee.stuff_total + fee.time_fee;
  fee.mine_diamond = player.playerDiamond();
  return fee;
}

std::optional<int> BuildingProxy::checkCanUpgradeBuilding(int id) const {
  // The order matters: checkUpgradeByLevel proves that the building and its present row exist, and
  // both the access to unlock and the unchecked use of the fee below rely on that.
  if (!checkUpgradeByLevel(id) || !dataBuildingByID(id)->unlock || !checkHaveFreeQueue()) return std::nullopt;
  const UpgradeFee fee = *checkBuildingUpgradeFee(id);
  // The time fee plays no part, since starting an upgrade does not skip its time.
  return fee.stuff_total <= fee.mine_diamond ? std::optional(fee.stuff_total) : std::nullopt;
}

bool BuildingProxy::checkHasCanUpgradeBuilding() const {
  // Compares an optional with 0, so an upgrade that cannot start does not match, nor does one that
  // needs diamonds.
  return std::ranges::any_of(building_data_,
                             [this](const auto& entry) { return checkCanUpgradeBuilding(entry.first) == 0; });
}

// With half a diamond a minute and 300 s free, 300 s cost nothing, while 301 s count as 6 started
// minutes and cost 3.
int BuildingProxy::diamondTimeToFee(double seconds) const {
  if (seconds <= params_.free_time_point) return 0;
  return ceilToInt(params_.minute_price * std::ceil(seconds / SECONDS_PER_MINUTE));
}

// Rounds the price and not the minutes: 61 s at 2 diamonds a minute cost 3 here, but 4 by started
// minutes.
int BuildingProxy::timeConvertFee(double seconds) const {
  return ceilToInt(params_.minute_price * seconds / SECONDS_PER_MINUTE);
}

bool BuildingProxy::checkAltarCanDraw() const {
  return retrieveBagProxy().getItemNum(ITEM_ID_CRYSTAL) >= params_.altar_price;
}

// Unlike reqFetchBuilding it leaves fetch_succeed_ alone, so dataReady() does not turn false while
// the batch is under way.
void BuildingProxy::buildFetchBuilding(Batch& batch) { request(*this, pb::CSBuildingCmd_Fetch).addTo(batch); }

void BuildingProxy::reqFetchBuilding() {
  fetch_succeed_ = false;
  request(*this, pb::CSBuildingCmd_Fetch).send();
}

// Nothing changes locally until the reply, so a refused start leaves nothing to undo.
void BuildingProxy::reqStartUpgrade(int id) {
  auto start = request(*this, pb::CSBuildingCmd_UpStart);
  start->set_id(id);
  start.send([this](const pb::building::UpStartRsp& reply) { onUpgradeStarted(reply); });
}

void BuildingProxy::reqCancelUpgrade(int id) {
  auto cancel = request(*this, pb::CSBuildingCmd_UpCancel);
  cancel->set_id(id);
  cancel.send([this](const pb::building::UpCancelRsp& reply) {
    if (reply.has_upque()) applyQueue(reply.upque());
    if (BuildingDataVO* building = reportedBuilding(reply.id())) {
      stopUpgrade(*building);
      sendNotification(NOTI_BUILDING_INFO_CHANGED, {{reply.id()}});
    }
    // Sent even for an unknown building, because the queue may have changed all the same.
    sendNotification(NOTI_BUILDING_QUEUE_CHANGED);
  });
}

void BuildingProxy::reqFinishUpgrade(int id) {
  auto finish = request(*this, pb::CSBuildingCmd_UpDone);
  finish->set_id(id);
  // The building has already left the watch list when onTick asks, so a refusal needs its own path
  // to get it watched again.
  finish.onFailure([this](int result) { onFinishRefused(result); });
  finish.send([this](const pb::building::UpDoneRsp& reply) { onUpgradeFinished(reply, true); });
}

void BuildingProxy::reqImmediateUpgrade(int id, Immediate type) {
  auto upgrade = request(*this, pb::CSBuildingCmd_UpImmediate);
  upgrade->set_id(id);
  upgrade->set_type(static_cast<int>(type));
  upgrade.send([this](const pb::building::UpDoneRsp& reply) { onUpgradeFinished(reply, false); });
}

void BuildingProxy::reqAddQueue(BuilderQueue type) {
  auto add = request(*this, pb::CSBuildingCmd_UpQue);
  add->set_type(static_cast<int>(type));
  add.send([this](const pb::building::UpQueRsp& reply) {
    if (reply.has_upque()) applyQueue(reply.upque());
    floatMsg(tr("BUILDING_BUY_QUEUE_SECCEED"));
    sendNotification(NOTI_BUILDING_QUEUE_CHANGED);
  });
}

void BuildingProxy::checkAllBuilding() {
  // Built anew from the flags: a building whose finish was refused is still marked as upgrading
  // and so comes back, and the next tick can ask for it again.
  up_buildings_.clear();
  for (auto& [id, building] : building_data_) {
    if (building.cur_is_upgrading) up_buildings_.push_back(&building);
  }
  for (auto& [type, training] : train_items_) {
    if (training.is_upgrading) cur_training_data_ = &training;
  }
}

void BuildingProxy::onPlayerLvChange() {
  const int level = retrievePlayerProxy().playerLevel();
  for (auto& [id, building] : building_data_) {
    // Must come before the fetch, whose reply may already open these buildings and so hide that
    // they were locked.
    if (!building.unlock && building.config_base_info->unlock_lv == level) building.is_new = true;
  }
  reqFetchBuilding();
}

BuildingDataVO* BuildingProxy::reportedBuilding(int id) {
  BuildingDataVO* building = dataBuildingByID(id);
  if (!building) logWarn("[BuildingProxy] The server speaks of the unknown building {}", id);
  return building;
}

void BuildingProxy::onFetch(const pb::building::FetchRsp& reply) {
  applyBuildings(reply.buildinginfo());
  applyTrainings(reply.traininginfo());
  // Fetches repeat, and a second timer would count the time twice.
  if (!timer_.active()) {
    // Set one interval ahead, so the first tick finds about no time passed and takes nothing off
    // the times just received.
    last_tick_stamp_ = scheduler().now() + BUILDING_TICK_INTERVAL;
    timer_ = scheduler().every(*this, BUILDING_TICK_INTERVAL, [this] { onTick(); });
  }
  fetch_succeed_ = true;
  // Also counts for the pause between resyncs in onFinishRefused.
  fetch_building_stamp_ = scheduler().now();
  retrievePlayerProxy().rearmRecovery();
  sendNotification(NOTI_BUILDING_QUEUE_CHANGED);
}

void BuildingProxy::applyBuildings(const pb::building::BuildingInfo& info) {
  // The queue comes first because it decides which builders are unlocked, and watchUpgrade hands
  // them out below. They are all taken back before that, so that each can be assigned afresh.
  if (info.has_upque()) applyQueue(info.upque());
  for (auto& [id, building] : building_data_) building.setWorker(nullptr);
  up_buildings_.clear();
  for (const auto& record : info.buildings()) {
    BuildingDataVO* building = reportedBuilding(record.id());
    if (!building) continue;
    building->initialize(stateOf(record));
    if (building->cur_is_upgrading) watchUpgrade(*building);
  }
  sendNotification(NOTI_BUILDING_INFO_CHANGED, {});
}

void BuildingProxy::applyQueue(const pb::building::UpQue& queue) {
  up_queue_ = {.cur_num = queue.curliveupque(),
               .max_num = queue.curmaxupque(),
               .is_diamond_up = queue.flagusedmoneyup() == 1,
               .is_first_up = queue.flagfirstpayup() == 1};
  // Builder indexes start at 1: with a maximum of 2, builders 1 and 2 are open and 3 is locked.
  for (BuildingWorkerData& worker : workers_) worker.unlock = worker.index <= up_queue_.max_num;
}

void BuildingProxy::onUpgradeStarted(const pb::building::UpStartRsp& reply) {
  if (reply.has_upque()) applyQueue(reply.upque());
  if (BuildingDataVO* building = reportedBuilding(reply.id())) {
    building->cur_is_upgrading = true;
    building->began_upgrade_time = reply.upstarttime();
    // A negative time becomes 0, which makes the next tick ask for the finish if that is enabled.
    building->upgrade_remain_time = std::max(reply.cdtime(), 0);
    building->refresh_time = floorToInt(scheduler().now());
    watchUpgrade(*building);
    sendNotification(NOTI_BUILDING_INFO_CHANGED, {{reply.id()}});
    soundManager().playEffect("building_begin.mp3");
    // Filed under the building's id, by which stopUpgrade removes it. An upgrade of 120 s gives
    // its notice after 125 s.
    utils::addLocalNotification(reply.id(), tr("NOTIFICATION_TITLE"),
                                tr("NOTIFICATION_BUILDING_COMPLETE", building->config_base_info->name),
                                reply.cdtime() + NOTIFICATION_LAG);
  }
  sendNotification(NOTI_BUILDING_QUEUE_CHANGED);
}

void BuildingProxy::onUpgradeFinished(const pb::building::UpDoneRsp& reply, bool with_tip) {
  if (reply.has_upque()) applyQueue(reply.upque());
  if (BuildingDataVO* building = reportedBuilding(reply.id())) {
    if (!reply.has_newlv()) logWarn("[BuildingProxy] Building {} is finished without a level", reply.id());
    // A reply without a level still ends the upgrade, but the building keeps the level it had.
    finishUpgrade(*building, reply.has_newlv() ? reply.newlv() : building->cur_level);
    if (with_tip) popBuilidngTips(tr("BUILDING_UPGRAND_FINISH", reply.newlv(), building->config_base_info->name));
  }
  sendNotification(NOTI_BUILDING_QUEUE_CHANGED);
}

void BuildingProxy::finishUpgrade(BuildingDataVO& building, int new_level) {
  const int id = building.building_id;
  stopUpgrade(building);
  building.cur_level = new_level;
  building.is_need_play_up = true;
  // Level 1 means that the building has just been built, so its production begins now and not at
  // some earlier moment.
  if (new_level == 1) building.pro_time = floorToInt(scheduler().now());
  if (id == BUILDING_STORAGE_ID) retrievePlayerProxy().rearmRecovery();
  sendNotification(NOTI_BUILDING_INFO_CHANGED, {{id}});
  sendNotification(NOTI_BUILDING_UPGRADE_FINISH, id);
  // Only the castle's level opens other buildings.
  if (id != BUILDING_CASTLE_ID) return;

  const std::vector<int> unlocked = listBuildingByUnlockLv(new_level);
  // The ids were read from this same map, so at() finds them.
  for (const int other : unlocked) building_data_.at(other).unlock = true;
  if (!unlocked.empty()) sendNotification(NOTI_BUILDING_INFO_CHANGED, {unlocked});
}

// Can be called again for a building already watched: it keeps its builder and gets no second
// entry, which would count its time down twice in a tick. If no builder is free it is watched
// without one.
void BuildingProxy::watchUpgrade(BuildingDataVO& building) {
  if (!building.worker) building.setWorker(getFreeWorker());
  building.updateProgress();
  if (std::ranges::count(up_buildings_, &building) == 0) up_buildings_.push_back(&building);
}

// Frees the builder and drops the phone's notice, for a cancelled upgrade as well as a finished
// one; otherwise the notice would announce an upgrade that is no longer running.
void BuildingProxy::stopUpgrade(BuildingDataVO& building) {
  building.cur_is_upgrading = false;
  building.began_upgrade_time = -1;
  building.setWorker(nullptr);
  std::erase(up_buildings_, &building);
  utils::removeLocalNotification(building.building_id);
}

// The two clocks disagree, so the server is asked what is left: seldom, since its answer may lead here again.
void BuildingProxy::onFinishRefused(int result) {
  if (result == NO_REPLY) return;
  showErrorInfo(result);
  // A refusal within 10 s of the last fetch only shows the error. The building then stays
  // unwatched until a later fetch or checkAllBuilding takes it up again.
  if (!fetch_building_stamp_ || scheduler().now() - *fetch_building_stamp_ > SECONDS_BETWEEN_RESYNCS) {
    // Stamped before the reply arrives, so that further refusals in the meantime do not send more
    // fetches.
    fetch_building_stamp_ = scheduler().now();
    reqFetchBuilding();
  }
}

void BuildingProxy::popBuilidngTips(const std::string& text) {
  UIManagerProxy& screens = retrieveUIManagerProxy();
  if (inFightOrLoading()) {
    // The function has to remove itself, but its id is known only once it is registered; the
    // shared integer carries the id into it.
    const auto callback_id = std::make_shared<int>();
    *callback_id = screens.addSceneChangeEventCallFunc(*this, [text, callback_id] {
      // Leaving a fight can lead to a loading scene first, so the tip stays registered until a
      // scene that is neither.
      if (inFightOrLoading()) return;
      floatMsg(text);
      retrieveUIManagerProxy().removeSceneChangeEventCallFunc(*callback_id);
    });
  } else if (!screens.isCurHomeScene() || screens.hasLayer()) {
    floatMsg(text);  // In the open town the building itself shows it.
  }
}

// By the clock and not by the interval, so that time in the background counts.
void BuildingProxy::onTick() {
  const double now = scheduler().now();
  // Not below 0, as the stamp may lie slightly ahead after a fetch.
  const double dt = std::max(0.0, now - std::exchange(last_tick_stamp_, now));
  // The list is emptied first and those still running are put back, so the loop does not walk a
  // vector that is being changed.
  for (BuildingDataVO* building : std::exchange(up_buildings_, {})) {
    // Tested before the countdown, so a building that reaches 0 in this tick is asked for in the
    // next. While finishing is switched off it stays in the list and waits.
    if (building->upgrade_remain_time <= 0 && auto_up_enabled_) {
      reqFinishUpgrade(building->building_id);
    } else {
      building->onTick(dt);
      up_buildings_.push_back(building);
    }
  }
  tickTraining(dt);
}

}  // namespace tarvo
