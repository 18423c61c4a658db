/*
 * Turns the server's table of days and its claim marks into today's award and a chain of tiers for
 * days recharged, and keeps the activity's red dot in step with them. A fetch runs in a fixed
 * order: onFetchData stores rows, tiers and states, the drops they name are looked up, fillDrops
 * puts the items in, and only then are listeners told. Claims go to the server unchecked, and
 * their replies change the stored states without a new fetch. The day used by the getters is the
 * one of the last fetch, not of the clock.
 */
#include "models/activity/new_recharge_day_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/lookup.h"
#include "config/constants.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/flows/fetch_then_open.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

using pb::activity::CSActivityDailyRechargeAwardType_Cumulate;
using pb::activity::CSActivityDailyRechargeAwardType_Daily;

constexpr int DAY_STRIDE = 1000;  // a row's id is 1000 * its set + its day

// Null while ActivityProxy has no record of this activity, so each use has to test it.
const ActivityInfoVO* record() { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_RECHARGE_DAY_NEW); }

using daily_recharge::dropItems;
using daily_recharge::tierState;

}  // namespace

std::optional<TimeStamp> NewDailyRechargeProxy::endTime() const {
  return record() ? record()->endTime() : std::nullopt;
}

TimeStamp NewDailyRechargeProxy::getRemianTime() const { return record() ? record()->timeRemain() : 0; }

// Null before the first fetch, while the day is unknown, and when the table has no row for the
// day. The getters below then fall back to an empty text and the default picture.
const NewRechargeDay* NewDailyRechargeProxy::getTodayConfig() const {
  const std::optional<int> today = getTodayIndex();
  return today ? lookup(configs_, *today) : nullptr;
}

std::string NewDailyRechargeProxy::getTodayDescript() const {
  const NewRechargeDay* today = getTodayConfig();
  return today ? today->describe : std::string{};
}

int NewDailyRechargeProxy::getTodayPictureID() const {
  const NewRechargeDay* today = getTodayConfig();
  return today ? today->picture_id : daily_recharge::DEFAULT_PICTURE;
}

bool NewDailyRechargeProxy::isAnyAwardCanGet() const {
  return today_state_ == TierState::CLAIMABLE || tiers_.hasClaimable();
}

bool NewDailyRechargeProxy::isFlashTier(int day) const {
  const NewRechargeDay* row = lookup(configs_, day);
  return row && row->flash;
}

// Quiet or shown, the fetch does the same work; the flag chooses how the flow shows itself and
// which notification ends it.
void NewDailyRechargeProxy::reqFetchData(bool show) {
  FetchThenOpen flow(*this, show ? Showing::OPEN : Showing::QUIET);
  flow.fetch(request(*this, pb::CSActivityCmd_NewDailyRechargeFetch),
             [this](const pb::activity::NewDailyRechargeFetchRsp& reply) { onFetchData(reply); })
      .lookUpDrops([this] { return dropsToShow(); })
      .then([this, show] {
        // Must precede the notifications: until it runs, the tiers and today's award have no items
        // to draw.
        fillDrops();
        if (show) {
          sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_RECHARGE_DAY_NEW);
        } else {
          sendNotification(NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE);
        }
      })
      .start();
}

void NewDailyRechargeProxy::onFetchData(const pb::activity::NewDailyRechargeFetchRsp& reply) {
  configs_.clear();
  for (const auto& row : reply.table().rows()) {
    if (row.id() <= 0) continue;
    // Row 3005 is day 5 of set 3. The set is dropped from the key, so 1005 and 2005 would share
    // day 5.
    const int day = row.id() % DAY_STRIDE;
    if (configs_.contains(day)) logWarn("[NewRechargeDay] two rows for day {}; the later one is kept", day);
    NewRechargeDay& kept = configs_[day];
    // Clears what an earlier row of the same day may have left.
    kept = {};
    kept.day = day;
    kept.id = row.id();
    kept.picture_type = row.picture_type();
    kept.picture_id = row.has_picture_id() ? row.picture_id() : daily_recharge::DEFAULT_PICTURE;
    kept.day_drop = row.day_drop();
    kept.data_drop = row.data_drop();
    kept.flash = row.flash_item() == 1;
    kept.describe = row.activity_describe();
    kept.diamond = row.diamond();
  }
  // Every day with a drop has its tier, but the mark's fields count the days in a row from the first: a tier past the
  // first day without one takes no state and counts for nothing.
  tiers_.clear();
  // The map yields the days in ascending order. The items stay empty until fillDrops, as their
  // drops may not be known yet.
  for (const auto& [day, row] : configs_) {
    if (row.data_drop > 0) tiers_.add({.id = day, .number = day, .target = day, .items = {}});
  }
  // Has to follow the loop above, since the states go to tiers that are already there.
  tiers_.applyTwoBit(reply.cumulaterecharawardmark());
  cumu_recharge_count_ = 0;
  int day = 1;
  // Stops at the first day without a tier and leaves that day in the variable. With tiers 1, 2, 3
  // and 5 it stops at 4: if 1 is claimed, 2 claimable and 3 not reached, the count is 2, and tier
  // 5 is set back below.
  for (; const RewardTier* tier = tiers_.find(day); ++day) {
    if (tier->state != TierState::NOT_REACHED) ++cumu_recharge_count_;
  }
  for (const RewardTier& tier : tiers_.all()) {
    if (tier.id > day) tiers_.setState(tier.id, TierState::NOT_REACHED);
  }
  today_state_ = tierState(reply.dailyawardmark());
  today_recharge_num_ = reply.dailydiamond();
  // Drops the items of the previous fetch, which may belong to another day; fillDrops sets the new
  // ones.
  today_items_.clear();
  // The day of the fetched state, kept until the next fetch: the page and its claims name the day the reply told of.
  today_ = daily_recharge::todayOf(endTime());
  // Needs only the states, not the items, so the dot is right before the drops are looked up.
  checkHasRemind();
}

// Compares the whole id as well as the day: 2003 finds nothing when the row kept for day 3 is
// 1003.
const RewardTier* NewDailyRechargeProxy::dataCumuDayAwardByID(int row_id) const {
  const NewRechargeDay* row = lookup(configs_, row_id % DAY_STRIDE);
  return row && row->id == row_id ? tiers_.find(row->day) : nullptr;
}

// Collects each drop once, in order of days, leaving out those of 0 or less. Days with drops 10
// and 0, then 10 and 20, give 10, 20.
std::vector<int> NewDailyRechargeProxy::dropsToShow() const {
  std::vector<int> ids;
  for (const auto& [day, row] : configs_) {
    for (const int drop : {row.day_drop, row.data_drop}) {
      if (drop > 0 && std::ranges::find(ids, drop) == ids.end()) ids.push_back(drop);
    }
  }
  return ids;
}

// Fills copies of the tiers and swaps in the new set. The at() call finds its row because
// onFetchData makes tiers only from days in configs_ and replaces both together.
void NewDailyRechargeProxy::fillDrops() {
  RewardTiers filled;
  for (RewardTier tier : tiers_.all()) {
    tier.items = dropItems(configs_.at(tier.id).data_drop);
    filled.add(std::move(tier));
  }
  tiers_ = std::move(filled);
  const NewRechargeDay* today = getTodayConfig();
  today_items_ = today ? dropItems(today->day_drop) : ItemList{};
}

// Has to run after each change of today's state or the tiers, since the dot is derived from both.
void NewDailyRechargeProxy::checkHasRemind() {
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_RECHARGE_DAY_NEW, isAnyAwardCanGet(), true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_RECHARGE_DAY_NEW);
}

void NewDailyRechargeProxy::reqGetAward(pb::activity::DailyRechargeAwardType type, int daily) {
  auto claim = request(*this, pb::CSActivityCmd_NewDailyRechargeAward);
  claim->set_type(type);
  claim->set_daily(daily);
  claim.send([this](const pb::activity::NewDailyRechargeAwardRsp& reply) { onGetAward(reply); });
}

// Before the first fetch the day is counted from the clock now, and is the last while the activity's times are unknown.
void NewDailyRechargeProxy::reqTodayAward() {
  reqGetAward(CSActivityDailyRechargeAwardType_Daily,
              getTodayIndex().value_or(daily_recharge::todayOf(endTime()).value_or(DAYS)));
}

void NewDailyRechargeProxy::reqCumuAward(int day) { reqGetAward(CSActivityDailyRechargeAwardType_Cumulate, day); }

// The reply names what was claimed; a day without a tier still shows what was given and refreshes the flags.
void NewDailyRechargeProxy::onGetAward(const pb::activity::NewDailyRechargeAwardRsp& reply) {
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  if (reply.type() == CSActivityDailyRechargeAwardType_Daily) {
    today_state_ = TierState::CLAIMED;
  } else if (tiers_.find(reply.daily())) {
    // The count of days recharged needs no change here, because it takes in claimable and claimed
    // tiers alike.
    tiers_.onClaimed(reply.daily());
  }
  sendNotification(NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE);
  checkHasRemind();
}

}  // namespace tarvo
