/*
 * Keeps the daily recharge's days, tiers and claim states as the last fetch gave them, and sends
 * the claims for both kinds of award. A fetch works in two steps: onFetch() rebuilds the days and
 * the tiers without items, then, after the drop lookup, fillDrops() puts the items in and tell()
 * spreads the news. A claim changes the held state when its reply comes, and tellRed() then sets
 * the activity's red mark anew.
 */
#include "models/activity/recharge_day_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/lookup.h"
#include "config/constants.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/bag_item.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/flows/fetch_then_open.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

using pb::activity::CSActivityDailyRechargeAwardType_Cumulate;
using pb::activity::CSActivityDailyRechargeAwardType_Daily;

const ActivityInfoVO* record() { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_RECHARGE_DAY); }

using daily_recharge::tierState;

// A drop that the server's answer left out is shown as the client's own table has it.
ItemList dropItems(int drop_id) {
  const ItemList* items = retrieveDropProxy().getDropItemsByDropId(drop_id);
  return items ? *items : utils::getItemListByDropID(drop_id);
}

}  // namespace

namespace daily_recharge {

TierState tierState(int wire) {
  return wire == 1 ? TierState::CLAIMABLE : wire == 2 ? TierState::CLAIMED : TierState::NOT_REACHED;
}

// Has no fallback, unlike the function of the same name above: a drop the proxy lacks gives an
// empty list. The class's methods below call the one above.
ItemList dropItems(int drop_id) {
  const ItemList* items = retrieveDropProxy().getDropItemsByDropId(drop_id);
  return items ? *items : ItemList{};
}

std::optional<int> todayOf(std::optional<TimeStamp> end) {
  if (!end) return std::nullopt;
  // Whole days left count back from the seventh: 6.5 days left give 7 - 6 = day 1, ten hours left
  // give 7 - 0 = day 7. An end already past counts as nothing left, so day 7; the clamp lifts 7 or
  // more days left to day 1.
  const TimeStamp left = std::max<TimeStamp>(*end - serverNow(), 0);
  return std::clamp(DAYS - static_cast<int>(left / SECONDS_PER_DAY), 1, DAYS);
}

}  // namespace daily_recharge

std::optional<TimeStamp> ActivityRechargeDayProxy::endTime() const {
  return record() ? record()->endTime() : std::nullopt;
}

const RechargeDay* ActivityRechargeDayProxy::getTodayConfig() const {
  const std::optional<int> today = getTodayIndex();
  return today ? lookup(days_, *today) : nullptr;
}

ItemList ActivityRechargeDayProxy::getTodayAwardDropItemList() const {
  const RechargeDay* today = getTodayConfig();
  return today ? dropItems(today->day_drop) : ItemList{};
}

bool ActivityRechargeDayProxy::isAnyAwardCanGet() const {
  return today_state_ == TierState::CLAIMABLE || tiers_.hasClaimable();
}

bool ActivityRechargeDayProxy::isFlashTier(int position) const {
  const RechargeDay* day = lookup(days_, lookupOr(tier_days_, position, 0));
  return day && day->flash;
}

// Does nothing once tell() has set data_sync_ready_, so repeated calls cost no further request
// after the first full fetch.
void ActivityRechargeDayProxy::tryFetchData() {
  const ActivityInfoVO* info = record();
  if (info && !data_sync_ready_ && !info->is_outdate && info->open) fetchData(false, false);
}

void ActivityRechargeDayProxy::fetchData(bool show, bool with_time) {
  const ActivityInfoVO* info = record();
  if (!info || info->timeRemain() <= 0) return;
  FetchThenOpen flow(*this, show ? Showing::OPEN : Showing::QUIET);
  if (with_time) flow.syncClock();
  // The drop ids are handed over as a function because onFetch() fills drop_ids_ from the reply; a
  // copy taken here would hold those of the fetch before.
  flow.fetch(request(*this, pb::CSActivityCmd_DailyRechargeFetch),
             [this](const pb::activity::DailyRechargeFetchRsp& reply) { onFetch(reply); })
      .lookUpDrops([this] { return drop_ids_; })
      .then([this, show] {
        fillDrops();
        tell(show);
      })
      .start();
}

void ActivityRechargeDayProxy::onFetch(const pb::activity::DailyRechargeFetchRsp& reply) {
  today_state_ = tierState(reply.dailyawardmark());
  today_ = daily_recharge::todayOf(endTime());
  days_.clear();
  drop_ids_.clear();
  for (const auto& row : reply.table().rows()) {
    // A drop named by several rows is asked for once, and 0 or less means that the row has none.
    for (const int drop : {row.day_drop(), row.data_drop()}) {
      if (drop > 0 && std::ranges::find(drop_ids_, drop) == drop_ids_.end()) drop_ids_.push_back(drop);
    }
    // Row 13 becomes day 3. Of two rows with the same last digit the later one replaces the
    // earlier.
    days_[row.id() % 10] = {.day = row.id() % 10,
                            .picture_type = row.picture_type(),
                            .picture_id = row.has_picture_id() ? row.picture_id() : daily_recharge::DEFAULT_PICTURE,
                            .day_drop = row.day_drop(),
                            .data_drop = row.data_drop(),
                            .flash = row.flash_item() == 1,
                            .describe = row.activity_describe()};
  }
  tiers_.clear();
  tier_days_.clear();
  // The days from the first, to the first missing one.
  for (int day = 1, position = 1; const RechargeDay *row = lookup(days_, day); ++day) {
    // A day without a tier uses up no position: if days 2 and 5 alone carry one, tier 1 maps to
    // day 2 and tier 2 to day 5.
    if (row->data_drop <= 0) continue;
    tiers_.add({.id = position, .number = position, .target = position, .items = {}});
    tier_days_[position++] = day;
  }
  tiers_.applyTwoBit(reply.cumulaterecharawardmark());
  // Claimed tiers count as well as claimable ones, so claiming does not lower the number. The
  // states must be applied before this count.
  cumu_recharge_count_ = static_cast<int>(
      std::ranges::count_if(tiers_.all(), [](const RewardTier& tier) { return tier.state != TierState::NOT_REACHED; }));
}

void ActivityRechargeDayProxy::fillDrops() {
  RewardTiers filled;
  for (RewardTier tier : tiers_.all()) {
    // The lookup cannot come back null: onFetch() fills tier_days_ from the very days in days_.
    // Whoever changes one map must keep the other in step.
    tier.items = dropItems(lookup(days_, tier_days_.at(tier.id))->data_drop);
    filled.add(std::move(tier));
  }
  tiers_ = std::move(filled);
}

void ActivityRechargeDayProxy::tellRed() {
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_RECHARGE_DAY, isAnyAwardCanGet(), true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_RECHARGE_DAY);
}

void ActivityRechargeDayProxy::tell(bool show) {
  sendNotification(NOTI_ACTIVITY_RECHARGE_DAY_FETCH_DATA);
  tellRed();
  data_sync_ready_ = true;
  if (show) sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_RECHARGE_DAY);
}

Verdict ActivityRechargeDayProxy::reqTodayAward() {
  if (Verdict verdict = canClaimTier(today_state_); !verdict) return verdict;
  auto claim = request(*this, pb::CSActivityCmd_DailyRechargeAward);
  claim->set_type(CSActivityDailyRechargeAwardType_Daily);
  // The items are taken when the claim is sent, so a fetch that arrives before the reply cannot
  // change what is shown as gained.
  claim.send([this, items = getTodayAwardDropItemList()](const pb::activity::DailyRechargeAwardRsp& reply) {
    if (reply.type() != CSActivityDailyRechargeAwardType_Daily)
      logWarn("[RechargeDay] today's claim was answered as of the type {}", static_cast<int>(reply.type()));
    today_state_ = TierState::CLAIMED;
    // The red flag follows at once: nothing else is left to claim today, perhaps.
    tellRed();
    sendNotification(NOTI_ACTIVITY_RECHARGE_DAY_GOT_AWARD);
    utils::showGainItemsLayer(items);
  });
  // Tells that the claim was sent, not that it was paid; today_state_ changes in the reply above.
  return ALLOWED;
}

Verdict ActivityRechargeDayProxy::reqCumuAward(int position) {
  auto claim = request(*this, pb::CSActivityCmd_DailyRechargeAward);
  claim->set_type(CSActivityDailyRechargeAwardType_Cumulate);
  // The server is given the tier's position, not the day in tier_days_.
  claim->set_daily(position);
  const RewardTier* tier = tiers_.find(position);
  return tiers_.claim(
      position, std::move(claim),
      [position, items = tier ? tier->items : ItemList{}](const pb::activity::DailyRechargeAwardRsp& reply) {
        if (reply.daily() != position)
          logWarn("[RechargeDay] the claim of {} was answered for {}", position, reply.daily());
        return items;
      },
      [this](bool) {
        tellRed();
        sendNotification(NOTI_ACTIVITY_RECHARGE_DAY_GOT_CUMU_AWARD);
      },
      RewardTiers::Shown::AFTER_NEWS);
}

}  // namespace tarvo
