#include "models/activity/cumu_consume_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/unit_info_config.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/flows/fetch_then_open.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr int INDEX_STRIDE = 1000;
constexpr OneBitMask MARK{.first_bit = 0};

}  // namespace

void ActivityCumuConsumeProxy::tryFetchData() {
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CONSUME);
  if (info && info->open && !data_ready_) reqFetchData(false, false);
}

void ActivityCumuConsumeProxy::reqFetchData(bool open_layer, bool fetch_drop) {
  FetchThenOpen flow(*this, open_layer ? Showing::OPEN : Showing::QUIET);
  flow.fetch(request(*this, pb::CSActivityCmd_CarnivalDiamondFetch),
             [this](const pb::activity::CarnivalDiamondFetchRsp& reply) {
               onFetchData(reply);
               sendNotification(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE);
             });
  if (fetch_drop) {
    flow.lookUpDrops([this] {
          std::vector<int> ids;
          for (const CumuConsumeTier& tier : data_) {
            if (tier.drop_id > 0 && std::ranges::find(ids, tier.drop_id) == ids.end()) ids.push_back(tier.drop_id);
          }
          return ids;
        })
        .then([this] {
          for (CumuConsumeTier& tier : data_) {
            const ItemList* items = retrieveDropProxy().getDropItemsByDropId(tier.drop_id);
            tier.drop_items = items ? *items : ItemList{};
          }
          sendNotification(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE);
        });
    if (open_layer) flow.open(CUMU_CONSUME_LAYER.with({}));
  }
  flow.start();
}

void ActivityCumuConsumeProxy::onFetchData(const pb::activity::CarnivalDiamondFetchRsp& reply) {
  data_.clear();
  for (const auto& row : reply.carnivaldiamondinfo().cardiamond()) {
    activity_unit_id_ = row.unit_id();
    const int index = row.id() % INDEX_STRIDE;
    TierState state = TierState::NOT_REACHED;
    if (index >= 1 && index <= 32 && MARK.isSet(reply.awardmark(), index)) {
      state = MARK.isSet(reply.haveawardmark(), index) ? TierState::CLAIMED : TierState::CLAIMABLE;
    }
    CumuConsumeTier tier{.id = row.id(),
                         .index = index,
                         .use_diamond = row.use_diamond(),
                         .drop_id = row.drop_id(),
                         .state = state,
                         .value = state == TierState::NOT_REACHED ? reply.diamonnum() : row.use_diamond()};
    const auto place = std::ranges::upper_bound(data_, tier.id, {}, &CumuConsumeTier::id);
    data_.insert(place, std::move(tier));
  }
  cur_cycle_ = reply.curcycle();
  cur_consume_ = reply.diamonnum();
  data_ready_ = true;
}

void ActivityCumuConsumeProxy::reqGetAward(int index) {
  auto claim = request(*this, pb::CSActivityCmd_CarnivalDiamondAward);
  claim->set_index(index);
  claim.send([this](const pb::activity::CarnivalDiamondAwardRsp& reply) {
    for (CumuConsumeTier& tier : data_) {
      if (tier.index == reply.index()) tier.state = TierState::CLAIMED;
    }
    sendNotification(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE);
    utils::showGainItemsLayer(utils::unpackItemList(reply.itemlist()));
  });
}

// Only spending counts, and only once the tiers are known.
void ActivityCumuConsumeProxy::onDiamondChg(int delta) {
  if (delta >= 0 || !data_ready_) return;
  cur_consume_ -= delta;
  bool changed = false;
  for (CumuConsumeTier& tier : data_) {
    if (tier.state != TierState::NOT_REACHED || tier.use_diamond > cur_consume_) continue;
    tier.state = TierState::CLAIMABLE;
    tier.value = cur_consume_;
    changed = true;
  }
  if (changed) sendNotification(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE);
}

std::vector<const CumuConsumeTier*> ActivityCumuConsumeProxy::listCumuConsumeData() const {
  std::vector<const CumuConsumeTier*> open;
  std::vector<const CumuConsumeTier*> claimed;
  for (const CumuConsumeTier& tier : data_) (tier.state == TierState::CLAIMED ? claimed : open).push_back(&tier);
  open.insert(open.end(), claimed.rbegin(), claimed.rend());
  return open;
}

bool ActivityCumuConsumeProxy::checkHasCanGet() const {
  return std::ranges::any_of(data_, [](const CumuConsumeTier& tier) { return tier.state == TierState::CLAIMABLE; });
}

const UnitInfoRow* ActivityCumuConsumeProxy::configActivityUnitInfo() const {
  return activity_unit_id_ > 0 ? configReader().read(UNIT_INFO_CONFIG, activity_unit_id_) : nullptr;
}

}  // namespace tarvo
