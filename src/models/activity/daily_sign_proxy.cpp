#include "models/activity/daily_sign_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/activity_sign_info_config.h"
#include "config/tables/activity_sign_multi_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/flows/reward_tiers.h"
#include "models/player/player_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr int MONTH_KEY_BASE = 10000;
constexpr int MAX_DAYS = 31;
constexpr int DAYS_IN_EVERY_MONTH = 28;
constexpr int MILESTONES = 5;

int playerVip() { return retrievePlayerProxy().playerVipLevel(); }

SignState milestoneState(int stat) {
  return stat == 0 ? SignState::LATER : stat == 2 ? SignState::GOT : SignState::NOW;
}

}  // namespace

void DailySignCell::refreshVIPState(int vip_level) {
  if (!got_vip_level) return;
  if (*got_vip_level >= vip_double) {
    state = SignState::GOT;
  } else {
    state = vip_level >= vip_double ? SignState::VIP_MISSED_NOW : SignState::VIP_MISSED;
  }
}

void DailySignProxy::loadMonth(int month) {
  if (month == month_) return;
  month_ = month;
  cells_.clear();
  const ConfigReader& config = configReader();
  for (int day = 1; day <= MAX_DAYS; ++day) {
    const ActivitySignInfoRow* row = config.read(DAILYSIGN_CONFIG, MONTH_KEY_BASE + month * 100 + day);
    if (!row) {
      if (day <= DAYS_IN_EVERY_MONTH) logWarn("[DailySign] the month {} has no reward for day {}", month, day);
      break;
    }
    BagItemVO item(row->reward_data, row->reward_num);
    if (!item.config) {
      floatMsg(fmt::format("!!!!!! bag item init Fail:{}", row->key_data));
      continue;
    }
    cells_.push_back({.day = day, .vip_double = row->vip_level, .item = item, .config = row});
  }
  milestones_.clear();
  for (int id = 1; id <= MILESTONES; ++id) {
    const ActivitySignMultiRow* row = config.read(DAILYSIGN_MULTI_CONFIG, id);
    if (!row) break;
    const ItemList items = utils::getItemListByDropID(row->drop_id[static_cast<std::size_t>(month - 1)]);
    milestones_.push_back({.multi_day_count = row->cumulative_data, .item = items.empty() ? BagItemVO{} : items[0]});
  }
}

void DailySignProxy::setMonthFromClock() { loadMonth(retrieveMsgServerProxy().getServerTimeTable().month); }

void DailySignProxy::reqDailySignAwardList() {
  Batch batch;
  retrieveMsgServerProxy().buildReqServerTime(batch);
  sendBatch(*this, std::move(batch), [this] {
    setMonthFromClock();
    reqFetchData(true);
  });
}

void DailySignProxy::tryFetchData() {
  setMonthFromClock();
  reqFetchData(false);
}

void DailySignProxy::reqFetchData(bool open) {
  request(*this, pb::CSActivityCmd_VIPSignFetch)
      .quietly(!open)
      .send([this, open](const pb::activity::VipSignFetchRsp& reply) {
        onFetch(reply);
        sendNotification(NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA);
        if (open) openView(DAILY_SIGN_LAYER);
      });
}

void DailySignProxy::onFetch(const pb::activity::VipSignFetchRsp& reply) {
  for (DailySignCell& cell : cells_) {
    cell.state = SignState::LATER;
    cell.got_vip_level.reset();
  }
  today_got_ = reply.todaysignflag() == 1;
  const int signs = std::min(reply.signviplv_size(), static_cast<int>(cells_.size()));
  if (reply.signviplv_size() > signs) logWarn("[DailySign] the server counts more signs than the month has");
  for (int n = 0; n < signs; ++n) {
    DailySignCell& cell = cells_[static_cast<std::size_t>(n)];
    cell.got_vip_level = reply.signviplv(n);
    cell.refreshVIPState(playerVip());
  }
  today_award_index_ = signs + (isTodayGot() ? 0 : 1);
  if (!isTodayGot()) {
    if (today_award_index_ <= std::ssize(cells_)) {
      cells_[static_cast<std::size_t>(today_award_index_ - 1)].state = SignState::NOW;
    } else {
      today_got_ = true;  // every reward of the month is taken
    }
  }
  for (std::size_t i = 0; i < milestones_.size(); ++i) {
    DailySignMilestone& milestone = milestones_[i];
    const auto* entry =
        i < static_cast<std::size_t>(reply.cumulateinfo_size()) ? &reply.cumulateinfo(static_cast<int>(i)) : nullptr;
    if (entry && (entry->cumudays() != milestone.multi_day_count || entry->stat() < 0 || entry->stat() > 2)) {
      logWarn("[DailySign] the server's milestone {} differs from the table's", entry->cumudays());
    }
    milestone.state = entry ? milestoneState(entry->stat()) : SignState::LATER;
  }
}

void DailySignProxy::reqTodayAward() {
  request(*this, pb::CSActivityCmd_VIPSign).send([this](const pb::activity::VipSignRsp& reply) {
    if (DailySignCell* today = today_award_index_ >= 1 && today_award_index_ <= std::ssize(cells_)
                                   ? &cells_[static_cast<std::size_t>(today_award_index_ - 1)]
                                   : nullptr) {
      today->got_vip_level = playerVip();
      today->refreshVIPState(playerVip());
    }
    // Today is signed; a milestone that the sign reaches becomes claimable beside it.
    for (DailySignMilestone& milestone : milestones_) {
      if (milestone.multi_day_count == today_award_index_ && milestone.state == SignState::LATER) {
        milestone.state = SignState::NOW;
      }
    }
    today_got_ = true;
    utils::showGainItemsLayer({BagItemVO(reply.item().id(), reply.item().num())});
    sendNotification(NOTI_ACTIVITY_DAILYSIGN_TODAY_STATE_CHANGE);
    sendNotification(NOTI_ACTIVITY_DAILYSIGN_TODAY_GOT_AWARD);
  });
}

Verdict DailySignProxy::reqDailyVIPMissAward(int day) {
  if (pending_compensation_) return refuse("ACTIVITY_CLAIM_PENDING");
  pending_compensation_ = day;
  auto claim = request(*this, pb::CSActivityCmd_VIPSignCompensation);
  claim->set_compensationday(day);
  // A refusal clears the pending claim too, so that later ones can be sent.
  claim.onFailure([this](int result) {
    pending_compensation_.reset();
    showErrorInfo(result);
  });
  claim.send([this, day](const pb::activity::VIPSignCompensationRsp& reply) {
    pending_compensation_.reset();
    utils::showGainItemsLayer({BagItemVO(reply.item().id(), reply.item().num())});
    const auto cell = std::ranges::find(cells_, day, &DailySignCell::day);
    if (cell == cells_.end() || cell->state != SignState::VIP_MISSED_NOW) {
      logWarn("[DailySign] the compensation of day {} came for no such cell", day);
    } else {
      cell->got_vip_level = playerVip();
      cell->refreshVIPState(playerVip());
    }
    sendNotification(NOTI_ACTIVITY_DAILYSIGN_GOT_VIP_MISS_AWARD);
  });
  return ALLOWED;
}

Verdict DailySignProxy::reqDailyMultiAward(int count) {
  if (pending_milestone_) return refuse("ACTIVITY_CLAIM_PENDING");
  pending_milestone_ = count;
  auto claim = request(*this, pb::CSActivityCmd_CumulateSignAward);
  claim->set_cumulateday(count);
  claim.onFailure([this](int result) {
    pending_milestone_.reset();
    showErrorInfo(result);
  });
  claim.send([this, count](const pb::activity::CumulateSignAwardRsp& reply) {
    pending_milestone_.reset();
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    const auto milestone = std::ranges::find(milestones_, count, &DailySignMilestone::multi_day_count);
    if (milestone != milestones_.end()) milestone->state = SignState::GOT;
    sendNotification(NOTI_ACTIVITY_DAILYSIGN_GOT_MULTI_AWARD);
  });
  return ALLOWED;
}

void DailySignProxy::setTodayGotState(bool can_get) {
  today_got_ = !can_get;
  sendNotification(NOTI_ACTIVITY_DAILYSIGN_TODAY_STATE_CHANGE);
}

void DailySignProxy::refreshVIPState() {
  for (DailySignCell& cell : cells_) cell.refreshVIPState(playerVip());
  sendNotification(NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA);
}

int DailySignProxy::getFirstCanGetAwardIndex() const {
  const auto first = std::ranges::find_if(cells_, &DailySignCell::isCanGetAward);
  return first != cells_.end() ? static_cast<int>(first - cells_.begin()) + 1 : today_award_index_;
}

int DailySignProxy::signsTaken() const { return isTodayGot() ? today_award_index_ : today_award_index_ - 1; }

const DailySignCell* DailySignProxy::getTodayAward() const {
  if (today_award_index_ < 1 || today_award_index_ > std::ssize(cells_)) return nullptr;
  return &cells_[static_cast<std::size_t>(today_award_index_ - 1)];
}

bool DailySignProxy::isAnyAwardCanGet() const {
  if (!isTodayGot()) return true;
  return std::ranges::any_of(cells_, &DailySignCell::isCanGetAward) ||
         std::ranges::any_of(milestones_, [](const DailySignMilestone& m) { return m.state == SignState::NOW; });
}

}  // namespace tarvo
