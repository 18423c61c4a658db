/*
 * Joins the goods offered by the server with the exchanges left and the user's saved reminder
 * switches, and keeps the result as rows. Fetching, buying, a change of diamonds and a changed
 * switch all lead to checkCanRemind, which works out the activity's mark from those rows. The mark
 * itself lives in the activity's record in the activity proxy, and is written only when it
 * differs. Purchases are counted down on the local rows without another fetch.
 */
#include "models/activity/time_exchange_proxy.h"

#include <algorithm>
#include <map>

#include "base/lookup.h"
#include "config/constants.h"
#include "frame/request.h"
#include "frame/user_default_proxy.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

// Row 12 is kept under "goods_12". Reading and saving share this form, so changing it would orphan
// the switches already stored.
std::string switchKey(int id) { return "goods_" + std::to_string(id); }

// Null when the activity has no record; each caller tests for that.
const ActivityInfoVO* record() { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_TIME_EXCHANGE); }

}  // namespace

void ActivityTimeExchangeProxy::tryFetchData() {
  const ActivityInfoVO* info = record();
  // Once the data is in, this does nothing more; a later refresh has to go through reqFetchData.
  if (info && info->open && !data_ready_) reqFetchData(false);
}

void ActivityTimeExchangeProxy::reqFetchData(bool show) {
  request(*this, pb::CSActivityCmd_CarnivalLimitedFetch)
      .quietly(!show)
      .send([this, show](const pb::activity::CarnivalLimitedFetchRsp& reply) { onFetchData(reply, show); });
}

void ActivityTimeExchangeProxy::onFetchData(const pb::activity::CarnivalLimitedFetchRsp& reply, bool show) {
  // The exchanges left come apart from the goods, so they are keyed by row id first. A row the
  // server does not list there has its full allowance: with a limit of 5 and no entry, 5 are left.
  std::map<int, int> left;
  for (const auto& entry : reply.limitedbuylist().list()) left[entry.id()] = entry.lefttimes();
  const UserDefaultProxy::Switches switches =
      retrieveUserDefaultProxy().getUserSwitches(std::string(REMIND_USER_DATA_KEY));
  data_.clear();
  for (const auto& row : reply.limitedtab().rows()) {
    data_.push_back({.id = row.id(),
                     .goods_id = row.goods_id(),
                     .number = row.number(),
                     .price_old = row.price_old(),
                     .price_new = row.price_new(),
                     .discount = row.discount(),
                     .count_ltd = row.count_ltd(),
                     .remain_times = lookupOr(left, row.id(), row.count_ltd()),
                     .remind_enabled = lookupOr(switches, switchKey(row.id()), false)});
  }
  data_ready_ = true;
  // Comes after the rows are filled, as the mark is computed from them, and before the page is
  // shown.
  checkCanRemind();
  if (show) sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_TIME_EXCHANGE);
}

Verdict ActivityTimeExchangeProxy::reqBuy(int id) {
  const ActivityInfoVO* info = record();
  // A missing record is refused in the same way as an activity that has ended.
  if (!info || info->timeRemain() <= 0) return refuse("ACTIVITY_HAVE_FINISHED");
  // What is left and what it costs are the server's to judge; the page sends a player short of diamonds to the store.
  auto buy = request(*this, pb::CSActivityCmd_CarnivalLimitedBuy);
  buy->set_id(id);
  buy.send([this](const pb::activity::CarnivalLimitedBuyRsp& reply) {
    // Looked up again by the reply's id, because a fetch may have replaced the rows since the
    // request was sent.
    const auto row = std::ranges::find(data_, reply.id(), &TimeExchangeRow::id);
    if (row != data_.end()) {
      --row->remain_times;
      utils::showGainItemsLayer({BagItemVO(row->goods_id, row->number)});
    }
    sendNotification(NOTI_ACTIVITY_TIME_EXCHANGE_CHANGE, reply.id());
    // The purchase may have used up the last exchange of a reminded row, in which case the mark
    // can go out.
    checkCanRemind();
  });
  return ALLOWED;
}

const TimeExchangeRow* ActivityTimeExchangeProxy::dataByID(int id) const {
  const auto row = std::ranges::find(data_, id, &TimeExchangeRow::id);
  return row == data_.end() ? nullptr : &*row;
}

// With rows 1 to 5 in order, 2 and 4 reminded and 5 spent, the result is 2, 4, 3, 1, 5. A spent
// row goes last even when it is reminded. The pointers are good until the next fetch clears the
// rows.
std::vector<const TimeExchangeRow*> ActivityTimeExchangeProxy::listData() const {
  std::vector<const TimeExchangeRow*> reminded;
  std::vector<const TimeExchangeRow*> others;
  std::vector<const TimeExchangeRow*> spent;
  for (const TimeExchangeRow& row : data_) {
    if (!row.isCanExchange()) {
      spent.push_back(&row);
    } else {
      (row.remind_enabled ? reminded : others).push_back(&row);
    }
  }
  reminded.insert(reminded.end(), others.rbegin(), others.rend());
  reminded.insert(reminded.end(), spent.begin(), spent.end());
  return reminded;
}

bool ActivityTimeExchangeProxy::setRemindEnabled(int id, bool on) {
  const auto row = std::ranges::find(data_, id, &TimeExchangeRow::id);
  if (row == data_.end()) return false;
  // The row has its own copy of the switch, which the listing and the mark read, so it is set
  // along with the stored one.
  row->remind_enabled = on;
  UserDefaultProxy& settings = retrieveUserDefaultProxy();
  UserDefaultProxy::Switches switches = settings.getUserSwitches(std::string(REMIND_USER_DATA_KEY));
  // A switch never saved defaults to the opposite of the wanted value, so a first "off" is stored
  // too. getRemindEnabled can then tell it from a row the user never set.
  if (lookupOr(switches, switchKey(id), !on) != on) {
    switches[switchKey(id)] = on;
    settings.saveUserSwitches(std::string(REMIND_USER_DATA_KEY), switches);
    checkCanRemind();
  }
  return true;
}

std::optional<bool> ActivityTimeExchangeProxy::getRemindEnabled(int id) const {
  const UserDefaultProxy::Switches switches =
      retrieveUserDefaultProxy().getUserSwitches(std::string(REMIND_USER_DATA_KEY));
  const bool* found = lookup(switches, switchKey(id));
  return found ? std::optional(*found) : std::nullopt;
}

void ActivityTimeExchangeProxy::checkCanRemind() {
  const int diamonds = retrievePlayerProxy().playerDiamond();
  const bool red = std::ranges::any_of(data_, [diamonds](const TimeExchangeRow& row) {
    // The price may equal what the player has: 100 diamonds light a row that costs 100.
    return row.remind_enabled && row.isCanExchange() && row.price_new <= diamonds;
  });
  const ActivityInfoVO* info = record();
  // Stopping when the mark is unchanged spares listeners a notice at every change of diamonds.
  if (!info || info->red == red) return;
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_TIME_EXCHANGE, red);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_TIME_EXCHANGE);
}

}  // namespace tarvo
