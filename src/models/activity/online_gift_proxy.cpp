/*
 * Estimates when the next online gift is due from the server's count of time online and the time
 * passed since that count came, and keeps which gifts of the chain are claimed. The gift table is
 * fetched first and the player's state after it, because the state is read against the table. A
 * claim's reply moves the chain on by itself and restarts the count, with no new fetch. The
 * estimate only drives the display: a claim is sent whatever it says.
 */
#include "models/activity/online_gift_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/lookup.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "models/activity/notifications.h"
#include "models/bag/bag_item.h"
#include "models/bag/chest_routes.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/flows/fetch_then_open.h"
#include "models/player/net_config_proxy.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr std::string_view ONLINE_REWARD = "OnlineReward";

// A missing table, or one that is not an array, gives no gifts. A field that is absent reads as 0,
// so a record without an id is dropped; of two records with one id the later stays.
std::map<int, OnlineGiftRow> giftRows(const NetConfigs& tables) {
  std::map<int, OnlineGiftRow> rows;
  const Json* table = lookup(tables, std::string(ONLINE_REWARD));
  if (!table || !table->is_array()) return rows;
  for (const Json& record : *table) {
    OnlineGiftRow row{.id = jsonMember<int>(record, "id").value_or(0),
                      .need_time = jsonMember<int>(record, "need_time").value_or(0),
                      .drop_id = jsonMember<int>(record, "drop_id").value_or(0)};
    if (row.id > 0) rows[row.id] = row;
  }
  return rows;
}

}  // namespace

bool OnlineGiftProxy::isSysOpen() const {
  return retrievePlayerProxy().playerLevel() >= configReader().param(Param::ONLINE_GIFT_OPEN_LEVEL);
}

const OnlineGiftRow* OnlineGiftProxy::getConfigByID(int id) const { return lookup(configs_, id); }

// With 300 seconds needed, 120 counted by the server and 60 passed since, 120 remain. An overdue
// gift gives 0, while NEVER means there is no data or no next gift.
int OnlineGiftProxy::getCurGiftRemainTime() const {
  const OnlineGiftRow* next = data_ready_ ? nextGift() : nullptr;
  if (!next) return NEVER;
  const TimeStamp elapsed = serverNow() - refresh_stamp_ + total_time_;
  return static_cast<int>(std::max<TimeStamp>(next->need_time - elapsed, 0));
}

// Brings the states up to date on each read, because a gift becomes claimable just by time
// passing, with no message to announce it.
const RewardTiers& OnlineGiftProxy::tiers() {
  updateTiers();
  return tiers_;
}

void OnlineGiftProxy::updateTiers() {
  if (tiers_.all().size() != configs_.size()) {
    tiers_.clear();
    for (const auto& [id, row] : configs_) tiers_.add({.id = id, .number = id, .target = row.need_time});
  }
  const bool due = data_ready_ && getCurGiftRemainTime() <= 0;
  for (const auto& [id, row] : configs_) {
    // Gifts are claimed in order of id, so at most one is claimable. With got_index_ 2, gifts 1
    // and 2 are claimed, 3 is claimable once its time is up, and 4 is not reached even then.
    const bool claimable = id == got_index_ + 1 && due;
    tiers_.setState(id, id <= got_index_ ? TierState::CLAIMED
                        : claimable      ? TierState::CLAIMABLE
                                         : TierState::NOT_REACHED);
  }
}

// Does nothing once the data has come or while the player's level is too low, so it can be called
// repeatedly.
void OnlineGiftProxy::tryFetchData() {
  if (!data_ready_ && isSysOpen()) reqFetchData();
}

// The state is asked for only when the table has arrived; otherwise onFetchData would not find the
// gift the server names.
void OnlineGiftProxy::reqFetchData() {
  retrieveNetConfigProxy().reqCheckAndFetchConfig({std::string(ONLINE_REWARD)}, {*this, [this](const NetConfigs& got) {
                                                                                   configs_ = giftRows(got);
                                                                                   sendFetch();
                                                                                 }});
}

void OnlineGiftProxy::sendFetch() {
  FetchThenOpen(*this)
      .fetch(request(*this, pb::CSActivityCmd_OnlineGiftFetch),
             [this](const pb::activity::OnlineGiftFetchRsp& reply) { onFetchData(reply); })
      .then([] { sendNotification(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE); })
      .start();
}

void OnlineGiftProxy::onFetchData(const pb::activity::OnlineGiftFetchRsp& reply) {
  total_time_ = reply.onlineadduptime();
  got_index_ = reply.getkey();
  // Taken together with total_time_: the estimate adds the seconds since this moment to that
  // total, so one must not be changed without the other.
  refresh_stamp_ = serverNow();
  data_ready_ = true;
  // Only logged; the index is kept as the server gave it.
  if (got_index_ > 0 && !getConfigByID(got_index_)) {
    logWarn("[OnlineGiftProxy] The server speaks of the unknown gift {}", got_index_);
  }
}

// The server's count of the time online and its chain decide whether a gift is due, not the client's estimate.
void OnlineGiftProxy::reqGetGift(int id) {
  auto award = request(*this, pb::CSActivityCmd_OnlineGiftAward);
  award->set_awardid(id);
  award.send([this](const pb::activity::OnlineGiftAwardRsp& reply) { onGetGift(reply); });
}

void OnlineGiftProxy::onGetGift(const pb::activity::OnlineGiftAwardRsp& reply) {
  got_index_ = reply.awardid();
  // The next gift's time counts from this claim, so one that needs 600 seconds has all 600 left
  // now.
  total_time_ = 0;
  refresh_stamp_ = serverNow();
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  sendNotification(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE);
}

// Shows the items of the next gift whether or not it is due, and does nothing without data or a
// next gift.
void OnlineGiftProxy::reqDisplayAwards() {
  const OnlineGiftRow* next = data_ready_ ? nextGift() : nullptr;
  if (!next) return;
  FetchThenOpen(*this)
      .lookUpDrops([drop_id = next->drop_id] { return std::vector{drop_id}; })
      .open([this, drop_id = next->drop_id]() -> std::optional<ViewRequest> {
        // A drop that is still unknown after the lookup opens the preview with no items. The
        // remaining time is worked out here, at the opening, so the wait for the lookup does not
        // make the countdown late.
        const ItemList* items = retrieveDropProxy().getDropItemsByDropId(drop_id);
        return CHEST_PREVIEW_LAYER.with(
            {.items = items ? *items : ItemList{},
             .title_count_down = TitleCountDown{static_cast<double>(getCurGiftRemainTime()),
                                                tr("ACTIVITY_ONLINE_GIFT_CAN_GET_RICH_DES")}});
      })
      .start();
}

}  // namespace tarvo
