// The rewards for days logged in, ActivityProxy's part.
#include <algorithm>
#include <map>

#include "base/lookup.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/activity_vip_info_config.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "proto/activity.h"

namespace tarvo {

// The table decides which rewards are listed and the reply only adds their states, matched by day.
// A flag of 1 can be claimed and 2 is claimed; a day the reply leaves out gets 0, not reached.
void ActivityProxy::reqFetchLoginVipInfo() {
  request(*this, pb::CSActivityCmd_CumulateLoginFetch).send([this](const pb::activity::CumulateLoginFetchRsp& reply) {
    std::map<int, int> states;
    for (const auto& entry : reply.cumulatelogin()) states[entry.cumudays()] = entry.stat();
    login_vip_list_.clear();
    for (const ActivityVipInfoRow& row : configReader().rows(ACTIVITY_VIP_INFO_CONFIG)) {
      LoginVipData data{
          .id = row.id, .config = &row, .day = row.landing_day, .flag = lookupOr(states, row.landing_day, 0)};
      // Keeps the list in ascending order of days whatever the table's order: day 3 goes between 1
      // and 7. Places sent with NOTI_ACTIVITY_LOGIN_VIP_CHANGE count in this order.
      const auto place = std::ranges::upper_bound(login_vip_list_, data.day, {}, &LoginVipData::day);
      login_vip_list_.insert(place, data);
    }
    login_days_ = reply.cumudays();
    checkLoginVipGift();
    sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_LOGIN_VIP);
  });
}

Verdict ActivityProxy::reqLoginVipAward(int day) {
  // A day that the list does not hold is the server's to judge.
  const auto reward = std::ranges::find(login_vip_list_, day, &LoginVipData::day);
  if (reward != login_vip_list_.end() && !reward->isCanReceive())
    return refuse(reward->flag == 2 ? "REWARD_TIER_CLAIMED" : "REWARD_TIER_NOT_REACHED");
  auto claim = request(*this, pb::CSActivityCmd_CumulateLoginAward);
  claim->set_cumulateday(day);
  claim.send([this, day](const pb::activity::CumulateLoginAwardRsp& reply) {
    // The reply carries two amounts instead of an item list, so the items are made here.
    utils::showGainItemsLayer(
        {utils::makeItemData(ITEM_ID_VIP_EXP, reply.vipexp()), utils::makeItemData(ITEM_ID_DIAMOND, reply.diamond())});
    // Searched again because a fetch may have rebuilt the list while the claim was under way,
    // which would leave the earlier iterator invalid.
    const auto reward = std::ranges::find(login_vip_list_, day, &LoginVipData::day);
    if (reward != login_vip_list_.end()) reward->flag = 2;
    checkLoginVipGift();
    sendNotification(NOTI_ACTIVITY_LOGIN_VIP_CHANGE,
                     reward == login_vip_list_.end() ? 0 : static_cast<int>(reward - login_vip_list_.begin()) + 1);
  });
  return ALLOWED;
}

// One claimable reward settles the state as 1; otherwise one not yet reached makes it 0. Flags 2,
// 0, 1 give 1, and 2, 0, 2 give 0. It stays 2 when all are claimed or the list is empty, and then
// the last argument below is false.
void ActivityProxy::checkLoginVipGift() {
  int state = 2;
  for (const LoginVipData& reward : login_vip_list_) {
    if (reward.flag == 1) {
      state = 1;
      break;
    }
    if (reward.flag == 0) state = 0;
  }
  setActivityInfo(ACTIVITY_ID_LOGIN_VIP, state == 1, state < 2);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_LOGIN_VIP);
}

}  // namespace tarvo
