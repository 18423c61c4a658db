// The building model's produce and storage.
#include "base/calendar.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"
#include "models/player/player_proxy.h"
#include "proto/building.h"

namespace tarvo {
namespace {

// Produce is not offered sooner after a collection, however fast it comes.
constexpr int LEAST_PRODUCTION_SECONDS = 60;

using CapacityColumn = int BuildingLvInfoRow::*;

// Ties an item to the config column that holds its capacity. Null stands for an item without a
// capacity, so callers must test the result before they apply it to a row.
CapacityColumn capacityColumn(int item_id) {
  switch (item_id) {
    case ITEM_ID_GOLD:
      return &BuildingLvInfoRow::gold_capacity;
    case ITEM_ID_WOOD:
      return &BuildingLvInfoRow::wood_capacity;
    case ITEM_ID_FOOD:
      return &BuildingLvInfoRow::food_capacity;
    default:
      return nullptr;
  }
}

}  // namespace

// Production is not stored but worked out from the time since pro_time. At 30 an hour one unit
// takes 120 s, so the answer turns true at 122 whole seconds; at 120 an hour 31 s would be passed
// soon, but the 60 s minimum holds it back. An unknown building or one without output stops before
// the division.
bool BuildingProxy::checkHaveProduct(int building_id) const {
  const BuildingDataVO* building = dataBuildingByID(building_id);
  const double output = building ? building->hourlyOutput() : 0;
  if (output <= 0) return false;
  const double elapsed = std::floor(scheduler().now()) - building->pro_time;
  return elapsed >= LEAST_PRODUCTION_SECONDS && SECONDS_PER_HOUR / output + 1 < elapsed;
}

double BuildingProxy::numberResourceRateByItemID(int item_id) const {
  double rate = 0;
  for (const auto& [id, building] : building_data_) {
    const BuildingLvInfoRow* row = building.currLevelConfig();
    if (row && row->item_id == item_id) rate += building.hourlyOutput();
  }
  return rate;
}

// Empty both for an item without a capacity column and for a storage without a config row at its
// present level.
std::optional<int> BuildingProxy::storageCapacityByItemID(int item_id) const {
  const BuildingDataVO* storage = dataBuildingByID(BUILDING_STORAGE_ID);
  const BuildingLvInfoRow* row = storage ? storage->currLevelConfig() : nullptr;
  const CapacityColumn column = capacityColumn(item_id);
  return row && column ? std::optional(row->*column) : std::nullopt;
}

// An item without a capacity column is never full. One that has a column but no storage row counts
// as capacity 0, hence full.
bool BuildingProxy::checkStorageIsFullByItemID(int item_id) const {
  return capacityColumn(item_id) &&
         retrievePlayerProxy().numberByItemID(item_id) >= storageCapacityByItemID(item_id).value_or(0);
}

// Filling the storage exactly is no overflow: with 1000 of room in total and 900 held, 100 more
// fits and 101 does not.
bool BuildingProxy::tryStorageIsOverflow(int item_id, int amount) const {
  const std::optional<int> capacity = storageCapacityByItemID(item_id);
  return !capacity || *capacity - retrievePlayerProxy().numberByItemID(item_id) < amount;
}

void BuildingProxy::reqGetGetProduct(int building_id) {
  BuildingDataVO* building = dataBuildingByID(building_id);
  if (!building) return;
  setProductionStart(*building, floorToInt(scheduler().now()));

  // A refusal leaves the production restarted until the next fetch says otherwise.
  auto collect = request(*this, pb::CSBuildingCmd_GainStuff);
  collect->set_id(building_id);
  // The callback may keep the pointer because map entries do not move when others are added.
  collect.send([this, building](const pb::building::GainStuffRsp& reply) { onProductCollected(*building, reply); });
}

void BuildingProxy::onProductCollected(BuildingDataVO& building, const pb::building::GainStuffRsp& reply) {
  if (reply.itemnum() > 0) {
    sendNotification(NOTI_BUILDING_GAINSTUFF, {building.building_id, reply.itemid(), reply.itemnum()});
  } else if (reply.isstorefull() == 1) {
    floatMsg(tr("BUILDING_STORAGE_FULL"));
  }
  // What was left behind counts as produced since then.
  const double output = building.hourlyOutput();
  if (reply.remainitemnum() > 0 && output > 0) {
    // Turns the rest back into time: 50 left at 100 an hour is 1800 s, so the start is set half an
    // hour before now and checkHaveProduct counts those units again. The test for output above
    // keeps this from dividing by zero.
    const double seconds = std::floor(reply.remainitemnum() / output * SECONDS_PER_HOUR);
    setProductionStart(building, floorToInt(scheduler().now() - seconds));
  }
}

void BuildingProxy::setProductionStart(BuildingDataVO& building, int moment) {
  building.pro_time = moment;
  sendNotification(NOTI_BUILDING_INFO_CHANGED, {{building.building_id}});
}

}  // namespace tarvo
