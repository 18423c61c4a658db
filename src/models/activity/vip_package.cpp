// The VIP gift packages and the daily cards, which the store shows.
#include <algorithm>

#include "config/config_reader.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {

using namespace pb::activity;

void ActivityProxy::buildFetchVipPackage(Batch& batch) {
  request(*this, pb::CSActivityCmd_VIPPackageFetch).addTo(batch, [this](const VIPPackageFetchRsp& reply) {
    onVipPackages(reply);
  });
}

void ActivityProxy::onVipPackages(const VIPPackageFetchRsp& reply) {
  std::map<int, int> stats;
  for (const auto& package : reply.vippackage()) stats[package.viplv()] = package.stat();
  vip_data_.clear();
  for (const VipInfoRow& row : configReader().rows(VIP_INFO_CONFIG)) {
    auto data = VIPData::create(row.vip_level);
    if (!data) continue;
    data->gift_flag = stats.contains(row.vip_level) ? stats[row.vip_level] : 0;
    const auto after = std::ranges::upper_bound(vip_data_, data->vip_level, {}, &VIPData::vip_level);
    vip_data_.insert(after, *data);
  }
  sendNotification(NOTI_ACTIVITY_VIP_GIFT_CHANGE, 0);
}

void ActivityProxy::reqBuyVipPackage(int vip_level) {
  auto buy = request(*this, pb::CSActivityCmd_VIPPackageBuy);
  buy->set_privilegepacklv(vip_level);
  buy.send([this, vip_level](const VIPPackageBuyRsp& reply) { onVipPackageBought(vip_level, reply); });
}

void ActivityProxy::onVipPackageBought(int asked_level, const VIPPackageBuyRsp& reply) {
  const int level = reply.has_privilegepacklv() ? reply.privilegepacklv() : asked_level;
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  const auto found = std::ranges::find(vip_data_, level, &VIPData::vip_level);
  if (found == vip_data_.end()) return;
  found->gift_flag = VIPData::GIFT_RECEIVED;
  sendNotification(NOTI_ACTIVITY_VIP_GIFT_CHANGE, static_cast<int>(found - vip_data_.begin()) + 1);
}

bool ActivityProxy::checkVIPPackageRemind() const { return std::ranges::any_of(vip_data_, &VIPData::isCanReceiveGift); }

void ActivityProxy::reqFetchDoubleCard(bool is_update) {
  request(*this, pb::CSActivityCmd_FetchDoubleCard).send([this, is_update](const FetchDoubleCardRsp& reply) {
    for (const auto& card : reply.doublecardinfo().doublecards()) {
      if (card.type() < 1 || card.type() > std::ssize(card_data_)) continue;
      card_data_[card.type() - 1] = {card.type(), card.flag(), card.remaindday()};
    }
    if (is_update) sendNotification(NOTI_ACTIVITY_STATE_CHANGE);
    // TODO(activity): without `is_update`, the month-card page
  });
}

}  // namespace tarvo
