// The first charge's part of ActivityProxy.
#include "base/log.h"
#include "config/constants.h"
#include "frame/analytics.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/routes.h"
#include "models/home/notifications.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

// Values of first_flag_. The claim below treats a flag that is neither of these two as a reward
// not yet reached.
constexpr int FIRST_CHARGE_WAITING = 1;
constexpr int FIRST_CHARGE_COLLECTED = 2;

}  // namespace

// Stores the flag and the items before anything is shown, so whichever view reacts finds the fresh
// state. With is_outer the first charge opens in its own layer, otherwise as a page of the
// activity screen.
void ActivityProxy::reqFetchFirst(bool is_outer) {
  request(*this, pb::CSActivityCmd_FetchFirst).send([this, is_outer](const pb::activity::FetchFirstRsp& reply) {
    first_flag_ = reply.flag();
    first_award_ = utils::unpackItemList(reply.list());
    if (is_outer) {
      openView(FIRST_CHARGE_LAYER);
    } else {
      sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_FIRST_CHARGE);
    }
  });
}

// Goes by the flag last stored: 2 is refused as claimed, 0 as not reached, and just 1 sends the
// request.
Verdict ActivityProxy::reqAwardFirst() {
  if (first_flag_ != FIRST_CHARGE_WAITING) {
    return refuse(first_flag_ == FIRST_CHARGE_COLLECTED ? "REWARD_TIER_CLAIMED" : "REWARD_TIER_NOT_REACHED");
  }
  request(*this, pb::CSActivityCmd_AwardFirst).send([this](const pb::activity::AwardFirstRsp& reply) {
    // Set here without another fetch, so that a second claim is refused at once.
    first_flag_ = FIRST_CHARGE_COLLECTED;
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    setActivityInfo(ACTIVITY_ID_FIRST_CHARGE, false, false);
    // The activity's record keeps its own copy of the flag, which has to follow first_flag_ when
    // the record exists.
    if (ActivityInfoVO* record = recordOf(ACTIVITY_ID_FIRST_CHARGE)) record->state_flag = FIRST_CHARGE_COLLECTED;
    sendNotification(NOTI_ACTIVITY_FIRST_CHARGE_COLLECTED);
    sendNotification(NOTI_ACTIVITY_STATE_CHANGE);
    sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_FIRST_CHARGE);
    sendNotification(NOTI_HOME_BTN_UPDATE);
    utils::logAchievedLevel(1);
  });
  return ALLOWED;
}

}  // namespace tarvo
