// The VIP gift packages and the daily cards, which the store shows.
#include <algorithm>

#include "config/config_reader.h"
#include "config/constants.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {

using namespace pb::activity;

namespace {

// Flags are compared by order as well as by equality: a value below this one is a card not owned.
constexpr int CARD_CLAIMABLE = 1;
constexpr int CARD_CLAIMED = 2;
constexpr int UNSOLD_CARD = 3;

}  // namespace

// Joins the caller's batch instead of sending a request of its own.
void ActivityProxy::buildFetchVipPackage(Batch& batch) {
  request(*this, pb::CSActivityCmd_VIPPackageFetch).addTo(batch, [this](const VIPPackageFetchRsp& reply) {
    onVipPackages(reply);
  });
}

// The config decides which packages are listed, and the reply only gives their states. A level the
// reply leaves out gets flag 0.
void ActivityProxy::onVipPackages(const VIPPackageFetchRsp& reply) {
  std::map<int, int> stats;
  for (const auto& package : reply.vippackage()) stats[package.viplv()] = package.stat();
  vip_data_.clear();
  for (const VipInfoRow& row : configReader().rows(VIP_INFO_CONFIG)) {
    auto data = VIPData::create(row.vip_level);
    if (!data) continue;
    data->gift_flag = stats.contains(row.vip_level) ? stats[row.vip_level] : 0;
    // Inserting at the upper bound keeps the list in order of VIP level whatever the order of the
    // config: levels 3, 1, 2 end up as 1, 2, 3.
    const auto after = std::ranges::upper_bound(vip_data_, data->vip_level, {}, &VIPData::vip_level);
    vip_data_.insert(after, *data);
  }
  // 0 points at no single package, since a purchase announces its package by a place counted from
  // 1.
  sendNotification(NOTI_ACTIVITY_VIP_GIFT_CHANGE, 0);
}

void ActivityProxy::reqBuyVipPackage(int vip_level) {
  auto buy = request(*this, pb::CSActivityCmd_VIPPackageBuy);
  buy->set_privilegepacklv(vip_level);
  buy.send([this, vip_level](const VIPPackageBuyRsp& reply) { onVipPackageBought(vip_level, reply); });
}

void ActivityProxy::onVipPackageBought(int asked_level, const VIPPackageBuyRsp& reply) {
  // The reply may omit the level, so the one asked for is carried along to stand in.
  const int level = reply.has_privilegepacklv() ? reply.privilegepacklv() : asked_level;
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  const auto found = std::ranges::find(vip_data_, level, &VIPData::vip_level);
  // The gained items have been shown by now, even if the level is not in the list; only the change
  // notice is dropped.
  if (found == vip_data_.end()) return;
  found->gift_flag = VIPData::GIFT_RECEIVED;
  // The package at index 2 is announced as place 3.
  sendNotification(NOTI_ACTIVITY_VIP_GIFT_CHANGE, static_cast<int>(found - vip_data_.begin()) + 1);
}

bool ActivityProxy::checkVIPPackageRemind() const { return std::ranges::any_of(vip_data_, &VIPData::isCanReceiveGift); }

void ActivityProxy::reqFetchDoubleCard(bool is_update) {
  request(*this, pb::CSActivityCmd_FetchDoubleCard).send([this, is_update](const FetchDoubleCardRsp& reply) {
    for (const auto& card : reply.doublecardinfo().doublecards()) {
      // Types count from 1 and serve as the index less one, so a type outside the array is
      // skipped. Cards the reply does not mention keep their earlier state.
      if (card.type() < 1 || card.type() > std::ssize(card_data_)) continue;
      card_data_[card.type() - 1] = {card.type(), card.flag(), card.remaindday()};
    }
    // An update refreshes what listens for the state; otherwise the card page is shown.
    if (is_update) {
      sendNotification(NOTI_ACTIVITY_STATE_CHANGE);
    } else {
      sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_MONTH_CARD);
    }
  });
}

// A card that is not owned calls for attention too, but for the third, which no store sells.
bool ActivityProxy::cardRed() const {
  // Flag 1 lights the mark for any card, the third included. Flag 0 lights it for the others only,
  // and flag 2 for none.
  return std::ranges::any_of(card_data_, [](const ActivityCard& card) {
    return card.flag == CARD_CLAIMABLE || (card.flag < CARD_CLAIMABLE && card.card_type != UNSOLD_CARD);
  });
}

Verdict ActivityProxy::reqAwardDoubleCard(int type) {
  if (type < 1 || type > std::ssize(card_data_)) return refuse("REWARD_TIER_UNKNOWN");
  const ActivityCard& card = card_data_[static_cast<std::size_t>(type - 1)];
  // Only flag 1 goes on to the server; 2 is refused as claimed and any other value as not reached.
  if (card.flag != CARD_CLAIMABLE)
    return refuse(card.flag == CARD_CLAIMED ? "REWARD_TIER_CLAIMED" : "REWARD_TIER_NOT_REACHED");
  auto claim = request(*this, pb::CSActivityCmd_AwardDoubleCard);
  claim->set_type(type);
  claim.send([this](const pb::activity::AwardDoubleCardRsp& reply) {
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    if (reply.type() >= 1 && reply.type() <= std::ssize(card_data_)) {
      // Set before cardRed is read below, or the card just claimed would keep the mark lit.
      card_data_[static_cast<std::size_t>(reply.type() - 1)].flag = CARD_CLAIMED;
    }
    if (getActivityInfo(ACTIVITY_ID_MONTH_CARD)) setActivityInfo(ACTIVITY_ID_MONTH_CARD, cardRed());
    sendNotification(NOTI_ACTIVITY_STATE_CHANGE);
    sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_MONTH_CARD);
  });
  return ALLOWED;
}

}  // namespace tarvo
