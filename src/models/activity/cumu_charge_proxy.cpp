#include "models/activity/cumu_charge_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/lookup.h"
#include "config/constants.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/drop_proxy.h"
#include "models/flows/fetch_then_open.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr int CYCLE_STRIDE = 1000;

bool runs(const ActivityInfoVO* record) { return record && record->open && !record->is_outdate; }

}  // namespace

std::optional<TimeStamp> ActivityCumuChargeProxy::endTime() const {
  const ActivityInfoVO* record = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CHARGE);
  return record ? record->endTime() : std::nullopt;
}

void ActivityCumuChargeProxy::tryFetchData() {
  if (!data_sync_ready_ && runs(retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CHARGE))) {
    fetchData(false, false);
  }
}

void ActivityCumuChargeProxy::fetchData(bool show, bool with_time) {
  const ActivityInfoVO* record = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CHARGE);
  if (!record || record->timeRemain() <= 0) return;
  FetchThenOpen flow(*this, show ? Showing::OPEN : Showing::QUIET);
  if (with_time) flow.syncClock();
  flow.fetch(request(*this, pb::CSActivityCmd_CumulateRechargeFetch),
             [this](const pb::activity::CumulateRechargeFetchRsp& reply) { onFetch(reply); })
      .lookUpDrops([this] { return drop_ids_; })
      .then([this, show] {
        fillDrops();
        tell(show);
      })
      .start();
}

void ActivityCumuChargeProxy::onFetch(const pb::activity::CumulateRechargeFetchRsp& reply) {
  diamond_count_ = reply.diamonnum();
  display_unit_id_ = 0;
  tiers_.clear();
  drops_.clear();
  drop_ids_.clear();
  std::map<int, const pb::activity::CumulateRechargeRow*> present;
  for (const auto& row : reply.rechargetabinfo().rows()) {
    // The drops and the unit come from every row, whatever its cycle.
    if (display_unit_id_ == 0 && row.show_unit_id() > 0) display_unit_id_ = row.show_unit_id();
    if (row.drop_id() > 0 && std::ranges::find(drop_ids_, row.drop_id()) == drop_ids_.end()) {
      drop_ids_.push_back(row.drop_id());
    }
    if (row.id() / CYCLE_STRIDE == reply.curcycle()) present[row.id() % CYCLE_STRIDE] = &row;
  }
  // The masks count tiers from 1 without a gap: a row after a gap has no state and is left out.
  for (int index = 1; const auto* row = lookupOr(present, index, nullptr); ++index) {
    if (row->recharge_diamond() <= 0 || row->drop_id() <= 0) {
      logWarn("[CumuCharge] the tier {} has no target or drop; the tiers end before it", row->id());
      break;
    }
    tiers_.add({.id = index, .number = index, .target = row->recharge_diamond(), .items = {}});
    drops_.emplace_back(index, row->drop_id());
  }
  if (present.size() > tiers_.all().size()) logWarn("[CumuCharge] tiers after a gap are left out");
  tiers_.applyTwoBit(reply.cumulaterecharawardmark());
}

void ActivityCumuChargeProxy::fillDrops() {
  const DropIdProxy& drops = retrieveDropProxy();
  RewardTiers filled;
  for (const RewardTier& tier : tiers_.all()) {
    RewardTier copy = tier;
    const auto drop = std::ranges::find(drops_, tier.id, &std::pair<int, int>::first);
    if (const ItemList* items = drop == drops_.end() ? nullptr : drops.getDropItemsByDropId(drop->second)) {
      copy.items = *items;
    }
    filled.add(std::move(copy));
  }
  tiers_ = std::move(filled);
}

void ActivityCumuChargeProxy::tell(bool show) {
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_CUMU_CHARGE, isAnyAwardCanGet(), true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_CUMU_CHARGE);
  sendNotification(NOTI_ACTIVITY_CUMU_CHARGE_FETCH_DATA);
  data_sync_ready_ = true;
  if (show) sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_CUMU_CHARGE);
}

std::vector<const RewardTier*> ActivityCumuChargeProxy::getOrderAwardList() const {
  std::vector<const RewardTier*> ordered;
  for (const TierState state : {TierState::CLAIMABLE, TierState::NOT_REACHED, TierState::CLAIMED}) {
    for (const RewardTier& tier : tiers_.all()) {
      if (tier.state == state) ordered.push_back(&tier);
    }
  }
  return ordered;
}

Verdict ActivityCumuChargeProxy::reqAward(int award_id) {
  auto claim = request(*this, pb::CSActivityCmd_CumulateRechargeAward);
  claim->set_index(award_id);
  const RewardTier* tier = tiers_.find(award_id);
  ItemList items = tier ? tier->items : ItemList{};
  return tiers_.claim(
      award_id, std::move(claim),
      [award_id, items](const pb::activity::CumulateRechargeAwardRsp& reply) {
        if (reply.index() != award_id)
          logWarn("[CumuCharge] the claim of {} was answered for {}", award_id, reply.index());
        return items;
      },
      [this](bool) {
        retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_CUMU_CHARGE, isAnyAwardCanGet(), true);
        sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_CUMU_CHARGE);
        sendNotification(NOTI_ACTIVITY_CUMU_CHARGE_GOT_AWARD);
      },
      RewardTiers::Shown::AFTER_NEWS);
}

}  // namespace tarvo
