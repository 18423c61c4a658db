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
#include "models/player/net_config_proxy.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr std::string_view ONLINE_REWARD = "OnlineReward";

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

int OnlineGiftProxy::getCurGiftRemainTime() const {
  const OnlineGiftRow* next = data_ready_ ? nextGift() : nullptr;
  if (!next) return NEVER;
  const TimeStamp elapsed = serverNow() - refresh_stamp_ + total_time_;
  return static_cast<int>(std::max<TimeStamp>(next->need_time - elapsed, 0));
}

void OnlineGiftProxy::tryFetchData() {
  if (!data_ready_ && isSysOpen()) reqFetchData();
}

void OnlineGiftProxy::reqFetchData() {
  retrieveNetConfigProxy().reqCheckAndFetchConfig({std::string(ONLINE_REWARD)}, {*this, [this](const NetConfigs& got) {
                                                                                   configs_ = giftRows(got);
                                                                                   sendFetch();
                                                                                 }});
}

void OnlineGiftProxy::sendFetch() {
  request(*this, pb::CSActivityCmd_OnlineGiftFetch).send([this](const pb::activity::OnlineGiftFetchRsp& reply) {
    onFetchData(reply);
  });
}

void OnlineGiftProxy::onFetchData(const pb::activity::OnlineGiftFetchRsp& reply) {
  total_time_ = reply.onlineadduptime();
  got_index_ = reply.getkey();
  refresh_stamp_ = serverNow();
  data_ready_ = true;
  sendNotification(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE);
}

void OnlineGiftProxy::reqGetGift(int id) {
  auto award = request(*this, pb::CSActivityCmd_OnlineGiftAward);
  award->set_awardid(id);
  award.send([this](const pb::activity::OnlineGiftAwardRsp& reply) { onGetGift(reply); });
}

void OnlineGiftProxy::onGetGift(const pb::activity::OnlineGiftAwardRsp& reply) {
  got_index_ = reply.awardid();
  total_time_ = 0;
  refresh_stamp_ = serverNow();
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  sendNotification(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE);
}

void OnlineGiftProxy::reqDisplayAwards() {
  const OnlineGiftRow* next = data_ready_ ? nextGift() : nullptr;
  if (!next) return;
  DropBatch batch;
  batch.add(next->drop_id);
  retrieveDropProxy().fetch(
      std::move(batch), {*this, [this, drop_id = next->drop_id] {
                           const ItemList* items = retrieveDropProxy().getDropItemsByDropId(drop_id);
                           openView(CHEST_PREVIEW_LAYER,
                                    {.items = items ? *items : ItemList{},
                                     .title_count_down = TitleCountDown{static_cast<double>(getCurGiftRemainTime()),
                                                                        tr("ACTIVITY_ONLINE_GIFT_CAN_GET_RICH_DES")}});
                         }});
}

}  // namespace tarvo
