/*
 * Fetches the income waiting for the player, collects one kind at a time and keeps the hourly
 * output for a short while. Requests go to the server and their replies end in notifications,
 * which the views listen for. One table of income kinds drives both the marks for pending income
 * and the collection effects, so a new kind needs a row there to be seen by either.
 */
#include "models/building/income_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "frame/sound_manager.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"
#include "proto/income.h"

namespace tarvo {
namespace {

constexpr double HOURLY_OUTPUT_FRESH_SECONDS = 5;

struct IncomeKind {
  int item_id;
  // Key of the config parameter that holds the smallest amount worth marking.
  int threshold_param;
  // Null for kinds that are collected without a sound.
  const char* sound = nullptr;
};

// In the order in which they fly from the collection point.
constexpr IncomeKind INCOME_KINDS[] = {
    {ITEM_ID_GOLD, Param::HARVEST_MARK_GOLD, "impact_gold.mp3"},
    {ITEM_ID_WOOD, Param::HARVEST_MARK_WOOD, "impact_wood.mp3"},
    {ITEM_ID_CRYSTAL, Param::HARVEST_MARK_CRYSTAL},
    {ITEM_ID_DIAMOND, Param::HARVEST_MARK_DIAMOND},
    {ITEM_ID_TREASURE_STORE, Param::HARVEST_MARK_TREASURE_STORE},
    {ITEM_ID_IRON, Param::HARVEST_MARK_IRON},
    {ITEM_ID_FOOD, Param::HARVEST_MARK_FOOD},
};

void announceCollected(const pb::income::ItemsRsp& reply) {
  const ItemList items = utils::unpackItemList(reply.iteminfolist());
  std::vector<CollectedIncome> collected;
  // Walking the table rather than the reply fixes the order, and items outside the table are
  // ignored.
  for (const IncomeKind& kind : INCOME_KINDS) {
    const int count = utils::getItemCountById(items, kind.item_id).value_or(0);
    if (count <= 0) continue;
    collected.push_back({kind.item_id, count});
    if (kind.sound) soundManager().playEffect(kind.sound);
  }
  sendNotification(NOTI_HOME_FETCH_ANIM, collected);
}

}  // namespace

void IncomeProxy::reqIncomeInfo() {
  request(*this, pb::CSIncomeCmd_Fetch).quietly().send([this](const pb::income::ItemsRsp& reply) {
    income_data_ = utils::unpackItemList(reply.iteminfolist());
    announcePending();
  });
}

void IncomeProxy::announcePending() const {
  IncomeMask mask;
  for (const IncomeKind& kind : INCOME_KINDS) {
    const int pending = utils::getItemCountById(income_data_, kind.item_id).value_or(0);
    // The mark is inclusive: with a threshold of 100, 99 pending stays false and 100 turns true.
    // An item that is absent counts as 0.
    mask[kind.item_id] = pending >= configReader().param(kind.threshold_param);
  }
  if (std::ranges::any_of(mask, &IncomeMask::value_type::second)) sendNotification(NOTI_HOME_UPDATE_RES, mask);
}

// True means only that the request was sent; the items are announced when the reply comes.
bool IncomeProxy::reqGetIncome(int item_id) {
  const BuildingProxy& town = retrieveBuildingProxy();
  if (town.checkStorageIsFullByItemID(item_id)) {
    const BuildingDataVO* storage = town.dataBuildingByID(BUILDING_STORAGE_ID);
    // The text suggests an upgrade while the storage can still grow, and otherwise just says that
    // it is full.
    floatMsg(tr(storage && !storage->isMaxLevel() ? "BUILDING_STORAGE_NEED_UPGRADE" : "BUILDING_STORAGE_FULL"));
    return false;
  }
  auto collect = request(*this, pb::CSIncomeCmd_GetRsc);
  collect->set_type(item_id);
  collect.send(&announceCollected);
  return true;
}

void IncomeProxy::reqGetHourRsc() {
  // An answer stamped at second 100 serves calls up to just before 105. Before the first answer
  // the stamp is empty, so a request is made.
  if (time_stamp_stuff_ && scheduler().now() - *time_stamp_stuff_ < HOURLY_OUTPUT_FRESH_SECONDS) {
    return sendNotification(NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY);
  }
  request(*this, pb::CSIncomeCmd_GetHourRsc).send([this](const pb::income::ItemsRsp& reply) {
    hour_stuff_data_ = utils::unpackItemList(reply.iteminfolist());
    time_stamp_stuff_ = scheduler().now();
    sendNotification(NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY);
  });
}

}  // namespace tarvo
